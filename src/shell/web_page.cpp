#include "shell/web_page.h"

#include "app/app.h"
#include "core/form.h"

void openWebPage(Form& form, const std::string& address) {
    const UrlOpening opened = form.app().shell().openUrl(address);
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
