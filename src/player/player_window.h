#pragma once
// Form1: the player and transmit engine. Every tool puts its audio on the air through this
// window, and this window alone owns EchoLink's transmitter key.
//
// Behaviour by concern:
//   playback_graph.cpp      loading a file into a new player, the sliders, the delay routines
//   transmit_path.cpp       TXFile, StopFile, KillFile and the PTT driver
//   progress_display.cpp    the progress labels and the end-of-file hook
//   ducking_and_breaks.cpp  volume ducking while an Internet station talks, transmission breaks
//   player_settings.cpp     creation, buttons, closing and MP3_PlayerABC.ini
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/form.h"
#include "core/settings_binding.h"
#include "core/text.h"
#include "core/who_asks.h"
#include "echolink/on_air.h"
#include "platform/audio.h"
#include "platform/speech.h"

class Form1 : public Form {
public:
    explicit Form1(FormHost& host);
    ~Form1() override;

    void load() override;
    void SaveData() override;
    void closeRequest() override;

    // ---- layout frames
    Frame fraProgress{*this, "fraProgress", "Player Progress"};
    Frame fraBreaks{*this, "fraBreaks",
                    "Allow Breaks In Transmission. For Radios With Built In Time Out  or  CW Idents"};
    Frame fraReduce{*this, "fraReduce", "Reduce Volume Playback"};
    Frame fraFormat{*this, "fraFormat", "Player Audio settings (TTW)"};
    Frame fraFile{*this, "fraFile", "Audio File 1   -  mp3  - mp2 -  wav - avi - mid"};
    Frame fraVolume{*this, "fraVolume", "Volume"};
    Frame fraSpeed{*this, "fraSpeed", "Speed"};

    // ---- progress panel
    Label lblTimeLeft{*this, "lblTimeLeft", "Time Left :", &fraProgress};
    TextBox Text1{*this, "Text1", "00:00:00", &fraProgress};   // time left, hh:mm:ss
    Label lblTimeUsed{*this, "lblTimeUsed", "Time Used :", &fraProgress};
    TextBox Text2{*this, "Text2", "00:00:00", &fraProgress};   // time used
    Label lblLength{*this, "lblLength", "Length :", &fraProgress};
    TextBox Text3{*this, "Text3", "00:00:00", &fraProgress};   // length
    Slider H1{*this, "H1", 0, kMaxPosition, 0, &fraProgress};  // position in whole seconds; drag to seek
    Label PTT2{*this, "PTT2", "STOP", &fraProgress};           // play state "PLAY" / "STOP"
    CommandButton Command9{*this, "Command9", "Stop Player", &fraProgress};
    Label lblNewsPlaying{*this, "lblNewsPlaying", "When News is Playing"};

    // ---- transmission breaks
    Label lblEvery{*this, "lblEvery", "Every", &fraBreaks};
    TextBox BeaconPeriod8{*this, "BeaconPeriod8", "5", &fraBreaks};   // minutes between breaks
    Label lblMinsFor{*this, "lblMinsFor", "Mins    For ", &fraBreaks};
    TextBox Text6{*this, "Text6", "100", &fraBreaks};                 // break length in timer ticks
    Label lblMilliseconds{*this, "lblMilliseconds", "Milliseconds", &fraBreaks};
    CheckBox StopClock8{*this, "StopClock8", "Use", 0, &fraBreaks};
    Label BeaconSeconds8{*this, "BeaconSeconds8", "10", &fraBreaks};  // seconds to the next break
    Label Label19{*this, "Label19", "100", &fraBreaks};               // ticks left in a running break
    Label lblSecMSec{*this, "lblSecMSec", "Sec       M/Sec", &fraBreaks};

    // ---- ducking
    CheckBox Check1{*this, "Check1", "Reduce Playback Volume When  IP Station Talking To Level", 1, &fraReduce};
    TextBox Text4{*this, "Text4", "-1500", &fraReduce};               // ducked level, 1/100 dB
    Label lbl0{*this, "lbl0", "0%", &fraReduce};
    Label lbl50{*this, "lbl50", "50%", &fraReduce};
    Label lbl100{*this, "lbl100", "100%", &fraReduce};

    // ---- audio format of the speech WAV file
    OptionButton Option1{*this, "Option1", "ttw", "8kHz 8Bit Mono", false, &fraFormat};
    OptionButton Option2{*this, "Option2", "ttw", "16kHz 16Bit Mono", true, &fraFormat};
    OptionButton Option3{*this, "Option3", "ttw", "22kHz 16Bit Mono", false, &fraFormat};
    OptionButton Option4{*this, "Option4", "ttw", "32kHz 16Bit Mono", false, &fraFormat};
    OptionButton Option5{*this, "Option5", "ttw", "48kHz 8Bit Mono", false, &fraFormat};
    OptionButton Option6{*this, "Option6", "ttw", "48kHz 16Bit Mono", false, &fraFormat};
    OptionButton Option7{*this, "Option7", "ttw", "16kHz 16Bit Stereo", false, &fraFormat};
    OptionButton Option8{*this, "Option8", "ttw", "11kHz 16Bit Mono", false, &fraFormat};
    OptionButton Option9{*this, "Option9", "ttw", "11kHz 16Bit Stereo", false, &fraFormat};
    // The sample format the idents window renders speech in; the platform default when no
    // option is chosen.
    AudioFormat SpeechWavFormat() const;

    CommandButton Command11{*this, "Command11", "Save Settings"};
    CommandButton Command10{*this, "Command10", "Hide"};

    // ---- shared state and test controls, outside the visible area
    TextBox txtFile{*this, "txtFile", "", &fraFile};      // transmit request: path
    TextBox TempVolSet{*this, "TempVolSet", "0"};          // transmit request: volume, 1/100 dB
    TextBox VolSet{*this, "VolSet", "0", &fraVolume};      // the player's own volume, kept equal to V1
    Slider V1{*this, "V1", -3000, 0, 0, &fraVolume};
    TextBox SpeedSet{*this, "SpeedSet", "100", &fraSpeed};
    Slider V2{*this, "V2", 10, 200, 100, &fraSpeed};       // speed in percent
    Label Label1{*this, "Label1", "0"};   // seconds left, painted from timeLeft()
    Label Label2{*this, "Label2", "0"};   // position in seconds, painted from shownPosition()
    Label Label3{*this, "Label3", "0"};   // length in seconds, painted from shownLength()
    Label PTT{*this, "PTT", "PTT OFF"};   // transmit state "PTT ON" / "PTT OFF"
    CheckBox AddDelay{*this, "AddDelay", "Add Delay", 1};
    CheckBox Check2{*this, "Check2", "DTMF to be TXed"};
    CommandButton Command1{*this, "Command1", "Load News"};
    CommandButton Command2{*this, "Command2", "Stop"};
    CommandButton Command3{*this, "Command3", "Play"};
    CommandButton Command4{*this, "Command4", "File"};
    CommandButton Command5{*this, "Command5", "Resume"};
    CommandButton Command6{*this, "Command6", "Start Timer"};
    CommandButton Command7{*this, "Command7", "Command7"};
    CommandButton Command8{*this, "Command8", "Command8"};
    CommandButton SaveIt{*this, "SaveIt", "Save"};

    // ---- public variables
    int TTSDelay = 0;    // counter of the speech delay inside TXFile
    int ferrin = 0;      // 1: one tail delay after the next file that ends
    int TempDelay = 0;   // 1 while a transmission break holds the transmitter off

    // ---- public methods
    // A transmission of txtFile. Only the sysop's request (`who`) is asked for a file when the path
    // is empty (a cancel puts nothing on the air) and told in a message box of a file that cannot
    // be played; any other request logs it and goes on.
    // `as` says what the file is on the air: a file, or a courtesy tone.
    void TXFile(WhoAsks who = WhoAsks::Unattended, AirHold as = AirHold::File);
    // Why a transmission is stopped: a stop that is asked for clears the busy listing; a file that
    // failed is no decision about the listing, so a listing the station's latest decision made stays.
    enum class StopCause { Asked, FileFailed };
    void StopFile(StopCause cause = StopCause::Asked);
    // A stop the operator or a DTMF code asks for means quiet: the file stops, and whatever
    // waited for the transmission's end is dropped (its next turn comes as usual).
    void StopOnRequest();
    // How many stops have been asked for; a turn held since before the count moved is dropped.
    std::uint64_t requestedStops() const { return requestedStops_; }
    // The station's own transmission is on the air: a file with time left, a break in one (a
    // break is not its end, and the PTT captions say "PTT OFF" during it), the key still down
    // after a file's last moment, or a news bulletin that its chain has not ended yet (the step
    // from its file to its 2nd File or end announcement is no end). Whatever waits for the
    // transmission's end asks here, and the send paths' own busy tests agree with it.
    bool transmissionOnAir() const;
    // The loaded file's seconds left as the progress display last counted them (Label1 shows
    // them): 0 once it has played out or none is started, nullopt when the count is no number.
    std::optional<double> timeLeft() const { return timeLeft_; }
    // No file with time left: the count is 0 or no number.
    bool noTimeLeft() const { return !timeLeft_ || *timeLeft_ == 0; }
    // Counts the loaded file's seconds left and paints them.
    void showTimeLeft(double seconds);
    // The loaded file's position and length in seconds as the progress display last showed them
    // (Label2 and Label3 paint them): both 0 with no file loaded or once one is stopped.
    double shownPosition() const { return position_; }
    double shownLength() const { return length_; }
    // A file is part-way through: its position differs from its length at the precision the
    // display shows them. A file that played out shows its length as its position, and a stopped
    // player shows 0 for both.
    bool fileUnderway() const { return underway_; }
    // Sets the position or the length and paints it. Inline: the progress display shows both every
    // 16 ms tick, and most ticks change neither.
    void showPosition(double seconds) {
        if (seconds != position_) {
            position_ = seconds;
            compareAsShown();
        }
        Label2.showNumber(seconds, numberText);
    }
    void showLength(double seconds) {
        if (seconds != length_) {
            length_ = seconds;
            compareAsShown();
        }
        Label3.showNumber(seconds, numberText);
    }
    void KillFile();
    void PlayFile();
    void LoadFile(bool ReLoad, WhoAsks who = WhoAsks::Unattended);
    void CleanUp();
    void RunPlayer();
    void StopPlayer();
    void Wait(long TimeToWait);
    void Sleep();
    void Sleep2();
    void Sleep3();

    // "hh:mm:ss" of a number of seconds, as the progress boxes show it.
    static std::string FormatHMS(double seconds);

    // The largest length in seconds the position slider can hold.
    static constexpr int kMaxPosition = 32767;
    // How long a player asked to run may stand still short of its end before it counts as ended.
    static constexpr int kStalledEndMs = 1000;
    // How long a running file's position may stand still before its output counts as hung (a
    // sound device that stopped taking data): it is then let go and the key released.
    static constexpr int kHungPlaybackMs = kOutputStallMs;
    bool hasGraph() const { return graph_ != nullptr; }
    // The playing player; throws PlatformError when none is loaded.
    AudioPlayer& graph();

    // ---- timers, in this order so the progress tick runs before the PTT driver in each round
    Timer Timer1{*this, "Timer1", 1, [this] { progressTick(); }};
    Timer Timer2{*this, "Timer2", 100, [this] { duckingTick(); }};
    Timer Timer3{*this, "Timer3", 1, [this] { pttDriverTick(); }};
    Timer Timer4{*this, "Timer4", 1, [this] { breakLengthTick(); }, false};
    Timer Timer5{*this, "Timer5", 1000, [this] { stopAfterLoadFailure(); }};
    Timer Timer6{*this, "Timer6", 1000, [this] { markDtmfToBeSent(); }, false};
    Timer Timer7{*this, "Timer7", 3000, [this] { secondPartStarted(); }, false};
    Timer Beacon8{*this, "Beacon8", 1000, [this] { breakTimerTick(); }};

private:
    // playback_graph.cpp
    // `file` failed to load for request number `load`; `who` made it.
    void loadFailed(const std::string& why, WhoAsks who, const std::string& file, std::uint64_t load);
    // Loads begun, counted: a load whose box the sysop answered after a later load took the
    // player has nothing left to clean, and its transmission does not go on.
    std::uint64_t loads_ = 0;
    // The operator's choice in the file dialog; empty when cancelled.
    std::string askForFile();
    void onVolumeChange();
    void onSpeedChange();
    void onPositionScroll();
    void wireGraphControls();
    std::string silentFile() const;
    // Run and stop through here, so the progress display knows whether playback was asked for.
    void runGraph();
    void stopGraph();
    double playedPosition();
    // Whether the running file's position has stood still for kHungPlaybackMs; logs it and lets
    // the player go the first time.
    bool outputStalled(double pos, double length);
    void letGoLogged(const std::string& why, double pos, double length);
    // Playback runs from here, now: what the hung-output watch measures from.
    void watchProgressFromHere();
    bool runRequested_ = false;
    bool hung_ = false;                  // the file's output let it go: it counts as played out
    bool startedSinceLoad_ = false;      // the loaded file has been run at least once
    std::int64_t progressSince_ = 0;     // tick count when the position last moved
    double progressAt_ = 0;              // seconds into the file it last moved to
    std::int64_t notRunningSince_ = -1;   // tick count; -1 while running or not asked to run
    std::unique_ptr<AudioPlayer> graph_;
    std::string LoadedFile;
    std::string dialogFileName_;   // carries the path through a load
    bool progressWriting_ = false; // the progress tick moves H1; that is no seek

    // transmit_path.cpp
    void pttDriverTick();
    std::uint64_t requestedStops_ = 0;
    void paintTransmitState(bool createWindows);
    // The PTT labels here and on the idents window, painted now from EchoLink's report.
    void showTransmitState();
    void paintPlayState();
    void tailDelayThenRelease(void (Form1::*delay)(), bool keyWasDown);
    void speechDelay();
    void waitForTheMorse();
    void releaseKey(bool keyWasDown);
    bool stationHoldsTheKey() const;
    void keyTransmitter();
    bool keyAsked_ = false;   // the player asked for the key and no release has got through since
    void endFileHolds();
    void stopAfterLoadFailure();
    void markDtmfToBeSent();
    void secondPartStarted();

    // progress_display.cpp
    std::optional<double> timeLeft_ = 0.0;
    double position_ = 0, length_ = 0;
    bool underway_ = false;
    void compareAsShown();
    void progressTick();
    void showProgress();
    void EndOfFileHook();

    // ducking_and_breaks.cpp
    void duckingTick();
    void breakTimerTick();
    bool listingHeldByAChain();
    void breakLengthTick();
    void resumeAfterBreak();
    void cancelBreak();
    void onBreakPeriodChange();
    void onBreakLengthChange();
    void onUseBreaksClick();
    void wireBreakControls();
    void paintPttText(bool on);

    // player_window.cpp, player_settings.cpp
    void wireButtons();
    void readSettings();
    void declareLayout();
    StoredPath storedTxtFile_;   // txtFile as stored and as shown, so SaveData keeps the stored form
};
