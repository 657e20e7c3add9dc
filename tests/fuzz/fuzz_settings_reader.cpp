// The settings reader: any file reads without failing, any UTF-8 value written reads back as
// written (line breaks stored as blanks) and any other value as UTF-8 text, and any file given to
// a window loads into its controls without an internal failure; a file the reader could not
// understand is never written over.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/characters.h"
#include "core/settings.h"
#include "fuzz_station.h"

namespace {
std::string tempPath(const char* tag) {
    return (std::filesystem::temp_directory_path() /
            ("mvsmall-fuzz-settings-" + std::to_string(getpid()) + "-" + tag + ".ini"))
        .string();
}

// Each settings file and the window that reads it at its creation.
struct WindowFile {
    const char* file;
    const char* window;
};
constexpr WindowFile kFiles[] = {
    {"identabc.ini", "Form3"},        {"dtmfctrl.ini", "Form4"},         {"MP3_PlayerABC.ini", "Form1"},
    {"maroabc.ini", "Form14"},        {"mvcourtesy.ini", "Form22"},      {"marogreeting.ini", "Form10"},
    {"abcweather.ini", "Form114"},    {"newsabc.ini", "Form24"},         {"maronewsmp3d.ini", "Form13"},
    {"netscheduler2.ini", "Form117"}, {"textmessage.ini", "Form116"},    {"messageforsysop.ini", "Form126"},
    {"marodtmfhelpMP3.ini", "Form23"}, {"messagebox.ini", "Messages"},
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::foldersInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // 1. The input as a whole settings file.
    static const std::string path = tempPath("read");
    {
        fuzz::writeFile(path, input);
        const SettingsFile f(path);
        for (const char* key : {"CHECK1", "TEXT1", "LEFT", "", "SETTINGS", "=", "[SETTINGS]"}) {
            (void)f.read(key, "default");
            (void)f.read(key, "default", 3);
            (void)f.has(key);
        }
        (void)f.read("OTHER", "KEY", "d", 255);
        // Every key the file names reads back something.
        std::size_t start = 0;
        while (start < input.size()) {
            std::size_t end = input.find('\n', start);
            if (end == std::string::npos) end = input.size();
            const std::string line = input.substr(start, end - start);
            if (const auto eq = line.find('='); eq != std::string::npos) (void)f.read(line.substr(0, eq), "");
            start = end + 1;
        }
    }

    // 2. The input as one value: written, saved, read again.
    static const std::string path2 = tempPath("write");
    std::remove(path2.c_str());
    if (input.find('\0') == std::string::npos) {
        SettingsFile w(path2);
        w.write("VALUE", input);
        w.write("AFTER", "next");
        w.save();
        const SettingsFile r(path2);
        const std::string back = r.read("VALUE", "<missing>", 1u << 20);
        if (isUtf8(input)) {
            std::string expected = input;
            for (char& c : expected)
                if (c == '\r' || c == '\n') c = ' ';
            if (back != expected) __builtin_trap();
        } else if (!isUtf8(back)) {
            // Bytes that are not UTF-8 are a Windows station's code page: they read back as
            // text, whatever they were.
            __builtin_trap();
        }
        if (r.read("AFTER", "<missing>") != "next") __builtin_trap();
    }
    std::remove(path.c_str());
    std::remove(path2.c_str());

    // 3. The input as one window's settings file, the first byte picking the file: the window is
    //    made afresh on the running station, reads it, and saves.
    if (size == 0) return 0;
    const WindowFile& pick = kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])];
    const std::string text = input.substr(1);
    Station& station = fuzz::station();
    station.app().act([&] {
        if (station.app().exists(pick.window)) station.app().formByName(pick.window)->unload();
    });
    fuzz::writeFile(station.settingsFile(pick.file), text);
    const bool damaged = !SettingsFile(station.settingsFile(pick.file)).damage().empty();
    station.app().act([&] { station.app().formByName(pick.window)->SaveData(); });
    fuzz::requireNoInternalError(station);
    if (damaged && fuzz::readFile(station.settingsFile(pick.file)) != text) __builtin_trap();
    return 0;
}
