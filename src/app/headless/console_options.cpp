/*
 * Reads the command line for the console. wantsUsage checks for a help flag anywhere, and
 * usageText supplies the help it answers with. parseConsoleOptions turns the remaining arguments
 * into a ConsoleOptions, or stops at the first problem and describes it in `error`. foldersUsable
 * reports on standard error whatever foldersProblem finds wrong with the chosen folders.
 */
#include "app/headless/console.h"

#include <cstring>
#include <iostream>

#include "core/datetime.h"

// An empty text from foldersProblem means the folders can be used; any other text is written to
// standard error as an error line, and the answer is false.
bool foldersUsable(const Folders& folders) {
    const std::string problem = foldersProblem(folders);
    if (problem.empty()) return true;
    Console::errorLine(std::cerr, problem);
    return false;
}

// Starts at 1 to pass over the program name. A help flag anywhere wins, even where it would be an
// option's value: "--callsign --help" gives the usage text.
bool wantsUsage(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

std::string usageText() {
    return "Usage:\n"
           "  mvsmall [--config DIR] [--data DIR] [--callsign CALL]\n"
           "      the windows and the simulator panel (where there is a display; headless otherwise)\n"
           "  mvsmall --headless [--virtual-time \"YYYY-MM-DD hh:mm:ss\"] [--config DIR] [--data DIR] [--callsign CALL]\n"
           "      no windows: simulator commands on standard input, the on-air transcript on standard output\n"
           "Options:\n"
           "  --config DIR       settings folder (default $MVSMALL_CONFIG_DIR, else $XDG_CONFIG_HOME/mvsmall,\n"
           "                     else ~/.config/mvsmall)\n"
           "  --data DIR         the program's data folder (default $MVSMALL_DATA_DIR, else $XDG_DATA_HOME/mvsmall,\n"
           "                     else ~/.local/share/mvsmall)\n"
           "  --callsign CALL    the simulated node's callsign (default N0CALL-L)\n"
           "  --virtual-time T   headless only: a virtual clock from T, as fast as the machine allows;\n"
           "                     the end of the input ends the run\n"
           "  --help             this text\n";
}

// Arguments are taken left to right, and a repeated option overwrites the earlier value. `error`
// is written only on failure, and nothing is returned then.
std::optional<ConsoleOptions> parseConsoleOptions(int argc, char** argv, std::string& error) {
    ConsoleOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // again as an option. Any text is accepted, so "--data --headless" sets data to
        // "--headless". After the last argument it fails with "<option> needs a value".
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--virtual-time") {
            if (!value(v)) return std::nullopt;
            // An empty result means parseDateTime could not read the text, and the run is refused
            // with the expected form.
            o.virtualStart = parseDateTime(v);
            if (!o.virtualStart) {
                error = "--virtual-time wants \"YYYY-MM-DD hh:mm:ss\", not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--config") {
            if (!value(o.folders.config)) return std::nullopt;
        } else if (a == "--data") {
            if (!value(o.folders.data)) return std::nullopt;
        } else if (a == "--callsign") {
            if (!value(o.callsign)) return std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}
