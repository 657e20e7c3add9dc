// EchoLink not answering at a call, through the real program in virtual time. Each handler keeps
// its own rule: a scheduled bulletin skips the failing steps and plays; a test that cannot be
// read takes its first branch; a one-shot timer tries its call again next tick; a timer that
// fails every tick says so once; an operator's button ends with a plain line naming it. None of
// it is an internal error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "e2e/run_binary.h"
#include "support/test_wav.h"

namespace {

// Every expected failure line ends with this text just before its closing quote, trailing space
// included, so the rows build lines such as "LOG \"Form3 CW ident <-- EchoLink is not answering
// \"". One row writes its start-failure wording out in full without the arrow, so it does not use
// this constant.
const std::string kNotAnswering = "<-- EchoLink is not answering ";

// Substring test over every transcript line, so a match needs neither the time stamp nor the whole
// line. On an empty transcript it returns false, which keeps the "Internal error" checks quiet
// when nothing was printed.
bool hasLine(const std::vector<std::string>& out, const std::string& text) {
    // find() != npos rather than a prefix test, because the searched text may sit after the time
    // stamp or inside a quoted LOG message.
    return std::any_of(out.begin(), out.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The transcript lines from `from` on, time stamp kept, whose event is one of `words`; the
// settings folder written as "CONFIG".
std::vector<std::string> linesOf(const TempFolder& folder, const BinaryRun& run, const std::vector<std::string>& words,
                                 const std::string& from) {
    // Lines are collected in transcript order, so the caller's vector equality checks the order of
    // events as well as their number.
    std::vector<std::string> got;
    for (const std::string& line : run.out) {
        // The first 12 characters are the "HH:MM:SS.mmm" stamp. Because the fields are zero-padded
        // and fixed width, a plain string comparison orders them by time. With a `from` of
        // "10:00:08", "10:00:07.999" compares lower and is skipped, while "10:00:08.000" is longer
        // with an equal prefix and is kept, so `from` includes its own second. The 14 minimum is
        // the stamp, its space and at least one character of event.
        if (line.size() < 14 || line.substr(0, 12) < from) continue;
        // Offset 13 skips the 12-character stamp and the space after it, leaving the event word
        // and its arguments.
        const std::string event = line.substr(13);
        // When the event has no space, find gives npos and substr takes the whole event, so a bare
        // "DISCONNECT-ALL" still yields one word.
        const std::string word = event.substr(0, event.find(' '));
        // The whole first word must equal a listed word, so "DISCONNECT" does not catch
        // "DISCONNECT-ALL" lines; that is why the call lists name both. The kept line keeps its
        // stamp, and the row's settings folder path is swapped for "CONFIG" so the expected text
        // need not know the temporary folder.
        if (std::find(words.begin(), words.end(), word) != words.end())
            got.push_back(replaceAll(line, folder.file("config"), "CONFIG"));
    }
    // An empty result is a valid expectation, as in the kerchunk row, and it fails if any watched
    // event appears at all.
    return got;
}

// One scenario that runs the program once from its own settings and script, then compares a
// filtered slice of its transcript.
struct Row {
    // Passed to SCOPED_TRACE, so a failure among many rows in one test names the row it came from.
    const char* name;
    // Settings files handed to runHeadlessWithSettings for this run only. A row with an empty list
    // runs on whatever that helper sets up by default.
    std::vector<SettingsFile> settings;
    // The console script. "wait" and "wait until" advance the clock, and "fail" and "unreachable"
    // switch the injected EchoLink failures on and off around the moments under test.
    std::string input;
    // The clock time the run starts at, in the same HH:MM:SS form as the transcript stamps.
    const char* start;
    // Whole first words of events; lines of any other event are ignored, so unrelated output does
    // not break a row.
    std::vector<std::string> words;       // the events looked at
    // An inclusive lower bound compared as text against each stamp; lines before it, such as setup
    // connects, are left out.
    const char* from;
    // Compared as a whole vector, so a missing, extra or reordered event among the watched words
    // fails the row.
    std::vector<std::string> expected;    // those events from `from` on, with their time
};

// Runs the row; `shown`, when given, is what the script's last `get` answered.
void expectRow(const Row& row, const std::string& shown = "") {
    // The trace stays active until expectRow returns, labelling every failure raised inside it.
    SCOPED_TRACE(row.name);
    // A fresh folder per row, so one row's settings or files never carry into the next.
    TempFolder folder;
    // Each row runs the program on its own from start to end; nothing is shared between rows but
    // the WAV files named in their settings.
    const auto run = runHeadlessWithSettings(folder, row.settings, row.input, row.start);
    // ASSERT in a void helper returns from expectRow only, so a row whose program exits badly
    // skips its checks and the calling loop goes on to the next row.
    ASSERT_EQ(run.exitCode, 0);
    // Filtered and path-normalised events against the expectation, order and count included.
    EXPECT_EQ(linesOf(folder, run, row.words, row.from), row.expected);
    // Checked for every row whatever its words, since none of these outages may surface as an
    // internal error.
    EXPECT_FALSE(hasLine(run.out, "Internal error"));
    // An empty `shown` means the row has no answer to check; an expected answer that is itself
    // empty cannot be asked for this way.
    if (shown.empty()) return;
    // Searching from the end finds the last line that starts with "= " (rfind at position 0 is a
    // prefix test), which is the answer to the script's final get, even if earlier gets answered
    // too.
    const auto answer = std::find_if(run.out.rbegin(), run.out.rend(), [](const std::string& l) { return l.rfind("= ", 0) == 0; });
    // Without this the dereference below would read past the end when the script's get printed
    // nothing.
    ASSERT_NE(answer, run.out.rend());
    // The answer line is "= " followed by the value, so "Listed As Busy" is compared as "= Listed
    // As Busy".
    EXPECT_EQ(*answer, "= " + shown);
}

// Each row isolates one handler's behaviour when a call to EchoLink fails. None of them asks for a
// displayed value, so only the event slice and the absence of an internal error are checked.
TEST(EchoLinkOutage, EachHandlerFollowsItsOwnRuleAndNothingIsAnInternalError) {
    // Holds the WAV files that the rows' settings name by absolute path. It lives for the whole
    // test, while each row gets its own settings folder.
    TempFolder files;
    // The returned path is what goes into the bulletin settings, so the expected PLAY line can
    // quote it exactly.
    const std::string news = writeTestWav(files.file("news.wav"), 90);
    // The row using this starts at 11:59:50 and expects the bulletin's start chain at
    // 12:00:15.024, so these keys put its slot at 12:00.
    const std::string newsSettings = "THUR3=1\nHOUR3=12\nMINS3=00\nText4x=" + news + "\nCHECK1=1\nWARNCHECK=0\n";
    // MVSMALL_TEST_DATA is a build-time path to the test data, so the weather report reads a fixed
    // CSV rather than anything live.
    const std::string weather = std::string("WHEREISFILE=") + MVSMALL_TEST_DATA + "/weather/data.csv\n";
    // The same 12:00 slot as the news bulletin, but with no file of its own; the row using it
    // watches its busy and disconnect-all steps rather than a PLAY.
    const std::string weatherBulletin = "THUR3=1\nHOUR3=12\nMINS3=00\nOPTION4=False\nOPTION5=True\nCHECK1=1\nWARNCHECK=0\n";
    // The rows send "dtmf 21" or click the test button and then expect a CONNECT to the station
    // named here, about a second later for the DTMF path.
    const SettingsFile timed{"dtmfctrl.ini", "TEXT1X=W5TTT\nTEXT2X=21\nDELAYPERIOD=2\nCHECK12=1\n"};
    // Shared by rows whose connects would otherwise add notice output around the events being
    // compared.
    const SettingsFile noNotices{"identabc.ini", "CONDISC=0\n"};
    // A shorter file for the weather second-file rows, whose expected KEY off comes well before
    // the 90 s news file would end.
    const std::string shortNews = writeTestWav(files.file("short.wav"), 10);
    // Layered over the weather settings, so the bulletin plays this second file and the report's
    // announcement after it.
    const std::string weatherSecondFile = "Text7x=" + shortNews + "\nPLAY2ND=1\nOPTION11=True\nCHECK1=1\n";
    // Each row's expected stamps assume its own start time and script waits; moving a wait shifts
    // every stamp after it in that row.
    const Row rows[] = {
        {"a bulletin whose weather 2nd File falls due while EchoLink does not answer gives the report up "
         "three seconds later and ends with its announcement, not waiting for EchoLink",
         {{"newsabc.ini", weatherSecondFile.c_str()}, {"abcweather.ini", weather.c_str()}},
         "click Form24.Command13\nwait 8\nunreachable on\nwait 60\nunreachable off\nwait 30\n",
         "10:00:00",
         {"PLAY", "KEY", "BUSY", "LOG"},
         "10:00:08",
         {"10:00:08.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
          "10:00:13.312 LOG \"News player, bulletin end: busy listing cleared once EchoLink answers " + kNotAnswering + "\"",
          "10:00:13.612 PLAY \"CONFIG/Text_To_Wav.wav\" vol=0", "10:01:08.304 KEY off", "10:01:08.512 BUSY off"}},
        {"the same bulletin whose EchoLink answers again within those three seconds speaks the report, "
         "and ends after it",
         {{"newsabc.ini", weatherSecondFile.c_str()}, {"abcweather.ini", weather.c_str()}},
         "click Form24.Command13\nwait 8\nunreachable on\nwait 3.5\nunreachable off\nwait 60\n",
         "10:00:00",
         {"PLAY", "KEY", "BUSY", "LOG"},
         "10:00:08",
         {"10:00:08.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
          "10:00:12.108 PLAY \"CONFIG/Text_To_Wav.wav\" vol=0", "10:00:32.160 BUSY off",
          "10:00:32.460 PLAY \"CONFIG/Text_To_Wav.wav\" vol=0", "10:00:35.232 KEY off"}},
        {"a bulletin due while EchoLink does not answer plays, its start's busy and disconnect steps skipped and logged, "
         "its on-air listing owed until its end",
         {{"newsabc.ini", newsSettings.c_str()}},
         "wait 20\nunreachable on\nwait 30\nunreachable off\nwait 120\n",
         "11:59:50",
         {"PLAY", "KEY", "BUSY", "DISCONNECT-ALL", "LOG"},
         "12:00:10",
         {"12:00:10.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
          "12:00:15.024 LOG \"News player, bulletin start: busy listing " + kNotAnswering + "\"",
          "12:00:15.024 LOG \"News player, bulletin start: everybody dropped " + kNotAnswering + "\"",
          "12:00:15.324 PLAY \"" + news + "\" vol=0",
          "12:00:15.324 LOG \"News player, bulletin on the air: busy listing once EchoLink answers " + kNotAnswering + "\"",
          "12:00:40.016 KEY on", "12:00:40.512 BUSY on", "12:01:45.328 KEY off", "12:01:45.328 BUSY off",
          "12:01:45.328 KEY on", "12:01:45.628 PLAY \"CONFIG/Text_To_Wav.wav\" vol=0", "12:01:47.680 KEY off"}},
        {"a weather bulletin whose busy test cannot be read logs its failed start once and goes out when "
         "EchoLink answers again inside its start window",
         {{"newsabc.ini", weatherBulletin.c_str()}, {"abcweather.ini", weather.c_str()}},
         "wait 24\nunreachable on\nwait 3.5\nunreachable off\nwait 60\n",
         "11:59:50",
         {"BUSY", "DISCONNECT-ALL", "KEY", "LOG"},
         "12:00:14",
         {"12:00:14.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
          "12:00:15.024 LOG \"News schedule, Audio File 1: the start failed: EchoLink is not answering \"",
          "12:00:18.016 BUSY on", "12:00:18.016 DISCONNECT-ALL", "12:00:18.016 KEY on", "12:00:38.368 BUSY off",
          "12:00:40.896 KEY off"}},
        {"the alternate control line whose lowering EchoLink did not take at the end of its run-on is "
         "lowered once EchoLink answers",
         {},
         "dtmf ###1\nwait 1\nsignal on\nwait 5\nsignal off\nwait 58\nfail DTRLine\nwait 5\nfail DTRLine off\nwait 5\n",
         "13:50:00",
         {"DTR", "LOG"},
         "13:51:00",
         {"13:51:05.200 LOG \"Form3 control line lowering " + kNotAnswering + "\"", "13:51:09.104 DTR off"}},
        {"beacon set 2's information beacon goes out and its DTMF string that EchoLink did not take is "
         "logged, not lost unseen nor an internal error",
         {{"identabc.ini", "Option3=False\nOption4=True\n"}, {"beaconabc2.ini", "INFOHALF=1\n"},
          {"senddtmf.ini", "CHECK6=1\nTEXT11=1234\n"}},
         "fail SendDTMF\nwait 15\n",
         "08:30:10",
         {"PLAY", "DTMF-OUT", "LOG"},
         "08:30:10",
         {"08:30:20.316 PLAY \"CONFIG/Text_To_Wav.wav\" vol=0",
          "08:30:20.316 LOG \"Form110 DTMF string after the beacon " + kNotAnswering + "\""}},
        {"the idents window's time announcement whose key EchoLink did not take ends the tick with a line, "
         "and set 2's information beacon whose DTMF string it did not take is logged by its window",
         {{"identabc.ini", "ONHOUR=1\nINFOHOURLY=1\nOption3=False\nOption4=True\n"},
          {"senddtmf.ini", "CHECK6=1\nTEXT11=1234\n"}},
         "fail KeyTransmitter\nwait 10\nfail KeyTransmitter off\nfail SendDTMF\nwait 15\nfail SendDTMF off\nwait 5\n",
         "08:59:55",
         {"PLAY", "DTMF-OUT", "LOG"},
         "08:59:55",
         {"09:00:00.024 LOG \"Form3 announcements " + kNotAnswering + "\"",
          "09:00:15.316 PLAY \"CONFIG/Text_To_Wav.wav\" vol=0",
          "09:00:15.316 LOG \"Form110 DTMF string after the beacon " + kNotAnswering + "\""}},
        {"a scheduled CW ident EchoLink did not take is logged and held, and goes out in the same tick once it "
         "answers",
         {{"identabc.ini", "STOPCLOCK7=1\nBEACONPERIOD7=1\nCWCALLSIGN=N0CW\nCONDISC=0\n"}},
         "fail SendCWText 1\nwait 70\n",
         "10:00:00",
         {"CW", "LOG"},
         "10:00:00",
         {"10:01:00.000 LOG \"Form3 CW ident " + kNotAnswering + "\"", "10:01:00.000 CW \"N0CW\""}},
        {"the operator's timed connection whose connect EchoLink did not take is logged, not lost unseen",
         {{"dtmfctrl.ini", "TEXT1X=W1TC\nCHECK10=0\n"}},
         "fail Connect 1\nclick Form4.Command23\nwait 3\n",
         "10:00:00",
         {"CONNECT", "LOG"},
         "10:00:00",
         {"10:00:00.000 LOG \"Form4 Command23 (Command6) " + kNotAnswering + "\""}},
        {"a kerchunk whose carrier cannot be read at the kerchunk check earns no courtesy",
         {{"mvcourtesy.ini", "OPTION1=True\nOPTION2=False\n"}},
         "wait 1\ncarrier on\nwait 1\ncarrier off\nwait 1\nunreachable on\nwait 5\nunreachable off\nwait 5\n",
         "13:50:00",
         {"CW", "KEY", "PLAY"},
         "13:50:00",
         {}},
        {"duplex keying that fails every 100 ms says so once",
         {{"identabc.ini", "CHECK5=1\n"}},
         "wait 1\nunreachable on\nwait 5\nunreachable off\nwait 2\n",
         "13:50:00",
         {"LOG", "RTS", "DTR"},
         "13:50:00",
         {"13:50:01.104 LOG \"Form3 duplex keying " + kNotAnswering + "\"",
          "13:50:01.504 LOG \"Form4 busy display " + kNotAnswering + "\""}},
        {"a timed connection's busy listing that EchoLink did not take is made once it answers",
         {noNotices, timed},
         "dtmf 21\nwait 1.5\nunreachable on\nwait 1\nunreachable off\nwait 10\n",
         "10:20:05",
         {"CONNECT", "BUSY", "LOG"},
         "10:20:05",
         {"10:20:06.008 CONNECT W5TTT", "10:20:07.000 LOG \"Form4 busy display " + kNotAnswering + "\"",
          "10:20:07.000 LOG \"Form4 timed connection: busy listing " + kNotAnswering + "\"",
          "10:20:08.008 BUSY on"}},
        {"the same started by the operator's test button",
         {noNotices, timed},
         "click Form4.Command23\nwait 0.5\nunreachable on\nwait 2\nunreachable off\nwait 10\n",
         "10:20:05",
         {"CONNECT", "BUSY", "LOG"},
         "10:20:05",
         {"10:20:05.000 CONNECT W5TTT", "10:20:06.008 LOG \"Form4 busy display " + kNotAnswering + "\"",
          "10:20:07.000 LOG \"Form4 timed connection: busy listing " + kNotAnswering + "\"",
          "10:20:08.008 BUSY on"}},
    };
    // No answer is passed, so these rows check only events and the absence of an internal error.
    for (const Row& row : rows) expectRow(row);
}

// What a chain owes EchoLink at its end (a daily disconnect or connect, a bulletin's or a timed
// connection's end) is made once EchoLink answers, the failure logged; a retry makes only the
// call that failed, and a busy listing still to come from a chain's start is never made after its
// end; a file that ends meanwhile leaves a listing it did not make. Each row ends asking what the
// node is listed as.
TEST(EchoLinkOutage, WhatAChainOwesEchoLinkIsMadeOnceItAnswers) {
    // Shared by every row; each row still writes its own settings into its own folder.
    TempFolder files;
    // Ten units long, so the bulletin rows starting at 12:00:15 see its end at about 12:00:25,
    // where the outage is placed.
    const std::string news = writeTestWav(files.file("news.wav"), 10);
    // Its end falls on a tick of the player's break timer, as a late tick after blocking speech does.
    const std::string wholeSeconds = writeTestWav(files.file("two.wav"), 2);
    // The expected stamps show the first Hour/Mins pair acting at 10:01:15.024 and the second at
    // 10:02:15.024, so rows start at 10:01 or 10:02 and wait past those moments.
    const SettingsFile daily{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK7=1\nCHECK5=1\nHour00=10\nMins00=02\nCHECK6=1\n"
                                             "CONNECT1=W9DC\nCHECK9=1\n"};
    // Shared by rows whose connects would otherwise add notice output around the events being
    // compared.
    const SettingsFile noNotices{"identabc.ini", "CONDISC=0\n"};
    // DTMF 11 starts the timed connection and 12 stops it, as the rows' scripts and their CONNECT
    // and DISCONNECT lines show.
    const SettingsFile timed{"dtmfctrl.ini", "TEXT1X=W1TC\nTEXT2X=11\nTEXT3X=12\nCHECK12=1\nDELAYPERIOD=1\n"};
    // The same 12:00 slot as in the first test, pointing at the ten-unit file above.
    const std::string bulletin = "THUR3=1\nHOUR3=12\nMINS3=00\nText4x=" + news + "\nCHECK1=1\nWARNCHECK=0\n";
    // Puts a station on the node before the chain runs, so a daily disconnect has someone to drop
    // and the count answered later is meaningful.
    const std::string connected = "connect W1ABC John 1.2.3.4\n";
    // Membership is all linesOf uses, so the order here does not matter; DISCONNECT and
    // DISCONNECT-ALL are both listed because matching is on the whole word.
    const std::vector<std::string> calls = {"BUSY", "DISCONNECT-ALL", "CONNECT", "DISCONNECT", "LOG"};
    // Each pair carries the expected answer to the script's last get, which is how a row proves
    // the node ended in the right listing or connection count.
    const std::pair<Row, std::string> rows[] = {
        {{"the daily disconnect whose busy listing EchoLink did not take disconnects and lists the node "
          "within its second",
          {daily, noNotices},
          connected + "wait until 10:01:15.009\nfail Busy 1\nwait until 10:01:40\nget Form4.Label45\n",
          "10:01:00",
          calls,
          "10:01:10",
          {"10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"",
           "10:01:15.024 DISCONNECT-ALL",
           "10:01:15.504 BUSY on"}},
         "Listed As Busy"},
        {{"the same when its disconnect is the call that fails",
          {daily, noNotices},
          connected + "wait until 10:01:15.009\nfail DisconnectAllStations 1\nwait until 10:01:40\nget Form4.Label45\n",
          "10:01:00",
          calls,
          "10:01:10",
          {"10:01:15.024 BUSY on",
           "10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"",
           "10:01:15.504 DISCONNECT-ALL"}},
         "Listed As Busy"},
        {{"a file playing across the daily disconnect leaves its busy listing when it ends",
          {daily, noNotices},
          connected + "wait until 10:01:14\nset Form1.txtFile " + wholeSeconds +
              "\nclick Form1.Command3\nwait until 10:01:40\nget Form4.Label45\n",
          "10:01:00",
          calls,
          "10:01:10",
          {"10:01:15.024 BUSY on", "10:01:15.024 DISCONNECT-ALL"}},
         "Listed As Busy"},
        {{"the daily connect that EchoLink did not take connects within its second",
          {daily, noNotices},
          "wait until 10:02:15.009\nfail Connect 1\nwait until 10:02:40\nget Form4.Label45\n",
          "10:02:00",
          calls,
          "10:02:10",
          {"10:02:15.024 LOG \"Form4 daily connect " + kNotAnswering + "\"",
           "10:02:15.504 CONNECT W9DC"}},
         "Listed Not Busy"},
        {{"the daily connect's listing as available that EchoLink did not take is made within its second",
          {daily, noNotices},
          connected + "wait until 10:02:15.009\nfail Busy 1\nwait until 10:02:40\nget Form4.Label45\n",
          "10:01:00",
          calls,
          "10:02:10",
          {"10:02:15.024 CONNECT W9DC",
           "10:02:15.024 LOG \"Form4 daily connect " + kNotAnswering + "\"",
           "10:02:15.504 BUSY off"}},
         "Listed Not Busy"},
        {{"the daily disconnect made once EchoLink answers after a long silence",
          {daily, noNotices},
          connected + "wait until 10:01:10\nunreachable on\nwait until 10:01:30\nunreachable off\nwait 5\n"
                      "get Form4.Label45\n",
          "10:01:00",
          calls,
          "10:01:10",
          {"10:01:10.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"",
           "10:01:30.512 BUSY on",
           "10:01:30.512 DISCONNECT-ALL"}},
         "Listed As Busy"},
        {{"a bulletin's end whose busy clearing EchoLink did not take clears it once EchoLink answers, logged",
          {{"newsabc.ini", bulletin.c_str()}},
          "wait until 12:00:25.0\nunreachable on\nwait until 12:00:26.2\nunreachable off\nwait 120\n"
          "get Form4.Label43\n",
          "12:00:10",
          calls,
          "12:00:20",
          {"12:00:25.328 LOG \"News player, bulletin end: busy listing cleared once EchoLink answers " + kNotAnswering + "\"",
           "12:00:25.628 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:00:26.512 BUSY off"}},
         "Listed Not Busy"},
        {{"the same with only the busy write failing",
          {{"newsabc.ini", bulletin.c_str()}},
          "wait until 12:00:25.0\nfail Busy\nwait until 12:00:30\nfail Busy off\nwait 5\nget Form4.Label43\n",
          "12:00:10",
          calls,
          "12:00:20",
          {"12:00:25.328 LOG \"News player, bulletin end: busy listing cleared once EchoLink answers " + kNotAnswering + "\"",
           "12:00:25.628 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:00:30.512 BUSY off"}},
         "Listed Not Busy"},
        {{"a timed connection's end whose busy clearing fails repeats only that, and the listing still "
          "to come from its start is not made after the end",
          {timed, noNotices},
          "wait until 10:00:05\ndtmf 11\nwait until 10:00:06.9\nfail Busy\nwait until 10:01:31\nfail Busy off\n"
          "wait until 10:03:00\nget Form4.Label45\n",
          "10:00:00",
          calls,
          "10:00:00",
          {"10:00:06.000 CONNECT W1TC",
           "10:00:07.008 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "10:00:07.008 LOG \"Form4 timed connection: busy listing " + kNotAnswering + "\"",
           "10:01:06.016 DISCONNECT-ALL",
           "10:01:06.016 LOG \"Form4 timed connection end: tried again each second until EchoLink answers " + kNotAnswering + "\""}},
         "Listed Not Busy"},
        {{"a timed connection's stop command whose busy clearing fails clears it once EchoLink answers, logged",
          {timed, noNotices},
          "wait until 10:00:05\ndtmf 11\nwait until 10:00:20\nfail Busy 1\ndtmf 12\nwait until 10:00:40\n"
          "get Form4.Label45\n",
          "10:00:00",
          calls,
          "10:00:00",
          {"10:00:06.000 CONNECT W1TC",
           "10:00:07.008 BUSY on",
           "10:00:20.000 DISCONNECT W1TC",
           "10:00:20.000 LOG \"Form4 timed connection stop: tried again each second until EchoLink answers " + kNotAnswering + "\"",
           "10:00:20.512 BUSY off"}},
         "Listed Not Busy"},
        {{"the stop-player code heard while EchoLink does not answer clears the busy listing once it "
          "answers, logged, not at some later file's end",
          {{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK7=1\nSTOPPLAYER=11\n"}, noNotices},
          "wait until 10:01:20\nunreachable on\nwait until 10:01:25\ndtmf 11\nwait until 10:01:40\n"
          "unreachable off\nwait 5\nget Form4.Label45\n",
          "10:01:00",
          calls,
          "10:01:10",
          {"10:01:15.024 BUSY on",
           "10:01:20.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "10:01:25.000 LOG \"Form4 stop-player code: busy listing cleared once EchoLink answers " + kNotAnswering + "\"",
           "10:01:40.512 BUSY off"}},
         "Listed Not Busy"},
    };
    // Each row passes its answer, so expectRow also checks the final get.
    for (const auto& row : rows) expectRow(row.first, row.second);
}

// What the station sets on the node follows the latest decision about each value and station (an
// owed disconnect-all with somebody connected after it is made one station at a time, so it goes
// through as soon as EchoLink takes a single disconnect): a
// write EchoLink did not take is made again until a later chain, DTMF command or operator action
// decides otherwise about the same value or station (whether that one got through or not), or the
// sysop switches off the schedule whose start owed it; a connect of one station decides nothing
// about another; one chain's unanswered call never holds back another's in its own second. Each row ends asking what the node shows.
TEST(EchoLinkOutage, AnOwedCallNeverUndoesALaterDecision) {
    // Shared by every row; each row still writes its own settings into its own folder.
    TempFolder files;
    const std::string news = writeTestWav(files.file("news.wav"), 10);
    const SettingsFile noNotices{"identabc.ini", "CONDISC=0\n"};
    // "%d" is a placeholder for replaceAll, not a printf format. LISTASBUSYCHECK is on and CHECK1
    // off here, unlike the bulletin in the first test.
    const std::string bulletinAt = "THUR3=1\nHOUR3=12\nMINS3=0%d\nText4x=" + news + "\nLISTASBUSYCHECK=1\nCHECK1=0\nWARNCHECK=0\n";
    // Replacing "%d" with "2" turns "MINS3=0%d" into "MINS3=02", giving a bulletin two minutes
    // after the 12:00 one. The second bulletin is used where a later listing must win over an
    // earlier owed clearing.
    const std::string bulletin12 = replaceAll(bulletinAt, "%d", "0"), bulletin1202 = replaceAll(bulletinAt, "%d", "2");
    // The daily connect at 10:02 comes after the timed connection's end at about 10:01:06, so the
    // owed end must not drop the station it connects.
    const SettingsFile dailyConnectAfterTimed{"dtmfctrl.ini",
                                              "TEXT1X=W9TC\nDELAYPERIOD=1\nHour00=10\nMins00=02\nCHECK6=1\nCONNECT1=W9DC\n"};
    // Each row that uses this expects the timed connection's CONNECT at 10:00:06.000 and its end
    // about a minute later, since DELAYPERIOD is 1.
    const std::string timedStart = "wait until 10:00:05\ndtmf 7093\n";
    // The same words in a different order; only membership is used when filtering.
    const std::vector<std::string> calls = {"BUSY", "CONNECT", "DISCONNECT", "DISCONNECT-ALL", "LOG"};
    // The rows expect the net's start at 12:00:15.024 and its end a minute later at 12:01:15.024,
    // so outages are placed at 12:01:10 to straddle the end.
    const std::string net12 = "THUR=1\nHOUR=12\nMINS=00\nNETCALL1=W1ONE\nDISCMINS1=1\nCHECK3=1\nSHOWBUSY1=1\n";
    // Grouped by the rule each block proves; the numbered comments inside mark the groups.
    const std::pair<Row, std::string> rows[] = {
        // 1: an owed disconnect drops nobody connected after it
        {{"a timed connection's owed end drops its station, not the daily connect's made after it",
          {dailyConnectAfterTimed, noNotices},
          timedStart + "wait until 10:01:00\nfail DisconnectAllStations\nwait until 10:03:00\n"
                       "fail DisconnectAllStations off\nwait 30\nget Form4.HowManyConnected\n",
          "10:00:00", calls, "10:00:00",
          {"10:00:06.000 CONNECT W9TC",
           "10:01:06.016 LOG \"Form4 timed connection end: tried again each second until EchoLink answers " +
               kNotAnswering + "\"",
           "10:02:15.024 CONNECT W9DC", "10:02:15.504 DISCONNECT W9TC"}},
         "1"},
        {{"nor the station a listener connects by DTMF after the end",
          {{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nDTMF1=51\nCALL1=W5LL\n"}, noNotices},
          timedStart + "wait until 10:01:00\nfail DisconnectAllStations\nwait until 10:01:30\ndtmf 51\n"
                       "wait until 10:03:00\nfail DisconnectAllStations off\nwait 30\nget Form4.HowManyConnected\n",
          "10:00:00", calls, "10:00:00",
          {"10:00:06.000 CONNECT W9TC",
           "10:01:06.016 LOG \"Form4 timed connection end: tried again each second until EchoLink answers " +
               kNotAnswering + "\"",
           "10:01:30.000 CONNECT W5LL", "10:01:30.512 DISCONNECT W9TC"}},
         "1"},
        {{"an owed daily disconnect drops the station connected before it, not a timed connection started by DTMF "
          "after it",
          {{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=5\nHour0=10\nMins0=01\nCHECK5=1\n"}, noNotices},
          "connect W1ABC John 1.2.3.4\nwait until 10:01:10\nfail DisconnectAllStations\nwait until 10:01:30\n"
          "dtmf 7093\nwait until 10:03:00\nfail DisconnectAllStations off\nwait 30\nget Form4.HowManyConnected\n",
          "10:00:00", calls, "10:00:00",
          {"10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"", "10:01:31.008 CONNECT W9TC",
           "10:01:31.504 DISCONNECT W1ABC"}},
         "1"},
        // 2: a daily action the sysop switched off owes nothing
        {{"daily actions switched off and retimed during the outage are not made when EchoLink answers",
          {{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK7=1\nCHECK5=1\nHour00=10\nMins00=02\nCHECK6=1\nCONNECT1=W9DC\n"},
           noNotices},
          "connect W1ABC John 1.2.3.4\nwait until 10:01:10\nunreachable on\nwait until 10:05:00\nset Form4.Check5 0\n"
          "set Form4.Check7 0\nset Form4.Hour0 99\nset Form4.Check6 0\nwait until 10:20:00\nunreachable off\nwait 60\n"
          "get Form4.Label45\n",
          "10:00:00", calls, "10:00:00",
          {"10:01:10.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"",
           "10:02:15.024 LOG \"Form4 daily connect " + kNotAnswering + "\""}},
         "Listed Not Busy"},
        // 3: each chain's call in its own second
        {{"the daily connect is made in its second while the daily disconnect's disconnect-all is owed, "
          "and the station connected before it is still dropped once EchoLink answers",
          {{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK5=1\nHour00=10\nMins00=02\nCHECK6=1\nCONNECT1=W9DC\n"}, noNotices},
          "connect W1ABC John 1.2.3.4\nwait until 10:01:10\nfail DisconnectAllStations\nwait until 10:05:00\n"
          "fail DisconnectAllStations off\nwait 30\nget Form4.HowManyConnected\n",
          "10:00:00", calls, "10:00:00",
          {"10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"", "10:02:15.024 CONNECT W9DC",
           "10:02:15.504 DISCONNECT W1ABC"}},
         "1"},
        {{"the same while its busy listing is owed: the listing, still the latest, is made when EchoLink answers",
          {{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK7=1\nHour00=10\nMins00=02\nCHECK6=1\nCONNECT1=W9DC\n"}, noNotices},
          "wait until 10:01:10\nfail Busy\nwait until 10:05:00\nfail Busy off\nwait 30\nget Form4.Label45\n",
          "10:00:00", calls, "10:00:00",
          {"10:01:10.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"", "10:02:15.024 CONNECT W9DC",
           "10:05:00.512 BUSY on"}},
         "Listed As Busy"},
        {{"the same while its single disconnect is owed",
          {{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK8=1\nDISCONNECT1=W1ABC\nHour00=10\nMins00=02\nCHECK6=1\n"
                            "CONNECT1=W9DC\n"},
           noNotices},
          "connect W1ABC John 1.2.3.4\nwait until 10:01:10\nfail Disconnect\nwait until 10:05:00\nfail Disconnect off\n"
          "wait 30\nget Form4.HowManyConnected\n",
          "10:00:00", calls, "10:00:00",
          {"10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"", "10:02:15.024 CONNECT W9DC",
           "10:05:00.512 DISCONNECT W1ABC"}},
         "1"},
        // 4: an owed busy clearing never lands after a later listing
        {{"a bulletin's owed clearing gives way to the daily disconnect's later listing",
          {{"newsabc.ini", bulletin12.c_str()}, {"dtmfctrl.ini", "Hour0=12\nMins0=01\nCHECK7=1\n"}, noNotices},
          "wait until 12:00:24\nunreachable on\nwait until 12:01:30.2\nunreachable off\nwait 60\nget Form4.Label45\n",
          "11:59:50", calls, "12:00:10",
          {"12:00:15.024 BUSY on", "12:00:15.024 DISCONNECT-ALL",
           "12:00:24.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:00:25.328 LOG \"News player, bulletin end: busy listing cleared once EchoLink answers " + kNotAnswering +
               "\"",
           "12:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\""}},
         "Listed As Busy"},
        {{"the same with only the busy write failing",
          {{"newsabc.ini", bulletin12.c_str()}, {"dtmfctrl.ini", "Hour0=12\nMins0=01\nCHECK7=1\n"}, noNotices},
          "wait until 12:00:24\nfail Busy\nwait until 12:01:30.2\nfail Busy off\nwait 60\nget Form4.Label45\n",
          "11:59:50", calls, "12:00:10",
          {"12:00:15.024 BUSY on", "12:00:15.024 DISCONNECT-ALL",
           "12:00:24.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:00:25.328 LOG \"News player, bulletin end: busy listing cleared once EchoLink answers " + kNotAnswering +
               "\"",
           "12:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\""}},
         "Listed As Busy"},
        {{"a net's end whose disconnect is owed does not lift a later bulletin's listing",
          {{"dtmfctrl.ini", "THUR=1\nHOUR=12\nMINS=00\nNETCALL1=W1ONE\nDISCMINS1=1\nCHECK3=1\nSHOWBUSY1=1\n"},
           {"newsabc.ini", bulletin1202.c_str()}, noNotices},
          "wait until 12:01:10\nfail Disconnect\nwait until 12:02:20\nget Form4.Label45\n",
          "11:59:50", calls, "12:00:00",
          {"12:00:15.024 BUSY on", "12:00:15.024 CONNECT W1ONE", "12:01:15.024 BUSY off",
           "12:01:15.024 LOG \"Net Form4.1 (W1ONE) end: tried again each second until EchoLink answers " +
               kNotAnswering + "\"",
           "12:02:15.024 BUSY on", "12:02:15.024 DISCONNECT-ALL"}},
         "Listed As Busy"},
        {{"a timed connection's owed end does not clear the daily disconnect's later listing",
          {{"dtmfctrl.ini", "TEXT1X=W9TC\nDELAYPERIOD=1\nHour0=10\nMins0=01\nCHECK7=1\n"}, noNotices},
          timedStart + "wait until 10:01:00\nfail Busy\nfail DisconnectAllStations\nwait until 10:01:30.2\n"
                       "fail all off\nwait 30\nget Form4.Label45\n",
          "10:00:00", calls, "10:00:00",
          {"10:00:06.000 CONNECT W9TC", "10:01:00.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "10:01:06.016 LOG \"Form4 timed connection end: tried again each second until EchoLink answers " +
               kNotAnswering + "\"",
           "10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"", "10:01:30.512 DISCONNECT-ALL",
           "10:01:30.512 BUSY on"}},
         "Listed As Busy"},
        {{"nor does its DTMF stop command's",
          {{"dtmfctrl.ini", "TEXT1X=W9TC\nTEXT3X=7094\nDELAYPERIOD=5\nHour0=10\nMins0=01\nCHECK7=1\n"}, noNotices},
          timedStart + "wait until 10:01:00\nunreachable on\ndtmf 7094\nwait until 10:01:30.2\nunreachable off\n"
                       "wait 30\nget Form4.Label45\n",
          "10:00:00", calls, "10:00:00",
          {"10:00:06.000 CONNECT W9TC",
           "10:01:00.000 LOG \"Form4 timed connection stop: tried again each second until EchoLink answers " +
               kNotAnswering + "\"",
           "10:01:00.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\"", "10:01:30.512 DISCONNECT W9TC",
           "10:01:30.512 BUSY on"}},
         "Listed As Busy"},
        {{"the operator's \"List as Not Busy\" just after EchoLink answers takes the owed listing's place",
          {{"dtmfctrl.ini", "Hour0=10\nMins0=01\nCHECK7=1\n"}, noNotices},
          "wait until 10:01:10\nunreachable on\nwait until 10:01:30.2\nunreachable off\nwait 0.1\n"
          "click Form4.Command22\nwait 10\nget Form4.Label45\n",
          "10:01:00", calls, "10:01:00",
          {"10:01:10.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "10:01:15.024 LOG \"Form4 daily disconnect " + kNotAnswering + "\""}},
         "Listed Not Busy"},
        // what an end owes survives the sysop switching off or retiming the schedule that ended
        {{"a net switched off during the outage: its end's clearing and disconnect are still made",
          {{"dtmfctrl.ini", net12.c_str()}, noNotices},
          "wait until 12:01:10\nunreachable on\nwait until 12:02:00\nset Form4.Thur 0\nwait until 12:03:00\n"
          "unreachable off\nwait 30\nget Form4.Label45\n",
          "11:59:50", calls, "12:00:00",
          {"12:00:15.024 BUSY on", "12:00:15.024 CONNECT W1ONE",
           "12:01:10.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:01:15.024 LOG \"Net Form4.1 (W1ONE) end: tried again each second until EchoLink answers " +
               kNotAnswering + "\"",
           "12:03:00.512 BUSY off", "12:03:00.512 DISCONNECT W1ONE"}},
         "Listed Not Busy"},
        {{"a net retimed during the outage, in the second window's set",
          {{"netscheduler2.ini", net12.c_str()}, noNotices},
          "click Form4.Command25\nwait until 12:01:10\nunreachable on\nwait until 12:02:00\nset Form117.Mins 30\nwait until 12:03:00\n"
          "unreachable off\nwait 30\nget Form4.HowManyConnected\n",
          "11:59:50", calls, "12:00:00",
          {"12:00:15.024 BUSY on", "12:00:15.024 CONNECT W1ONE",
           "12:01:10.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:01:15.024 LOG \"Net Form117.1 (W1ONE) end: tried again each second until EchoLink answers " +
               kNotAnswering + "\"",
           "12:03:00.512 BUSY off", "12:03:00.512 DISCONNECT W1ONE"}},
         "0"},
        {{"the same when the sysop unticks its use box",
          {{"netscheduler2.ini", net12.c_str()}, noNotices},
          "click Form4.Command25\nwait until 12:01:10\nfail Disconnect\nfail Busy\nwait until 12:02:00\nset Form117.Check3 0\n"
          "wait until 12:03:00\nfail all off\nwait 30\nget Form4.HowManyConnected\n",
          "11:59:50", calls, "12:00:00",
          {"12:00:15.024 BUSY on", "12:00:15.024 CONNECT W1ONE",
           "12:01:10.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:01:15.024 LOG \"Net Form117.1 (W1ONE) end: tried again each second until EchoLink answers " +
               kNotAnswering + "\"",
           "12:03:00.512 BUSY off", "12:03:00.512 DISCONNECT W1ONE"}},
         "0"},
        {{"or changes its station",
          {{"dtmfctrl.ini", net12.c_str()}, noNotices},
          "wait until 12:01:10\nunreachable on\nwait until 12:02:00\nset Form4.NetCall1 W1TWO\nwait until 12:03:00\n"
          "unreachable off\nwait 30\nget Form4.HowManyConnected\n",
          "11:59:50", calls, "12:00:00",
          {"12:00:15.024 BUSY on", "12:00:15.024 CONNECT W1ONE",
           "12:01:10.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:01:15.024 LOG \"Net Form4.1 (W1ONE) end: tried again each second until EchoLink answers " +
               kNotAnswering + "\"",
           "12:03:00.512 BUSY off", "12:03:00.512 DISCONNECT W1ONE"}},
         "0"},
        {{"or unticks its Show Busy",
          {{"dtmfctrl.ini", net12.c_str()}, noNotices},
          "wait until 12:01:10\nunreachable on\nwait until 12:02:00\nset Form4.ShowBusy1 0\nwait until 12:03:00\n"
          "unreachable off\nwait 30\nget Form4.Label45\n",
          "11:59:50", calls, "12:00:00",
          {"12:00:15.024 BUSY on", "12:00:15.024 CONNECT W1ONE",
           "12:01:10.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:01:15.024 LOG \"Net Form4.1 (W1ONE) end: tried again each second until EchoLink answers " +
               kNotAnswering + "\"", "12:03:00.512 BUSY off", "12:03:00.512 DISCONNECT W1ONE"}},
         "Listed Not Busy"},
        {{"a bulletin's day unticked during the outage: its owed clearing is still made",
          {{"newsabc.ini", bulletin12.c_str()}, noNotices},
          "wait until 12:00:24\nunreachable on\nwait until 12:01:00\nset Form24.Thur3 0\nwait until 12:02:00\n"
          "unreachable off\nwait 30\nget Form4.Label45\n",
          "11:59:50", calls, "12:00:10",
          {"12:00:15.024 BUSY on", "12:00:15.024 DISCONNECT-ALL",
           "12:00:24.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:00:25.328 LOG \"News player, bulletin end: busy listing cleared once EchoLink answers " +
               kNotAnswering + "\"", "12:02:00.512 BUSY off"}},
         "Listed Not Busy"},
        {{"the same when its start time is changed",
          {{"newsabc.ini", bulletin12.c_str()}, noNotices},
          "wait until 12:00:24\nfail Busy\nwait until 12:01:00\nset Form24.Mins3 30\nwait until 12:02:00\n"
          "fail Busy off\nwait 30\nget Form4.Label45\n",
          "11:59:50", calls, "12:00:10",
          {"12:00:15.024 BUSY on", "12:00:15.024 DISCONNECT-ALL",
           "12:00:24.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:00:25.328 LOG \"News player, bulletin end: busy listing cleared once EchoLink answers " +
               kNotAnswering + "\"", "12:02:00.512 BUSY off"}},
         "Listed Not Busy"},
        {{"or Set The Node Busy is unticked",
          {{"newsabc.ini", bulletin12.c_str()}, noNotices},
          "wait until 12:00:24\nunreachable on\nwait until 12:01:00\nset Form24.ListAsBusyCheck 0\n"
          "wait until 12:02:00\nunreachable off\nwait 30\nget Form4.Label45\n",
          "11:59:50", calls, "12:00:10",
          {"12:00:15.024 BUSY on", "12:00:15.024 DISCONNECT-ALL",
           "12:00:24.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:00:25.328 LOG \"News player, bulletin end: busy listing cleared once EchoLink answers " +
               kNotAnswering + "\"", "12:02:00.512 BUSY off"}},
         "Listed Not Busy"},
        {{"another set's time changed leaves the bulletin's clearing owed",
          {{"newsabc.ini", bulletin12.c_str()}, noNotices},
          "wait until 12:00:24\nunreachable on\nwait until 12:01:00\nset Form24.Mins2 30\nwait until 12:02:00\n"
          "unreachable off\nwait 30\nget Form4.Label45\n",
          "11:59:50", calls, "12:00:10",
          {"12:00:15.024 BUSY on", "12:00:15.024 DISCONNECT-ALL",
           "12:00:24.512 LOG \"Form4 busy display " + kNotAnswering + "\"",
           "12:00:25.328 LOG \"News player, bulletin end: busy listing cleared once EchoLink answers " +
               kNotAnswering + "\"", "12:02:00.512 BUSY off"}},
         "Listed Not Busy"},
        // 5: a net's start whose connect EchoLink did not take says so
        {{"a net's start whose connect EchoLink did not take is logged",
          {{"dtmfctrl.ini", "THUR=1\nHOUR=12\nMINS=00\nNETCALL1=W1ONE\nDISCMINS1=1\nCHECK3=1\nSHOWBUSY1=1\n"}, noNotices},
          "fail Connect 1\nwait 30\nget Form4.Label45\n",
          "11:59:50", calls, "11:59:50",
          {"12:00:15.024 BUSY on", "12:00:15.024 LOG \"Net Form4.1 (W1ONE) start: connect " + kNotAnswering + "\""}},
         "Listed As Busy"},
        {{"nor one whose listen-only EchoLink did not take",
          {{"dtmfctrl.ini", "THUR=1\nHOUR=12\nMINS=00\nNETCALL1=W1ONE\nDISCMINS1=1\nCHECK3=1\nCHECK23=1\n"}, noNotices},
          "fail ListenOnly 1\nwait 30\nget Form4.HowManyConnected\n",
          "11:59:50", calls, "11:59:50",
          {"12:00:15.024 LOG \"Net Form4.1 (W1ONE) start: listen-only " + kNotAnswering + "\"",
           "12:00:15.024 CONNECT W1ONE"}},
         "1"},
        {{"nor one whose disconnect-all EchoLink did not take",
          {{"dtmfctrl.ini", "THUR=1\nHOUR=12\nMINS=00\nNETCALL1=W1ONE\nDISCMINS1=1\nCHECK3=1\nDISCONNECTALL1=1\n"},
           noNotices},
          "connect W1ABC John 1.2.3.4\nfail DisconnectAllStations 1\nwait 30\nget Form4.HowManyConnected\n",
          "11:59:50", calls, "11:59:50",
          {"12:00:15.024 LOG \"Net Form4.1 (W1ONE) start: everybody dropped " + kNotAnswering + "\"",
           "12:00:15.024 CONNECT W1ONE"}},
         "2"},
        {{"the idle disconnect's call-back EchoLink did not take is logged",
          {{"dtmfctrl.ini", "STOPCLOCK17=1\nBEACONPERIOD17=1\nTEXT5=W7HOM\nCHECK13=1\n"}, noNotices},
          "connect W1ABC John 1.2.3.4\nfail Connect 1\nwait 90\nget Form4.HowManyConnected\n",
          "10:00:00", calls, "10:00:00",
          {"10:01:00.016 DISCONNECT-ALL",
           "10:01:00.016 LOG \"Form4 idle disconnect: call back W7HOM " + kNotAnswering + "\""}},
         "0"},
        // Each run-out is an attempt of its own: one that fails a period after another failed is
        // logged too, not taken for the same failure repeating.
        {{"each idle disconnect EchoLink did not take is logged, however many periods apart",
          {{"dtmfctrl.ini", "STOPCLOCK17=1\nBEACONPERIOD17=1\nTEXT5=W7HOM\n"}, noNotices},
          "connect W1ABC John 1.2.3.4\nfail DisconnectAllStations 1\nwait 70\nfail DisconnectAllStations 1\nwait 60\n"
          "get Form4.HowManyConnected\n",
          "10:00:00", calls, "10:00:00",
          {"10:01:00.016 LOG \"Form4 idle disconnect " + kNotAnswering + "\"",
           "10:02:00.016 LOG \"Form4 idle disconnect " + kNotAnswering + "\""}},
         "1"},
    };
    // Each row is checked against its final answer as well as its events.
    for (const auto& row : rows) expectRow(row.first, row.second);
}

// Every failure of the operator's own action on a control takes one form: the window, the control
// and its caption.
TEST(EchoLinkOutage, TheStationButtonsFailureLinesNameTheControl) {
    // Every click runs with no wait between them, so all the failure lines carry the same stamp,
    // 10:00:00.000. The last button sees only one injected Connect failure after the outage is
    // off, so its line comes from that failure alone. The name in parentheses after some controls
    // is the one the line reports alongside the clicked control.
    const Row row{"station toggles, group buttons and the timed connection's buttons",
                  {{"dtmfctrl.ini", "CALL1=W1AA\nCALL7=W7AA\nCALL8=W8AA\nGROUPCALL1=W1GG\nGROUPCALL4=W4GG\nTEXT1X=W1TC\n"},
                   {"identabc.ini", "CONDISC=0\n"}},
                  "unreachable on\nclick Form4.Command7\nclick Form4.Command13\nclick Form4.Command15\n"
                  "click Form4.Command3\nclick Form4.Command4\nclick Form4.Command5\nclick Form4.Command6\n"
                  "click Form4.Command24\nunreachable off\nfail Connect 1\nclick Form4.Command23\nwait 2\n",
                  "10:00:00",
                  {"LOG"},
                  "10:00:00",
                  {"10:00:00.000 LOG \"Form4 Command7 " + kNotAnswering + "\"",
                   "10:00:00.000 LOG \"Form4 Command13 " + kNotAnswering + "\"",
                   "10:00:00.000 LOG \"Form4 Command15 " + kNotAnswering + "\"",
                   "10:00:00.000 LOG \"Form4 Command3 " + kNotAnswering + "\"",
                   "10:00:00.000 LOG \"Form4 Command4 " + kNotAnswering + "\"",
                   "10:00:00.000 LOG \"Form4 Command5 " + kNotAnswering + "\"",
                   "10:00:00.000 LOG \"Form4 Command6 " + kNotAnswering + "\"",
                   "10:00:00.000 LOG \"Form4 Command24 (Command6) " + kNotAnswering + "\"",
                   "10:00:00.000 LOG \"Form4 Command23 (Command6) " + kNotAnswering + "\""}};
    // No answer is checked; the row proves only the exact form of each failure line.
    expectRow(row);
}

// Joins the build's test-data path with a file in its weather folder, used for the report's data
// and warning files.
std::string weatherData(const std::string& name) { return std::string(MVSMALL_TEST_DATA) + "/weather/" + name; }

// Buttons whose handlers call EchoLink and may end on its failure. The line names the window,
// the button and its caption.
TEST(EchoLinkOutage, AnOperatorsButtonEndsWithALineNamingItNotAnInternalError) {
    // This test writes its settings straight into the folder instead of using Row, because it
    // checks presence of lines rather than an exact slice.
    TempFolder folder;
    // The config folder is made before the settings files below are written into it.
    std::filesystem::create_directories(folder.file("config"));
    const std::string news = writeTestWav(folder.file("news.wav"), 5);
    // The same file is named under four keys, so each news Play button has something to start
    // before its EchoLink call fails.
    folder.write("config/newsabc.ini", "[SETTINGS]\nText4x=" + news + "\nText5x=" + news + "\nText7x=" + news +
                                           "\nText8x=" + news + "\n");
    // Both the report data and the warning text are given, so the weather window's transmit
    // buttons reach their EchoLink calls.
    folder.write("config/abcweather.ini", "[SETTINGS]\nWHEREISFILE=" + weatherData("data.csv") +
                                              "\nWHEREISFILE3=" + weatherData("warning.txt") + "\n");
    folder.write("config/mvcourtesy.ini", "[SETTINGS]\nCHECK1=1\n");
    folder.write("config/identabc.ini", "[SETTINGS]\nCONNECTSTATION1=W2XX\n");
    // Each entry is exactly what the failure line should name: window, control, then the caption
    // in parentheses where the control has one. Spacing inside captions is kept as shown, double
    // spaces included.
    const std::vector<std::string> expected = {
        "Form24 Command1 (Play)", "Form24 Command4 (Stop)", "Form24 Command7 (Play)", "Form24 Command8 (Stop)",
        "Form24 Command13 (Play)", "Form24 Command14 (Stop)", "Form24 Command21 (Play)",
        "Form114 cmdParse (TX   Weather Conditions  Now)", "Form114 Command3 (TX Temp Now)",
        "Form114 Command8 (TX Long Warning Now)", "Form114 Command11 (TX Short)", "Form114 Command12 (TX Summery)",
        "Form3 SendCW (Send ID)", "Form3 Command2 (Test TTS)", "Form22 Command10 (Test)", "Form22 Command11 (Test)",
        "Form1 Command7", "Form1 Command8", "Form1 Command9 (Stop Player)", "Form4 Command18 (Listen Only  OFF)",
        "Form4 Command21 (List as Busy)", "Form4 Command22 (List as Not Busy)", "Form3 Connect1 (Con/Disc)",
        "Form123 Command3", "Messages Send", "Form116 Command1 (Send)", "Form126 Command3 (Send)"};
    // The outage starts before any click, so every handler meets it on its first call.
    std::string input = "unreachable on\n";
    // The caption is dropped and the space becomes a dot, so "Form24 Command1 (Play)" gives "click
    // Form24.Command1" and "Messages Send" gives "click Messages.Send". "Form1 Command7" has no "
    // (", so find gives npos and the whole entry is kept.
    for (const std::string& button : expected) input += "click " + replaceAll(button.substr(0, button.find(" (")), " ", ".") + "\n";
    // The wait after the clicks lets queued handlers reach their calls while EchoLink is still
    // down; the final wait lets the program settle after it answers again.
    const auto run = runHeadless(folder, input + "wait 3\nunreachable off\nwait 2\n", "--virtual-time \"2026-12-10 13:50:00\"");
    // A non-zero exit stops the test here, since the line checks below would only repeat that
    // failure.
    ASSERT_EQ(run.exitCode, 0);
    // Anything on standard error fails the test, not only an internal error in the transcript.
    EXPECT_EQ(run.err, "");
    // The message names the button whose line is missing, since a single loop covers them all.
    for (const std::string& button : expected) EXPECT_TRUE(hasLine(run.out, "LOG \"" + button + " " + kNotAnswering + "\"")) << button;
    // Also checked across the whole transcript, since a button might log its line and still raise
    // an internal error elsewhere.
    EXPECT_FALSE(hasLine(run.out, "Internal error"));
}

#ifdef MVSMALL_GUI_BUILT
// The operator's own mouse click on the real window goes the same way.
TEST(EchoLinkOutage, AButtonPressedInTheWindowEndsWithTheSameLine) {
    // Built only when the window front end is, so the real click path can be checked on a headless
    // display.
    VirtualDisplay display;
    // Without the display, nothing after this can run.
    ASSERT_TRUE(display.ok()) << "Xvfb did not start";
    TempFolder folder;
    // The same window, control and caption form as the console-driven test, so both paths must
    // produce identical text.
    const std::string line = "Form24 Command4 (Stop) " + kNotAnswering;
    // Steps separated by "; ": open the window, press the panel's EchoLink failure control, press
    // the Stop button, expect the failure panel showing the same line, then close.
    const GuiRun run = runGui(folder, display,
                              "press Form5.Command8; press-panel EchoLink not answering; press Form24.Command4; "
                              "expect-panel " + line + "; close Form5");
    // Standard error is shown on failure to explain a bad exit.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The on-screen line must also reach the transcript as a LOG entry, quoted exactly.
    EXPECT_TRUE(hasLine(run.out, "LOG \"" + line + "\""));
    // A mouse click must end the same way as a console click, with a plain line and no internal
    // error.
    EXPECT_FALSE(hasLine(run.out, "Internal error"));
}
#endif

}  // namespace
