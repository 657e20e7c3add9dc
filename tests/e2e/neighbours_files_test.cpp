// The real program as a sysop's account on a machine shared with another account: a settings
// folder both may write (mode 1777), where the neighbour plants links and files of its own, and
// a data folder holding what a start killed part-way left. The program runs as an account that
// owns nothing else here, and the neighbour is a second such account; so the tests need root to
// hand the files out, and are skipped without it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/text.h"
#include "e2e/program_run.h"
#include "support/station_fixture.h"
#include "support/test_wav.h"

namespace {
namespace fs = std::filesystem;

// Runs the real program headless as an account that owns nothing else in a temporary tree, against
// a settings folder any account may write (mode 1777) where a second account plants links and
// files. Each row's prepare runs after the tree is handed to that account. The program then takes
// the row's input followed by the Save / Exit click. The output must hold the row's transcript in
// order and none of its forbidden strings, and the row's after step inspects what is left on disk.
// Handing files to two accounts needs root, so without it each row is skipped.
const std::string kGitConfig = "[user]\n\tname = Sysop\n\temail = sysop@example.org\n";
const std::string kEvil = "[SETTINGS]\nCall1=EVIL\nDTMF1=101\n";
const std::string kOwnIdent = "[SETTINGS]\nCWCALLSIGN=W1XYZ\n";

// The neighbour's account id, used both to hand it files in prepare and to check in after that
// they are still its own.
unsigned neighbour() { return accountOfItsOwn(55); }

// lchown changes the owner of a link itself rather than its target, so a planted link can belong
// to the neighbour while its target stays the sysop's. ASSERT only leaves this function, so the
// row checks HasFatalFailure before running the program.
void own(const std::string& path, unsigned id) { ASSERT_EQ(lchown(path.c_str(), id, id), 0) << path; }

// lstat reports a link's own owner, not its target's; a failed lstat gives the all-ones id, which
// no checked account has.
uid_t ownerOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

// The names in `folder` that end in ".tmp", sorted.
std::vector<std::string> tempNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (endsWith(e.path().filename().string(), ".tmp")) names.push_back(e.path().filename());
    // Sorted so the comparison with a literal list does not depend on the order the directory is
    // read in.
    std::sort(names.begin(), names.end());
    return names;
}

// A process number no process has now: a child that has ended and been reaped.
pid_t endedProcess() {
    // The child exits at once, and reaping it with waitpid frees its number, so leftovers named
    // with it look like those of a start that died.
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// The digit that opens `what` names the kind of fault, and rowName builds each test's name from
// it.
struct Row {
    const char* what;
    // Runs after the folders are the sysop's: the neighbour's work, and what the row keeps.
    std::function<void(const TempFolder&)> prepare;
    std::string input;                       // before Save / Exit
    std::vector<std::string> transcript;     // in this order ("@ROOT@" for the run's folder)
    std::vector<std::string> never;          // no line holds any of these
    std::function<void(const TempFolder&)> after;
};

std::string root(const std::string& s, const TempFolder& f) { return replaceAll(s, "@ROOT@", f.path()); }

std::vector<Row> rows() {
    return {
        {"1: a link the neighbour planted to the sysop's own file is neither read nor written through",
         [](const TempFolder& f) {
             // The target is the sysop's own file; only the link in the shared folder is the
             // neighbour's, and the expected "= Your Call" shows the setting came from the
             // defaults rather than through the link.
             f.write("home/.gitconfig", kGitConfig);
             own(f.file("home/.gitconfig"), unusedAccountId());
             fs::create_symlink(f.file("home/.gitconfig"), f.file("config/identabc.ini"));
             own(f.file("config/identabc.ini"), neighbour());
         },
         "get Form3.CWCallsign\nset Form3.CWCallsign W9NEW\n",
         {"LOG \"@ROOT@/config/identabc.ini is reached through the link @ROOT@/config/identabc.ini of account",
          "= Your Call", "not writing over @ROOT@/config/identabc.ini", "EXIT"},
         {},
         [](const TempFolder& f) {
             EXPECT_EQ(f.read("home/.gitconfig"), kGitConfig) << "the sysop's file was rewritten through the link";
             EXPECT_TRUE(fs::is_symlink(f.file("config/identabc.ini")));
         }},
        {"1: a settings file of the neighbour's is not read, and left as it is",
         [](const TempFolder& f) {
             // A file holding a callsign "EVIL" on code 101; the row forbids "EVIL" anywhere in
             // the output, so neither the get nor the DTMF code may reach it.
             f.write("config/dtmfctrl.ini", kEvil);
             own(f.file("config/dtmfctrl.ini"), neighbour());
         },
         "get Form4.Call1\ndtmf 101\nwait 3\n",
         {"LOG \"@ROOT@/config/dtmfctrl.ini belongs to account", "= ", "not writing over @ROOT@/config/dtmfctrl.ini",
          "EXIT"},
         {"EVIL"},
         [](const TempFolder& f) {
             EXPECT_EQ(f.read("config/dtmfctrl.ini"), kEvil);
             EXPECT_EQ(ownerOf(f.file("config/dtmfctrl.ini")), neighbour());
         }},
        {"1: a link of the sysop's own to a file of the sysop's is read, and saved to that file",
         [](const TempFolder& f) {
             // Link and target both belong to the sysop, so the setting is read through it and
             // W9NEW must land in the target. No output line may name identabc.ini, which rules
             // out any refusal log.
             f.write("home/station/identabc.ini", kOwnIdent);
             own(f.file("home/station/identabc.ini"), unusedAccountId());
             fs::create_symlink(f.file("home/station/identabc.ini"), f.file("config/identabc.ini"));
             own(f.file("config/identabc.ini"), unusedAccountId());
         },
         "get Form3.CWCallsign\nset Form3.CWCallsign W9NEW\n", {"= W1XYZ", "EXIT"}, {"identabc.ini"},
         [](const TempFolder& f) {
             EXPECT_TRUE(fs::is_symlink(f.file("config/identabc.ini")));
             EXPECT_NE(f.read("home/station/identabc.ini").find("CWCALLSIGN=W9NEW"), std::string::npos);
         }},
        {"1: a link of the sysop's own to a file the sysop does not own is read but not written through",
         [](const TempFolder& f) {
             // Written by the test running as root, so the target stays root's while the link is
             // the sysop's.
             f.write("home/station/identabc.ini", kOwnIdent);   // root's
             fs::create_symlink(f.file("home/station/identabc.ini"), f.file("config/identabc.ini"));
             own(f.file("config/identabc.ini"), unusedAccountId());
         },
         "get Form3.CWCallsign\nset Form3.CWCallsign W9NEW\n",
         {"= W1XYZ", "not writing through @ROOT@/config/identabc.ini, a link to @ROOT@/home/station/identabc.ini "
                     "that is not this account's own",
          "EXIT"},
         {},
         [](const TempFolder& f) { EXPECT_EQ(f.read("home/station/identabc.ini"), kOwnIdent); }},
        {"2: a settings file far larger than any window writes is refused and kept",
         [](const TempFolder& f) {
             std::string huge = kOwnIdent;
             // Grows the file past 2u << 20 = 2097152 bytes, twice the 1048576-byte limit the log
             // names.
             for (int k = 0; huge.size() <= (2u << 20); ++k) huge += "K" + std::to_string(k) + "=1\n";
             f.write("config/identabc.ini", huge);
             own(f.file("config/identabc.ini"), unusedAccountId());
         },
         "get Form3.CWCallsign\n",
         {"LOG \"@ROOT@/config/identabc.ini is larger than 1048576 bytes", "= Your Call",
          "not writing over @ROOT@/config/identabc.ini", "EXIT"},
         {},
         [](const TempFolder& f) {
             EXPECT_GT(fs::file_size(f.file("config/identabc.ini")), 2u << 20);
             // The file must still begin with its original ident, so it was neither truncated nor
             // rewritten.
             EXPECT_EQ(f.read("config/identabc.ini").rfind(kOwnIdent, 0), 0u);
         }},
        {"5: a start removes what a start killed part-way left, and only that",
         [](const TempFolder& f) {
             // Only the sysop's Blank.wav.new<dead>-0 and IP.wav.new<dead>-7 should go. The
             // neighbour's -1, the non-numeric -x, the link -8, the name of the running test
             // process and the Club name the program does not make must all stay.
             const std::string dead = std::to_string(endedProcess());
             const std::string running = std::to_string(getpid());   // root's, as another copy could be anyone's
             for (const std::string& name : std::vector<std::string>{"Blank.wav.new" + dead + "-0", "IP.wav.new" + dead + "-7", "RF.wav.new" + running + "-0",
                   "Blank.wav.new" + dead + "-1", "Blank.wav.new" + dead + "-x", "notes.txt",
                   "Club.wav.new" + dead + "-0"}) {
                 f.write("data/" + name, "half a sound");
                 own(f.file("data/" + name), unusedAccountId());
             }
             own(f.file("data/Blank.wav.new" + dead + "-1"), neighbour());
             fs::create_symlink(f.file("home/.gitconfig"), f.file("data/IP.wav.new" + dead + "-8"));
             own(f.file("data/IP.wav.new" + dead + "-8"), unusedAccountId());
             // The ended process's number is kept on disk so that after can rebuild the expected
             // names.
             f.write("dead", dead);
         },
         "", {"EXIT"}, {},
         [](const TempFolder& f) {
             const std::string dead = f.read("dead"), running = std::to_string(getpid());
             std::vector<std::string> names;
             for (const auto& e : fs::directory_iterator(f.file("data"))) names.push_back(e.path().filename());
             std::sort(names.begin(), names.end());
             // Blank.wav, IP.wav and RF.wav are the shipped sounds the program puts in the data
             // folder at start.
             std::vector<std::string> kept = {"Blank.wav", "Blank.wav.new" + dead + "-1", "Blank.wav.new" + dead + "-x",
                                              "IP.wav", "IP.wav.new" + dead + "-8", "RF.wav",
                                              "RF.wav.new" + running + "-0", "notes.txt",
                                              "Club.wav.new" + dead + "-0"};   // not a name the program makes
             std::sort(kept.begin(), kept.end());
             EXPECT_EQ(names, kept);
         }},
        {"3: the neighbour's sounds under the shipped sounds' names are refused, logged and never aired",
         [](const TempFolder& f) {
             // With the data folder writable by both, the neighbour can put sounds under the
             // shipped names and a link named Blank.wav to its own file.
             chmod(f.file("data").c_str(), 01777);   // a data folder both accounts write
             for (const char* name : {"IP.wav", "RF.wav", "theirs.wav"}) {
                 writeTestWav(f.file(std::string("data/") + name), 30);
                 own(f.file(std::string("data/") + name), neighbour());
             }
             fs::create_symlink(f.file("data/theirs.wav"), f.file("data/Blank.wav"));
             own(f.file("data/Blank.wav"), neighbour());
         },
         "rx on\nwait 3\nrx off\nwait 8\ncarrier on\nwait 7\ncarrier off\nwait 8\n",   // a carrier past the kerchunk wait
         {"LOG \"The data folder @ROOT@/data could not be filled with the program's sounds: @ROOT@/data/Blank.wav "
          "is reached through the link @ROOT@/data/Blank.wav of account",
          "LOG \"@ROOT@/data/IP.wav belongs to account", "LOG \"@ROOT@/data/RF.wav belongs to account", "EXIT"},
         {"/data/IP.wav\" vol=", "/data/RF.wav\" vol=", "/data/Blank.wav\" vol=", "/data/theirs.wav\" vol="},
         [](const TempFolder& f) {
             for (const char* name : {"IP.wav", "RF.wav", "theirs.wav"})
                 EXPECT_EQ(ownerOf(f.file(std::string("data/") + name)), neighbour()) << name;
             EXPECT_TRUE(fs::is_symlink(f.file("data/Blank.wav")));
             // Both were written with the same 30-second test sound, so equal sizes show that
             // IP.wav was not replaced by the shipped sound.
             EXPECT_EQ(fs::file_size(f.file("data/IP.wav")), fs::file_size(f.file("data/theirs.wav")));
         }},
        {"4: a start removes the settings and speech files' .tmp that a killed run left, and only those",
         [](const TempFolder& f) {
             // Files Save / Exit never rewrites, so what is gone went at the start.
             for (const char* name : {"netscheduler2.ini.tmp", "Text_To_Wav.wav.tmp", "notes.txt.tmp"}) {
                 // netscheduler2.ini.tmp and Text_To_Wav.wav.tmp are expected to go. notes.txt.tmp
                 // stays because its name is not one of the settings or speech files.
                 f.write(std::string("config/") + name, "half a file");
                 own(f.file(std::string("config/") + name), unusedAccountId());
             }
             f.write("config/messageforsysop.ini.tmp", "the neighbour's");
             own(f.file("config/messageforsysop.ini.tmp"), neighbour());
             f.write("home/.gitconfig", kGitConfig);
             own(f.file("home/.gitconfig"), unusedAccountId());
             fs::create_symlink(f.file("home/.gitconfig"), f.file("config/senddtmf.ini.tmp"));
             own(f.file("config/senddtmf.ini.tmp"), unusedAccountId());
         },
         "", {"EXIT"}, {},
         [](const TempFolder& f) {
             EXPECT_EQ(tempNames(f.file("config")),
                       (std::vector<std::string>{"messageforsysop.ini.tmp", "notes.txt.tmp", "senddtmf.ini.tmp"}));
             EXPECT_EQ(f.read("home/.gitconfig"), kGitConfig);
         }},
    };
}

class NeighboursFiles : public testing::TestWithParam<size_t> {};

TEST_P(NeighboursFiles, Row) {
    if (geteuid() != 0) GTEST_SKIP() << "handing files to two other accounts needs root";
    // A fresh table for each test, so one row's closures never see another row's state.
    const Row row = rows()[GetParam()];
    SCOPED_TRACE(row.what);
    TempFolder t;
    for (const char* folder : {"config", "data", "home/station", "runtime"}) fs::create_directories(t.file(folder));
    // The whole tree goes to the sysop's account first; the config folder is then opened to all
    // with the sticky bit, so either account may add files but not remove the other's.
    giveToUnusedAccount(t.path());
    chmod(t.file("config").c_str(), 01777);   // the folder both accounts write
    row.prepare(t);
    // A failed own or lchown in prepare stops the row here, before the program runs on a
    // half-built tree.
    if (HasFatalFailure()) return;

    ProgramRun run;
    run.args = {"--headless", "--virtual-time", "2026-12-10 12:00:00", "--config", t.file("config"), "--data",
                t.file("data")};
    // HOME, the runtime folder and TMPDIR all point inside the temporary tree, and audio goes to a
    // GStreamer fakesink with sync=true, so nothing outside the tree is touched.
    run.env = {{"HOME", t.file("home")}, {"XDG_RUNTIME_DIR", t.file("runtime")}, {"TMPDIR", t.file("home")},
               {"MVSMALL_AUDIO_SINK", "fakesink sync=true"}};
    // The child drops root before the program starts, so it runs with only the sysop account's
    // rights.
    run.inChild = [] { return becomeUnusedAccount(); };
    // The Save / Exit click makes the program write its settings and quit, which is what the "not
    // writing over" transcript lines and the after checks look at.
    run.input = row.input + "click Form5.Command5\n";
    run.timeoutSeconds = 30;
    const ProgramResult result = runProgram(run);
    EXPECT_FALSE(result.timedOut);
    std::vector<std::string> expected;
    for (const auto& l : row.transcript) expected.push_back(root(l, t));
    // inOrder checks that the expected lines appear in that order; other lines may come between
    // them.
    EXPECT_TRUE(inOrder(result.out, expected)) << result.err;
    for (const auto& never : row.never)
        for (const auto& line : result.out) EXPECT_EQ(line.find(never), std::string::npos) << line;
    row.after(t);
}

std::string rowName(const testing::TestParamInfo<size_t>& info) {
    // Every start of the test program names every row: the table is built once, not once a row.
    static const std::vector<Row> table = rows();
    // For example, row 6 opens with "3:" and is named Fault3_Row6, while row 5 opens with "5:" and
    // is named Fault5_Row5.
    return std::string("Fault") + table[info.param].what[0] + "_Row" + std::to_string(info.param);
}

// One test for each index from 0 to rows().size() minus 1, so adding a row to the table adds a
// test.
INSTANTIATE_TEST_SUITE_P(ThroughTheRealProgram, NeighboursFiles, testing::Range<size_t>(0, rows().size()), rowName);
}  // namespace
