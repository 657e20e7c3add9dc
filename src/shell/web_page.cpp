/*
 * Opens an address in the desktop browser for the sysop and reports a failure in a message box.
 * openWebPage gives the window's OffLoopWork three parts: a call off the loop that waits on the
 * opener and watches the stopping flag, a step back on the loop that passes the result to
 * tellFailure, and a fallback that asks the opener without waiting, on the loop.
 */
#include "shell/web_page.h"

#include <memory>

#include "app/app.h"
#include "core/form.h"
#include "core/off_loop.h"

namespace {
void tellFailure(Form& form, const std::string& address, const UrlOpening& opened) {
    // A UrlOpening that tests true needs no message; the two known codes get an exclamation box,
    // and any other code gets a critical box showing its number.
    if (opened) return;
    auto tell = [&](const std::string& text, MsgIcon icon) {
        form.app().dialogs().messageBox(App::kProductName, text, MsgButtons::Ok, icon);
    };
    if (opened.code == UrlOpening::kNoAssociation)
        tell("No Association Found for HTTP Addresses. A Web Browser Should be Installed or Reinstalled.",
             MsgIcon::Exclamation);
    else if (opened.code == UrlOpening::kNotFound)
        tell("The '" + address + "' File or Path was Not Found.", MsgIcon::Exclamation);
    else
        tell("An error occurred attempting to open '" + address + "' (ShellExecute code " + std::to_string(opened.code) +
                 ").",
             MsgIcon::Critical);
}
}  // namespace

void openWebPage(Form& form, OffLoopWork& work, const std::string& address) {
    // Shared ownership keeps the result alive for whichever part runs last; the address is
    // captured by copy, while form and shell are captured by reference.
    auto opened = std::make_shared<UrlOpening>();
    ShellService& shell = form.app().shell();
    work.start([&shell, address, opened](const std::atomic<bool>& stopping) { *opened = shell.openUrlAndWait(address, stopping); },
               [&form, address, opened] { tellFailure(form, address, *opened); },
               // No thread to wait on the opener: it is asked as before, on the loop.
               [&shell, address, opened](const std::string&) { *opened = shell.openUrl(address); }, WhoAsks::Sysop);
}
