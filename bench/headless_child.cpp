/*
 * Starts a program as a child process with its console on two pipes, then lets the caller write
 * lines to it and scan its output. startHeadlessChild hands back the write end of the child's
 * input and the read end of its output; sendLine writes to the first, and awaitLine reads a FILE
 * opened on the second.
 */
#include "headless_child.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

HeadlessChild startHeadlessChild(const std::vector<std::string>& args, const std::vector<std::string>& unsetEnv,
                                 const std::string& binary) {
    const std::string program = binary.empty() ? MVSMALL_BINARY : binary;
    int in[2], out[2];
    if (pipe(in) != 0) return {};
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        // Only the copies on 0 and 1 stay open in the child, so its input ends when the parent
        // closes its write end.
        for (const int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        for (const auto& name : unsetEnv) unsetenv(name.c_str());
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the parent's copied stdio buffers.
        _exit(127);
    }
    // The parent drops the child's ends even when fork failed, so the child's exit ends the output
    // pipe.
    close(in[0]);
    close(out[1]);
    if (pid < 0) {
        close(in[1]);
        close(out[0]);
        return {};
    }
    return {pid, in[1], out[0]};
}

bool sendLine(int fd, const std::string& line) {
    const std::string all = line + "\n";
    // A partial write counts as a failure.
    return write(fd, all.data(), all.size()) == static_cast<ssize_t>(all.size());
}

bool awaitLine(FILE* lines, const char* text) {
    char* line = nullptr;
    size_t size = 0;
    bool found = false;
    while (!found && getline(&line, &size, lines) > 0) found = std::strstr(line, text) != nullptr;
    free(line);
    return found;
}
