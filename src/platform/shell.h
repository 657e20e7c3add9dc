#pragma once
// The desktop shell: web pages, the restart command, outside programs. Never a shell string.
#include <atomic>
#include <string>
#include <vector>

// What became of an address handed to the desktop's opener, as the codes the windows report by:
// above 32 it opened; 31 nothing opens such addresses (no opener, no browser); 2 the address or
// file was not found; any other code is the opener's own failure status.
struct UrlOpening {
    static constexpr int kOpened = 33;
    static constexpr int kNoAssociation = 31;
    static constexpr int kNotFound = 2;
    int code = kOpened;
    explicit operator bool() const { return code > 32; }
};

class ShellService {
public:
    virtual ~ShellService() = default;
    // Waits a few seconds for the opener; one still running then counts as having opened.
    virtual UrlOpening openUrl(const std::string& url) = 0;
    // For a thread of its own: waits for the opener's answer however long it takes (a loaded
    // machine), until `stopping` turns true; an opener that stays for a minute is the browser.
    virtual UrlOpening openUrlAndWait(const std::string& url, const std::atomic<bool>& stopping) {
        (void)stopping;
        return openUrl(url);
    }
    // A fixed program and argument list, started and not waited for; false when it cannot start.
    virtual bool restartComputer() = 0;
    virtual bool startProgram(const std::string& program, const std::vector<std::string>& args) = 0;
};
