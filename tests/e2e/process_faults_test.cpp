// The program under faults, through the real binary: a reader that stalls or leaves, signals in
// the middle of a transmission, settings files it cannot use, an EchoLink outage at a break, a
// second copy from another environment, a console pushed past its bounds, failures that must
// show in the exit status. Each row asserts the transcript, the exit status and the settings
// files afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "core/text.h"
#include "e2e/program_run.h"
#include "platform/wav_file.h"
#include "support/station_fixture.h"

namespace {
// The exact content rows expect in maroabc.ini after a Save / Exit from a settings folder the row
// left empty; rows compare it with Check::Bytes, so any change to what that save writes must be
// made here too.
const std::string kSavedLauncher = "[SETTINGS]\nCHECK1=0\n";

// How a FileCheck is judged: Bytes compares the whole content, Contains looks for a substring, and
// Unchanged compares with what the row wrote before the run. Absent, Fifo and Link look at the
// name itself through lstat, without following a link. Mode follows a link and compares the
// target's permission bits.
enum class Check { Bytes, Contains, Unchanged, Absent, Fifo, Mode, Link };
// The name is taken relative to the config folder, so "../" reaches the run's root folder (for
// example "../victim" or "../data/IP.wav").
struct FileCheck {
    std::string name;   // in the settings folder
    Check check;
    // Unused by Absent, Fifo, Link and Unchanged.
    std::string bytes;  // Bytes, Contains; Mode: the permission bits in octal ("600")
};

// Rows are built by positional brace initialisation, so the order of these fields is part of every
// row: a new field must go at the end, or each row in rows() has to be rewritten.
struct Row {
    const char* fault;
    std::vector<std::pair<std::string, std::string>> files;   // settings files before the run
    std::function<void(const TempFolder&)> prepare;            // anything else before the run
    // True adds the fixed --virtual-time argument; rows that need real time (real signals during
    // playback or speech) set it false.
    bool virtualTime = true;
    // False passes --headless; true starts the windowed program with the offscreen Qt platform.
    bool gui = false;
    // Split at the first blank into option and value. A value in double quotes loses its first and
    // last character. A value starting with --data replaces the default --data argument instead of
    // adding a second one.
    std::string extraArgs;   // one extra argument pair "--opt value", "@ROOT@" for the run's folder
    std::string input;
    // Keeps the standard input pipe open after the input is written, so an end of input cannot end
    // the run before the signal does.
    bool keepInputOpen = false;
    StdoutReader reader = StdoutReader::Reads;
    std::string signalAfter;   // a transcript text, "@LOCK@" for the end of start-up, "@STUCK@" once a
                               // preloaded call that never returns has begun
    int signal = 0;
    bool holder = false;       // a first copy runs on the same settings, from another environment
    // -1 stands for a run that did not exit normally, as runProgram reports for a process ended by
    // a signal.
    int exitCode = 0;
    // Each text is matched as a substring by inOrder, after @ROOT@ is replaced.
    std::vector<std::string> transcript;   // in this order, each in a later line
    std::vector<std::string> errors;       // standard error contains each
    std::vector<FileCheck> after;
    bool noAudioThreads = false;   // no thread can be started for the audio system, as under a limit on threads
    const char* preload = nullptr; // a library preloaded into the program
    // Compared with ProgramResult::endSignal, which is 0 whenever the program exited normally.
    int endSignal = 0;             // the signal that ends the program, when a forced end is expected
};

// Gives n copies of the line, each ended by a newline; for example, many("quit", 2) is
// "quit\nquit\n". Row 1 uses 20000 requests, each answered on standard output, so a reader that
// never reads fills the output pipe while the loop is still busy.
std::string many(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
}

// Plays the 120-second silent WAV that each test writes into data/; @ROOT@ is replaced when the
// input is handed to the run.
const std::string kPlay = "set Form1.txtFile @ROOT@/data/long.wav\nclick Form1.Command3\n";
// About 45 words of live speech with the key down: a quarter of a minute on the air.
const std::string kLongSpeech =
    "set Form3.Text1 This is a long test of the live voice, spoken with the transmitter keyed from the first word "
    "to the last, so that an end signal arrives in the middle of it and the station must stop talking, let go of "
    "the key and close down as it always does\nclick Form3.Command2\n";
const std::string kSaveExit = "click Form5.Command5\n";
// Shared by the row that quits during an outage and any check on how the program ends with the key
// still held.
const std::string kKeyReleaseLog = "the transmitter could not be released as the program ends";

// Every @ROOT@ becomes the temporary folder's path, so transcripts, inputs and extra arguments can
// name files of the run.
std::string replaceRoot(const std::string& s, const TempFolder& folder) { return replaceAll(s, "@ROOT@", folder.path()); }

// The table is rebuilt on each call. A row's place in it is its test parameter and part of its
// test name, so inserting a row renames every later one.
std::vector<Row> rows() {
    return {
        {"1: a reader that stalls never holds the loop; Save / Exit still saves and the program ends",
         {}, nullptr, true, false, "", many("get Form120.Command1", 20000) + kSaveExit, false,
         StdoutReader::StallsUntilExit, "", 0, false, 0, {"= Hide"}, {},
         {{"maroabc.ini", Check::Bytes, kSavedLauncher}}},
        {"2: SIGHUP on the air (real time) releases the key and ends as EchoLink closing does",
         {}, nullptr, false, false, "", kPlay, true, StdoutReader::Reads, "KEY on", SIGHUP, false, 0,
         {"KEY on", "KEY off", "EXIT"}, {}, {{"maroabc.ini", Check::Bytes, kSavedLauncher}}},
        {"2: SIGINT on the air (real time)",
         {}, nullptr, false, false, "", kPlay, true, StdoutReader::Reads, "KEY on", SIGINT, false, 0,
         {"KEY on", "KEY off", "EXIT"}, {}, {{"maroabc.ini", Check::Bytes, kSavedLauncher}}},
        {"2: SIGTERM on the air while the console waits for input (virtual time)",
         {}, nullptr, true, false, "", kPlay, true, StdoutReader::Reads, "KEY on", SIGTERM, false, 0,
         {"KEY on", "KEY off", "EXIT"}, {}, {{"maroabc.ini", Check::Bytes, kSavedLauncher}}},
        {"2: a reader that goes away right after KEY on is no reason to die",
         {}, nullptr, false, false, "", kPlay + "wait 1\n" + kSaveExit, false, StdoutReader::LeavesAfterFirstLine,
         "", 0, false, 0, {"KEY on"}, {}, {{"maroabc.ini", Check::Bytes, kSavedLauncher}}},
        {"2: SIGTERM to the windowed program ends it as EchoLink closing does",
         {}, nullptr, false, true, "", "", false, StdoutReader::Reads, "@LOCK@", SIGTERM, false, 0, {"EXIT"}, {},
         {{"maroabc.ini", Check::Bytes, kSavedLauncher}}},
        {"3: a byte-order mark and CR LF line ends are read, and the ident is kept",
         {{"identabc.ini", "\xEF\xBB\xBF[SETTINGS]\r\nCWCALLSIGN=W1XYZ\r\n"}}, nullptr, true, false, "",
         "get Form3.CWCallsign\n" + kSaveExit, false, StdoutReader::Reads, "", 0, false, 0, {"= W1XYZ", "EXIT"}, {},
         {{"identabc.ini", Check::Contains, "\nCWCALLSIGN=W1XYZ\n"}}},
        {"3: CR-only line ends are read",
         {{"identabc.ini", "[SETTINGS]\rCWCALLSIGN=W1XYZ\rLONGID=3\r"}}, nullptr, true, false, "",
         "get Form3.CWCallsign\n" + kSaveExit, false, StdoutReader::Reads, "", 0, false, 0, {"= W1XYZ", "EXIT"}, {},
         {{"identabc.ini", Check::Contains, "\nCWCALLSIGN=W1XYZ\n"}}},
        {"3: UTF-16 with its mark is converted",
         {{"identabc.ini", std::string("\xFF\xFE[\0S\0E\0T\0T\0I\0N\0G\0S\0]\0\r\0\n\0C\0W\0C\0A\0L\0L\0S\0I\0G\0N\0=\0W\0001\0X\0Y\0Z\0\r\0\n\0", 62)}},
         nullptr, true, false, "", "get Form3.CWCallsign\n" + kSaveExit, false, StdoutReader::Reads, "", 0, false, 0,
         {"= W1XYZ", "EXIT"}, {}, {{"identabc.ini", Check::Contains, "\nCWCALLSIGN=W1XYZ\n"}}},
        {"3: a NUL byte at the head is logged and the file is never written over; Save / Exit fails",
         {{"identabc.ini", std::string("\0[SETTINGS]\nCWCALLSIGN=W1XYZ\n", 29)}}, nullptr, true, false, "", kSaveExit,
         false, StdoutReader::Reads, "", 0, false, 1, {"holds NUL bytes", "not writing over", "EXIT"}, {},
         {{"identabc.ini", Check::Unchanged, ""}, {"maroabc.ini", Check::Bytes, kSavedLauncher}}},
        {"4: a break that began in an EchoLink outage still releases the key once EchoLink answers",
         {{"MP3_PlayerABC.ini", "[SETTINGS]\nBEACONPERIOD8=1\nTEXT6=1000\nSTOPCLOCK8=1\n"}}, nullptr, true, false, "",
         // The break runs from about 60 s for 1000 ticks of 16 ms; EchoLink is away from 55 s to 62 s.
         kPlay + "wait 55\nunreachable on\nwait 7\nunreachable off\nwait 18\nquit\n", false, StdoutReader::Reads, "", 0,
         false, 0, {"KEY on", "KEY off", "KEY on", "EXIT"}, {}, {}},
        {"5: a copy started from another environment beside a running one is refused, and says so",
         {}, nullptr, true, false, "", "quit\n", false, StdoutReader::Reads, "", 0, true, 1,
         {"MSGBOX \"MVSmall\" \"Program is already running.\"", "EXIT"}, {}, {{"maroabc.ini", Check::Absent, ""}}},
        {"6: a settings file that is a FIFO never blocks start-up and is never replaced",
         {}, [](const TempFolder& f) { mkfifo(f.file("config/identabc.ini").c_str(), 0600); }, true, false, "",
         kSaveExit, false, StdoutReader::Reads, "", 0, false, 1, {"is not a regular file", "EXIT"}, {},
         {{"identabc.ini", Check::Fifo, ""}}},
        {"7: a wait beyond the bound is refused", {}, nullptr, true, false, "", "wait 1e12\nwait 9.3e15\nquit\n", false,
         StdoutReader::Reads, "", 0, false, 0, {"12:00:00.000 EXIT"},
         {"ERROR wait is at most 604800 seconds, not \"1e12\"", "ERROR wait is at most 604800 seconds, not \"9.3e15\""},
         {}},
        {"7: 30 February is refused", {}, nullptr, false, false, "--virtual-time \"2026-02-30 12:00:00\"", "", false,
         StdoutReader::Reads, "", 0, false, 2, {}, {"ERROR --virtual-time wants"}, {{"maroabc.ini", Check::Absent, ""}}},
        {"7: trailing junk is refused", {}, nullptr, false, false, "--virtual-time \"2026-12-10 12:00:00junk\"", "",
         false, StdoutReader::Reads, "", 0, false, 2, {}, {"ERROR --virtual-time wants"}, {}},
        {"7: a five-digit year is refused", {}, nullptr, false, false, "--virtual-time \"12026-12-10 12:00:00\"", "",
         false, StdoutReader::Reads, "", 0, false, 2, {}, {"ERROR --virtual-time wants"}, {}},
        {"7: a settings file made 600 keeps its mode through a save",
         {{"identabc.ini", "[SETTINGS]\nCWCALLSIGN=W1XYZ\n"}},
         [](const TempFolder& f) { chmod(f.file("config/identabc.ini").c_str(), 0600); }, true, false, "", kSaveExit,
         false, StdoutReader::Reads, "", 0, false, 0, {"EXIT"}, {},
         {{"identabc.ini", Check::Mode, "600"}, {"identabc.ini", Check::Contains, "\nCWCALLSIGN=W1XYZ\n"}}},
        {"7: a settings file made 640 keeps its mode through a save",
         {{"identabc.ini", "[SETTINGS]\nCWCALLSIGN=W1XYZ\n"}},
         [](const TempFolder& f) { chmod(f.file("config/identabc.ini").c_str(), 0640); }, true, false, "", kSaveExit,
         false, StdoutReader::Reads, "", 0, false, 0, {"EXIT"}, {},
         {{"identabc.ini", Check::Mode, "640"}, {"identabc.ini", Check::Contains, "\nCWCALLSIGN=W1XYZ\n"}}},
        {"7: a settings file that is a link is saved to the file it names and stays a link",
         {}, [](const TempFolder& f) {
             // The real file lives outside config/ with mode 640, and config/identabc.ini is a
             // link to it. The checks then reach the target through "../elsewhere" to see that the
             // save changed the named file, kept its mode and left the link in place.
             std::filesystem::create_directories(f.file("elsewhere"));
             f.write("elsewhere/identabc.ini", "[SETTINGS]\nCWCALLSIGN=W1XYZ\n");
             chmod(f.file("elsewhere/identabc.ini").c_str(), 0640);
             std::filesystem::create_symlink(f.file("elsewhere/identabc.ini"), f.file("config/identabc.ini"));
         }, true, false, "", "get Form3.CWCallsign\nset Form3.CWCallsign W9NEW\n" + kSaveExit, false,
         StdoutReader::Reads, "", 0, false, 0, {"= W1XYZ", "EXIT"}, {},
         {{"identabc.ini", Check::Link, ""}, {"../elsewhere/identabc.ini", Check::Contains, "\nCWCALLSIGN=W9NEW\n"},
          {"../elsewhere/identabc.ini", Check::Mode, "640"}}},
        {"7: a settings file that is a link to nothing is not saved through it, and that is logged",
         {}, [](const TempFolder& f) {
             // The folder "nowhere" is never created, so the link dangles, and the check on
             // "../nowhere" shows that saving did not create the path through it.
             std::filesystem::create_symlink(f.file("nowhere/identabc.ini"), f.file("config/identabc.ini"));
         }, true, false, "", kSaveExit, false, StdoutReader::Reads, "", 0, false, 1,
         {"a link to nothing (No such file or directory); it is kept as it is <-- Settings not saved", "EXIT"}, {},
         {{"identabc.ini", Check::Link, ""}, {"../nowhere", Check::Absent, ""}, {"maroabc.ini", Check::Bytes, kSavedLauncher}}},
        {"2: a link in place of a save's temporary file is not written through",
         {}, [](const TempFolder& f) {
             // The file has known content, so the Bytes check on "../victim" shows it was not
             // written through the link that stands at the temporary file's name.
             f.write("victim", "victim");
             std::filesystem::create_symlink(f.file("victim"), f.file("config/maroabc.ini.tmp"));
         }, true, false, "", kSaveExit, false, StdoutReader::Reads, "", 0, false, 0, {"EXIT"}, {},
         {{"maroabc.ini", Check::Bytes, kSavedLauncher}, {"../victim", Check::Bytes, "victim"}}},
        {"2: a link to nothing in place of a shipped sound is not made through, and that is logged",
         {}, [](const TempFolder& f) {
             // data/Blank.wav becomes a dangling link to a file in the root. The checks want the
             // target never created, the link left as it is, and the other shipped sounds still
             // written (IP.wav starts with the RIFF header).
             std::filesystem::create_symlink(f.file("made-through-link.wav"), f.file("data/Blank.wav"));
         }, true, false, "", "quit\n", false, StdoutReader::Reads, "", 0, false, 0,
         {"could not be filled with the program's sounds: cannot make @ROOT@/data/Blank.wav: the name is taken", "EXIT"},
         {},
         {{"../made-through-link.wav", Check::Absent, ""}, {"../data/Blank.wav", Check::Link, ""},
          {"../data/IP.wav", Check::Contains, "RIFF"}}},
        {"8: Save / Exit with a save that failed exits non-zero",
         {}, [](const TempFolder& f) { std::filesystem::create_directory(f.file("config/maroabc.ini.tmp")); }, true,
         false, "", kSaveExit, false, StdoutReader::Reads, "", 0, false, 1, {"Settings not saved", "EXIT"},
         {}, {{"maroabc.ini", Check::Absent, ""}}},
        {"8: a data folder that cannot be filled is logged",
         {}, [](const TempFolder& f) { f.write("not-a-folder", "x"); }, true, false, "--data @ROOT@/not-a-folder",
         "quit\n", false, StdoutReader::Reads, "", 0, false, 0, {"could not be filled with the program's sounds", "EXIT"},
         {}, {}},
        {"9: with no thread to be had the file cannot be played: logged, key released, SIGTERM ends it",
         {}, nullptr, false, false, "", kPlay, true, StdoutReader::Reads, "KEY off", SIGTERM, false, 0,
         {"LOG \"@ROOT@/data/long.wav <-- (cannot render @ROOT@/data/long.wav: no thread could be started to play it)",
          "KEY on", "KEY off", "EXIT"},
         {}, {}, true},
        {"3: SIGTERM during long live speech (real time) stops the speech; the closing duties run",
         {}, nullptr, false, false, "", kLongSpeech, true, StdoutReader::Reads, "SPEAK", SIGTERM, false, 0,
         {"KEY on", "SPEAK", "KEY off", "EXIT"}, {}, {{"maroabc.ini", Check::Bytes, kSavedLauncher}}},
        {"3: SIGINT during long live speech (real time)",
         {}, nullptr, false, false, "", kLongSpeech, true, StdoutReader::Reads, "SPEAK", SIGINT, false, 0,
         {"KEY on", "SPEAK", "KEY off", "EXIT"}, {}, {{"maroabc.ini", Check::Bytes, kSavedLauncher}}},
        {"3: a speech call that never returns: the forced end releases the key before the process goes",
         {}, nullptr, false, false, "", kLongSpeech, true, StdoutReader::Reads, "@STUCK@", SIGTERM, false, -1,
         {"KEY on", "SPEAK", "KEY off"}, {"the program did not end in time after an end signal"}, {}, false,
         MVSMALL_SPEECH_NEVER_RETURNS, SIGTERM},
        {"8: quit while EchoLink is unreachable says the key could not be released",
         {}, nullptr, true, false, "", "unreachable on\nquit\n", false, StdoutReader::Reads, "", 0, false, 0,
         {kKeyReleaseLog, "EXIT"}, {}, {}},
    };
}

// Parameterised by the row's index in rows(), so each row runs as its own test.
class ProcessFaults : public testing::TestWithParam<size_t> {};

TEST_P(ProcessFaults, Row) {
    // Taken by value, because rows() returns a temporary table.
    const Row row = rows()[GetParam()];
    SCOPED_TRACE(row.fault);
#if defined(__SANITIZE_ADDRESS__)
    // Both cases set LD_PRELOAD, which the guard's message says cannot be combined with the
    // address sanitizer.
    if (row.noAudioThreads || row.preload) GTEST_SKIP() << "the address sanitizer must be the first library loaded";
#endif
    TempFolder folder;
    std::filesystem::create_directories(folder.file("config"));
    std::filesystem::create_directories(folder.file("data"));
    // 8000 Hz, 16-bit mono with 8000 × 120 zero samples: 120 seconds of silence, long enough for a
    // signal to arrive mid-transmission in every row that plays it.
    writeWav(folder.file("data/long.wav"), AudioFormat{8000, 16, 1}, std::vector<float>(8000 * 120, 0.0f));
    for (const auto& [name, bytes] : row.files) folder.write("config/" + name, bytes);
    // Runs after the row's files are written, so prepare can change them; the chmod rows rely on
    // this.
    if (row.prepare) row.prepare(folder);
    // A snapshot for Check::Unchanged. A name the row did not write reads back through operator[]
    // as an empty string.
    std::map<std::string, std::string> before;
    for (const auto& [name, bytes] : row.files) before[name] = bytes;

    ProgramRun run;
    if (!row.gui) run.args.push_back("--headless");
    run.args.insert(run.args.end(), {"--config", folder.file("config")});
    // rfind with position 0 tests whether extraArgs starts with "--data". If it does, the default
    // data folder is left out, so the program sees only the row's --data.
    if (row.extraArgs.rfind("--data", 0) != 0) run.args.insert(run.args.end(), {"--data", folder.file("data")});
    if (row.virtualTime) run.args.insert(run.args.end(), {"--virtual-time", "2026-12-10 12:00:00"});
    // Example: "--data @ROOT@/not-a-folder" becomes "--data <root>/not-a-folder" and splits at its
    // first blank into "--data" and "<root>/not-a-folder". A quoted --virtual-time value is
    // unquoted in the same way.
    if (!row.extraArgs.empty()) {
        const std::string extra = replaceRoot(row.extraArgs, folder);
        const auto blank = extra.find(' ');
        std::string value = extra.substr(blank + 1);
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        run.args.insert(run.args.end(), {extra.substr(0, blank), value});
    }
    // The runtime folder "runtime-b" differs from the holder's "runtime-a", so a holder row sees
    // two copies from different environments sharing one settings folder. TMPDIR keeps temporary
    // files inside the test's folder.
    const std::vector<std::pair<std::string, std::string>> env = {
        {"XDG_RUNTIME_DIR", folder.file("runtime-b")}, {"TMPDIR", folder.path()}, {"QT_QPA_PLATFORM", "offscreen"},
        {"MVSMALL_AUDIO_SINK", "fakesink sync=true"}};
    run.env = env;
    run.input = replaceRoot(row.input, folder);
    run.keepInputOpen = row.keepInputOpen;
    run.reader = row.reader;
    run.signal = row.signal;
    if (row.noAudioThreads) run.env.emplace_back("LD_PRELOAD", MVSMALL_NO_LIBRARY_THREADS);
    if (row.preload) run.env.emplace_back("LD_PRELOAD", row.preload);
    // The same path serves as the signal's trigger below, so the signal goes once that file
    // appears.
    if (row.signalAfter == "@STUCK@") run.env.emplace_back("MVSMALL_STUCK_MARK", folder.file("stuck"));
    // The lock file in config/ stands for the end of start-up; the windowed row is signalled only
    // once it exists.
    if (row.signalAfter == "@LOCK@") run.signalWhenFileExists = folder.file("config/.mvsmall.lock");
    else if (row.signalAfter == "@STUCK@") run.signalWhenFileExists = folder.file("stuck");
    else run.signalAfter = row.signalAfter;

    // Destroyed when the test ends, which sends the holder SIGTERM and waits for it, so the first
    // copy holds the settings for the whole second run.
    std::unique_ptr<BackgroundProgram> first;
    if (row.holder) {
        first = std::make_unique<BackgroundProgram>(
            std::vector<std::string>{"--headless", "--config", folder.file("config"), "--data", folder.file("data")},
            std::vector<std::pair<std::string, std::string>>{{"XDG_RUNTIME_DIR", folder.file("runtime-a")},
                                                            {"MVSMALL_AUDIO_SINK", "fakesink sync=true"}});
        // The second copy must start only after the first holds the lock; if the lock never
        // appears, the row ends here instead of testing a race.
        ASSERT_TRUE(waitForFile(folder.file("config/.mvsmall.lock")));
    }
    const ProgramResult result = runProgram(run);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.endSignal, row.endSignal);
    // Standard error is printed on a mismatch, since it usually says why the program exited as it
    // did.
    EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
    if (row.signal) {
        // A signal row whose trigger never fired would otherwise pass on a program that simply
        // ended by itself.
        EXPECT_TRUE(result.signalSent);
    }
    std::vector<std::string> transcript;
    for (const auto& t : row.transcript) transcript.push_back(replaceRoot(t, folder));
    // The row's transcript texts must appear in the program's output lines in the given order.
    EXPECT_TRUE(inOrder(result.out, transcript));
    for (const auto& e : row.errors) EXPECT_NE(result.err.find(e), std::string::npos) << e << " in\n" << result.err;
    for (const auto& c : row.after) {
        SCOPED_TRACE(c.name);
        // Every check is made under config/, so file checks outside it go through "../".
        const std::string path = folder.file("config/" + c.name);
        struct stat st {};
        // lstat describes the name itself, so a link counts as existing even when it dangles, and
        // S_ISLNK can see it.
        const bool exists = lstat(path.c_str(), &st) == 0;
        switch (c.check) {
            case Check::Absent: EXPECT_FALSE(exists); break;
            case Check::Fifo: EXPECT_TRUE(exists && S_ISFIFO(st.st_mode)); break;
            case Check::Link: EXPECT_TRUE(exists && S_ISLNK(st.st_mode)); break;
            // stat follows a link, so a linked settings file is judged by its target's mode;
            // ASSERT_EQ stops the row if there is no target.
            case Check::Mode: {
                struct stat target {};
                ASSERT_EQ(stat(path.c_str(), &target), 0);
                char octal[8];
                // Only the permission and special bits are kept and printed in octal without a
                // leading zero; for example, mode 0100640 gives "640".
                std::snprintf(octal, sizeof octal, "%o", static_cast<unsigned>(target.st_mode & 07777));
                EXPECT_EQ(octal, c.bytes);
                break;
            }
            // folder.read follows links, so a Bytes or Contains check on a link reads the file it
            // names.
            case Check::Bytes: EXPECT_EQ(folder.read("config/" + c.name), c.bytes); break;
            case Check::Unchanged: EXPECT_EQ(folder.read("config/" + c.name), before[c.name]); break;
            case Check::Contains:
                EXPECT_NE(folder.read("config/" + c.name).find(c.bytes), std::string::npos) << folder.read("config/" + c.name);
                break;
        }
    }
}

// The name is "Fault", the fault text's first character and the row index; for example, a row "7:
// ..." at index 15 becomes "Fault7_Row15". The index keeps names unique, since many rows share a
// group number.
std::string rowName(const testing::TestParamInfo<size_t>& info) {
    std::string name = "Fault";
    // Every start of the test program names every row: the table is built once, not once a row.
    static const std::vector<Row> table = rows();
    for (char c : std::string(table[info.param].fault).substr(0, 1)) name += c;
    return name + "_Row" + std::to_string(info.param);
}

// The range runs from 0 up to, but not including, the table's size, so each row is one instance.
INSTANTIATE_TEST_SUITE_P(ThroughTheRealProgram, ProcessFaults, testing::Range<size_t>(0, rows().size()), rowName);
}  // namespace
