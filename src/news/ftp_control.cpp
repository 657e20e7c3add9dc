// The FTP transfer control: one file down from or up to an FTP server, each step shown.
#include "news/ftp_control.h"

#include <cstdio>
#include <exception>

#include "app/app.h"
#include "core/colours.h"
#include "core/event_loop.h"
#include "core/form.h"
#include "core/partial_file.h"
#include "core/step.h"
#include "core/text.h"

namespace {

// Background of the banner while the control is ready or a download has completed; the constructor
// and a successful download set it.
constexpr std::int64_t kGreen = 0x8000;
using namespace colours;
// Seconds allowed for the login listing in connect(); the file transfers that follow pass no
// timeout of their own.
constexpr int kConnectTimeoutSeconds = 20;
// Space kept on each side of the bar and the status line: a Width of 4000 leaves each of them 3760
// wide.
constexpr int kMargin = 120;

// Writes the low 32 bits in uppercase hex between "&H" and "&", the form colourValue reads back.
// For example, 0x8000 gives "&H8000&" and -1 gives "&HFFFFFFFF&".
std::string colourText(std::int64_t c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "&H%llX&", static_cast<unsigned long long>(c & 0xFFFFFFFF));
    return buf;
}

// "&H8000000F&" (the trailing "&" optional) or a decimal number.
std::int64_t colourValue(const std::string& text) {
    // The prefix test ignores case, so "&h12&" is read as hex too.
    std::string t = trim(text);
    if (startsWith(ucase(t), "&H")) {
        t = t.substr(2);
        if (endsWith(t, "&")) t.pop_back();
        // A bare "&H" or "&H&" has no digits and is refused rather than read as zero.
        if (t.empty()) throw std::invalid_argument("not a colour");
        size_t used = 0;
        const auto v = std::stoll(t, &used, 16);
        // The used count rejects text with trailing junk, such as "&H12G&", which stoll alone
        // would read as 0x12.
        if (used != t.size()) throw std::invalid_argument("not a colour");
        return v;
    }
    // Text without the hex prefix is read as a decimal number.
    return toLong(t);
}

// Keeps letters, digits and "-._~" and writes every other byte as %XX, so the user name and
// password cannot break the URL. For example, "a b@" becomes "a%20b%40". The 4-byte buffer holds
// the three characters plus the terminator.
std::string percentEncoded(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- property store

std::string SettingsPropertyBag::ReadProperty(const std::string& name, const std::string& def) {
    // Reads from the section this bag was made for, capped at the settings file's default length.
    return file_.read(section_, name, def, SettingsFile::kDefaultMaxLength);
}

void SettingsPropertyBag::WriteProperty(const std::string& name, const std::string& value, const std::string& def) {
    // A value equal to its default is not written at all.
    if (value == def) return;
    file_.write(section_, name, value);
}

// ---------------------------------------------------------------- creation, resizing

ftpControl::ftpControl(Form& host, const std::string& name)
    : Label1(host, name + "_Label1"),
      lblStatus(host, name + "_lblStatus"),
      pbTransferStatus(host, name + "_pbTransferStatus"),
      cmdCancel(host, name + "_cmdCancel", "Cancel Transfer"),
      host_(host) {
    // A cancel is not offered: a transfer runs to its end once started.
    cmdCancel.setEnabled(false);
    // The control starts out idle, with the ready banner on its green background.
    lblStatus.setCaption("Status: Idle.");
    Label1.setBackColor(kGreen);
    Label1.setCaption(" >> SYSTEM READY TO DOWNLOAD FILE << ");
}

void ftpControl::UserControl_Resize() {
    // Each size change runs as its own step, so one that fails does not stop the others.
    step([&] { pbTransferStatus.geometry.width = Width - 2 * kMargin; });
    step([&] { lblStatus.geometry.width = Width - 2 * kMargin; });
    // Centres the button: a Width of 4000 with a 1575-wide button puts its left edge at 1212.
    step([&] { cmdCancel.geometry.left = (Width - cmdCancel.geometry.width) / 2; });
    // The height is forced to 1410 whatever size the host asked for.
    step([&] { Height = 1410; });
}

// ---------------------------------------------------------------- properties

void ftpControl::changed(const char* property) {
    // The listener is optional; when one is set, it hears each property name after the new value
    // is stored.
    if (PropertyChanged) PropertyChanged(property);
}
void ftpControl::ftp_remote_address(const std::string& v) { remoteAddress_ = v; changed("ftp_remote_address"); }
void ftpControl::ftp_remote_port(int v) {
    // An out-of-range port throws before the store, so the previous port and the listener are
    // untouched.
    if (v < 0 || v > 65535) throw std::out_of_range("not a port: " + std::to_string(v));
    remotePort_ = v;
    changed("ftp_remote_port");
}
void ftpControl::ftp_username(const std::string& v) { username_ = v; changed("ftp_username"); }
void ftpControl::ftp_password(const std::string& v) { password_ = v; changed("ftp_password"); }
void ftpControl::ftp_local_filename(const std::string& v) { localFile_ = v; changed("ftp_local_filename"); }
void ftpControl::ftp_remote_filename(const std::string& v) { remoteFile_ = v; changed("ftp_remote_filename"); }
void ftpControl::ftp_is_ascii_mode(bool v) { asciiMode_ = v; changed("ftp_is_ascii_mode"); }
void ftpControl::BackColour(std::int64_t v) {
    backColour_ = v;
    changed("BackColour");
}
void ftpControl::FontColour(std::int64_t v) {
    fontColour_ = v;
    changed("FontColour");
}
void ftpControl::CancelButton_Text(const std::string& v) {
    cmdCancel.setCaption(v);
    changed("CancelButton_Text");
}
void ftpControl::CancelButton_Enabled(bool v) {
    cmdCancel.setEnabled(v);
    changed("CancelButton_Enabled");
}
void ftpControl::CancelButton_Width(std::int32_t v) {
    cmdCancel.geometry.width = v;
    changed("CancelButton_Width");
}

// Each property is read on its own; one that cannot be read keeps its value.
void ftpControl::UserControl_ReadProperties(PropertyBag& bag) {
    step([&] { remoteAddress_ = bag.ReadProperty("ftp_remote_address", kAddressPlaceholder); });
    step([&] {
        const long port = toLong(bag.ReadProperty("ftp_remote_port", "21"));
        // A port outside 0..65535 throws inside the step, so remotePort_ keeps its value.
        if (port < 0 || port > 65535) throw std::out_of_range("port");
        remotePort_ = static_cast<int>(port);
    });
    step([&] { username_ = bag.ReadProperty("ftp_username", "anonymous"); });
    step([&] { password_ = bag.ReadProperty("ftp_password", ""); });
    step([&] { localFile_ = bag.ReadProperty("ftp_local_filename", "c:\\"); });
    step([&] { remoteFile_ = bag.ReadProperty("ftp_remote_filename", "/public_html/"); });
    step([&] { asciiMode_ = toBool(bag.ReadProperty("ftp_is_ascii_mode", "False")).value(); });
    step([&] { backColour_ = colourValue(bag.ReadProperty("BackColour", "&H8000000F&")); });
    step([&] {
        fontColour_ = colourValue(bag.ReadProperty("FontColour", "&H80000012&"));
        // The font colour is put on the status line right away; the back colour read above is only
        // stored.
        lblStatus.setForeColor(fontColour_);
    });
    step([&] { cmdCancel.setCaption(bag.ReadProperty("CancelButton_Text", "Cancel Transfer")); });
    step([&] { cmdCancel.setEnabled(toBool(bag.ReadProperty("CancelButton_Enabled", "True")).value()); });
    step([&] { cmdCancel.geometry.width = static_cast<int>(toLong(bag.ReadProperty("CancelButton_Width", "1575"))); });
    // A download arrives in a partial file beside the local file; what one killed part-way left
    // there goes now, and one that another copy of the program is still making stays.
    step([&] {
        if (!localFile_.empty()) removeLeftoverPartialFiles(localFile_);
    });
}

void ftpControl::UserControl_WriteProperties(PropertyBag& bag) {
    // Each value is written with the same default its read uses, and WriteProperty leaves out any
    // value that equals it.
    bag.WriteProperty("ftp_remote_address", remoteAddress_, kAddressPlaceholder);
    bag.WriteProperty("ftp_remote_port", std::to_string(remotePort_), "21");
    bag.WriteProperty("ftp_username", username_, "anonymous");
    bag.WriteProperty("ftp_password", password_, kPasswordPlaceholder);
    bag.WriteProperty("ftp_local_filename", localFile_, "c:\\");
    bag.WriteProperty("ftp_remote_filename", remoteFile_, "/public_html/");
    bag.WriteProperty("ftp_is_ascii_mode", boolText(asciiMode_), "False");
    // colourText writes the "&H...&" form that colourValue parses when the control is read again.
    bag.WriteProperty("BackColour", colourText(backColour_), "&H8000000F&");
    bag.WriteProperty("FontColour", colourText(fontColour_), "&H80000012&");
    bag.WriteProperty("CancelButton_Text", cmdCancel.caption(), "Cancel Transfer");
    bag.WriteProperty("CancelButton_Enabled", boolText(cmdCancel.enabled()), "True");
    bag.WriteProperty("CancelButton_Width", std::to_string(cmdCancel.geometry.width), "1575");
}

// ---------------------------------------------------------------- transfers

void ftpControl::ShowStatus(int done, int total, const std::string& text) {
    step([&] {
        // The range is set again on every call, so the percentage below always maps onto 0..100.
        pbTransferStatus.min = 0;
        pbTransferStatus.max = 100;
    });
    // A total of zero means there is no fraction to show: the bar goes to 0 and the text is shown
    // as it is.
    if (total == 0) {
        step([&] { pbTransferStatus.setValue(0); });
        step([&] { lblStatus.setCaption(text); });
    } else {
        step([&] {
            // Any call with a nonzero total turns the banner red with the downloading text,
            // whatever the step's outcome.
            Label1.setBackColor(kRed);
            Label1.setCaption(" >> DOWNLOADING FILE <<   This can take some time    >> PLEASE WAIT << ");
        });
        // Integer percentage: 3 of 4 gives 75, shown as "text (75%)"; 2 of 4 gives 50.
        const int percent = done * 100 / total;
        step([&] { pbTransferStatus.setValue(percent); });
        step([&] { lblStatus.setCaption(text + " (" + std::to_string(percent) + "%)"); });
    }
    // Lets pending window events run so each step is painted; other handlers may therefore run
    // between the steps of a transfer.
    host_.loop().doEvents();
}

// The address of a path on the server: the address property's host, the port, the user and the
// password; a path from the server's root stays one.
std::string ftpControl::url(const std::string& path) const {
    std::string host = remoteAddress_;
    if (startsWith(lcase(host), "ftp://")) host = host.substr(6);
    while (endsWith(host, "/")) host.pop_back();
    std::string p = path;
    // A leading "/" becomes "%2F", so in the ftp URL form the path starts from the server's root
    // instead of the login folder.
    if (startsWith(p, "/")) p = "%2F" + p.substr(1);
    std::string u = "ftp://" + percentEncoded(username_) + ":" + percentEncoded(password_) + "@" + host + ":" +
                    std::to_string(remotePort_) + "/" + p;
    // ";type=a" asks for an ASCII transfer; the empty path used by connect() never carries it.
    if (asciiMode_ && !path.empty()) u += ";type=a";
    return u;
}

// Logs in and lists the server's top folder: the connection step of a transfer.
bool ftpControl::connect(std::string& why) {
    std::string listing;
    // The listing text is thrown away: only whether the login and listing succeeded matters, and
    // its error explains a failure.
    const TransferResult r = host_.app().transfer().get(url(""), listing, {}, kConnectTimeoutSeconds);
    why = r.error;
    return r.ok;
}

bool ftpControl::ftp_Download_quick(std::string& ReturnResult) {
    // "Unknown" stays only if a step throws before one of the branches below sets the result.
    ReturnResult = "Unknown";
    ShowStatus(0, 0, "Creating Session..");
    ShowStatus(0, 0, "Creating FTP Session..");
    std::string why;
    // The user sees a fixed message, while the transfer service's own error goes only to the log.
    if (!connect(why)) {
        ReturnResult =
            "Unable to connect. Please check your username, password, FTP Address and Port. Alternativly the server may "
            "be down.";
        // This shows as 50% and turns the banner red.
        ShowStatus(2, 4, ReturnResult);
        host_.LogError("FTP download of " + remoteFile_ + ": cannot connect (" + why + ") ");
        return false;
    }
    ShowStatus(3, 4, std::string("Connected! Downloading File..  (") + (asciiMode_ ? "Ascii Mode" : "Binary Mode") +
                         ").. Please Wait.");
    // The transfer goes straight from the server file to localFile_, with no timeout given.
    const TransferResult r = host_.app().transfer().download(url(remoteFile_), localFile_);
    if (r.ok) {
        ShowStatus(4, 4, "Download Success, disconnecting.");
        ReturnResult = "download complete.";
        // Only a successful download turns the banner back to green with the ready text.
        Label1.setBackColor(kGreen);
        Label1.setCaption(" >> DOWNLOADING COMPLETE <<     >> READY FOR NEXT FILE << ");
        return true;
    }
    ShowStatus(4, 4, "Failed");
    ReturnResult = "Failed downloading file, check file permissions (both remote & local) and try again.";
    Label1.setBackColor(kRed);
    Label1.setCaption(" >>>> FAILED <<<< ");
    host_.LogError("FTP download of " + remoteFile_ + " failed (" + r.error + "); " + localFile_ + " is kept ");
    return false;
}

bool ftpControl::ftp_Upload_quick(std::string& ReturnResult) {
    ReturnResult = "Unknown";
    // Unlike the download, the upload moves the bar to 25% and then 50% while the session is being
    // made.
    ShowStatus(1, 4, "Creating Session..");
    ShowStatus(2, 4, "Creating FTP Session..");
    std::string why;
    if (!connect(why)) {
        ReturnResult =
            "Unable to connect. Please check your username, password, FTP Address and Port. Alternativly the server may "
            "be down.";
        // A connect failure here shows as 100%, where the download shows 50%.
        ShowStatus(4, 4, ReturnResult);
        host_.LogError("FTP upload of " + localFile_ + ": cannot connect (" + why + ") ");
        return false;
    }
    ShowStatus(3, 4, std::string("Connected! Uploading File..  (") + (asciiMode_ ? "Ascii Mode" : "Binary Mode") +
                         ").. Please Wait.");
    const TransferResult r = host_.app().transfer().upload(localFile_, url(remoteFile_));
    // The upload's outcome changes only the bar and the status line; Label1 keeps the banner that
    // ShowStatus set.
    if (r.ok) {
        ShowStatus(4, 4, "Upload Success, disconnecting.");
        ReturnResult = "upload complete.";
        return true;
    }
    ShowStatus(4, 4, "Failed");
    ReturnResult = "Failed uploading file, check file permissions (both remote & local) and try again.";
    host_.LogError("FTP upload of " + localFile_ + " failed (" + r.error + ") ");
    return false;
}
