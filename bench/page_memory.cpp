// Memory to read a web page into plain text, as a web-page slot reads it: the largest page the
// bounds parse (1 MiB of ordinary dense markup, of an old table of unclosed cells, of the densest
// markup there is, a letter between short tags, and of the smallest elements there are), a 2 MiB
// table of which the head is read, and pages that nest through formatting elements
// the parser re-opens in every block, at 1,000 and 2,000 levels (25 and 52 KB), each read in a
// child process of its own. For each: resident memory before the read, its peak during the read
// (VmHWM), and what stays resident after it, with the processor time and the outcome.
//
//   page_memory
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/soak/resident_memory.h"
#include "platform/html_text.h"

namespace {

long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string name = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
    return -1;
}

double processorSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::string reopenedFormatting(int levels) {
    std::string page = "<html><body>";
    for (int n = 0; n < levels; ++n) page += "<b class=c" + std::to_string(n) + "><p>word" + std::to_string(n) + " ";
    return page;
}

std::string denseTable(std::size_t bytes) {
    std::string page = "<html><body><table>";
    for (int n = 0; page.size() < bytes - 64; ++n)
        page += "<tr><td class=a>cell " + std::to_string(n) + "</td><td><b>x</b> <i>y</i></td></tr>\n";
    return page + "</table>";
}

// The most elements a page of its size can hold: each a few bytes of markup.
std::string emptyParagraphs(std::size_t bytes) {
    std::string page = "<html><body>";
    while (page.size() < bytes - 3) page += "<p>";
    return page;
}

std::string repeatedTo(std::size_t bytes, const std::string& piece, const std::string& start = "<html><body>") {
    std::string page = start;
    while (page.size() + piece.size() <= bytes) page += piece;
    return page;
}

// In a child, so each figure is the page's own and not what an earlier page left.
void measure(const char* name, const std::string& page) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const long before = statusKilobytes("VmRSS");
        const double cpu = processorSeconds();
        const PageText text = readHtmlBody(page, "text/html");
        char line[512];
        std::snprintf(line, sizeof line, "%-44s %6zu KB page: resident %6.1f MiB before, peak %7.1f MiB, %6.1f MiB after; "
                      "%.2f s processor; %s\n", name, page.size() / 1024, before / 1024.0, statusKilobytes("VmHWM") / 1024.0,
                      statusKilobytes("VmRSS") / 1024.0, processorSeconds() - cpu,
                      text.ok ? ("read, " + std::to_string(text.text.size()) + " bytes of text").c_str() : text.why.c_str());
        if (write(fds[1], line, std::string(line).size()) < 0) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    char buf[512];
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (n > 0) std::fwrite(buf, 1, static_cast<size_t>(n), stdout);
}

}  // namespace

int main() {
    const std::size_t head = PageTextLimits{}.parsedBytes;
    measure("1 MiB of table rows (the largest page read)", denseTable(head));
    measure("1 MiB of unclosed table cells", repeatedTo(head, "<TR><TD>2001<TD>3<TD>14", "<HTML><BODY><TABLE>"));
    measure("1 MiB of x<p>, the densest markup", repeatedTo(head, "x<p>"));
    measure("1 MiB of empty paragraphs", emptyParagraphs(head));
    measure("2 MiB of table rows (its head read)", denseTable(2 * 1024 * 1024));
    measure("formatting re-opened in 1,000 blocks", reopenedFormatting(1000));
    measure("formatting re-opened in 2,000 blocks", reopenedFormatting(2000));
    return 0;
}
