/*
 * Wraps the audio, speech, dialog and shell services in decorators that pass each call on to the
 * wrapped service. Along the way they write some events into a Transcript as lines starting PLAY,
 * STOP, SPEAK, WAV, MSGBOX or RESTART. recordToTranscript swaps the wrappers into Services in
 * place. Players made by the wrapped audio service are wrapped too, so playback started later is
 * also recorded. Every wrapper holds the Transcript by reference, so it must outlive the services.
 */
#include "app/recording_services.h"

#include "core/text.h"

namespace {
// Records changes in running state seen across a call, not the calls themselves.
class RecordingPlayer final : public AudioPlayer {
public:
    RecordingPlayer(std::unique_ptr<AudioPlayer> inner, Transcript& t) : inner_(std::move(inner)), t_(t) {}
    void render(const std::string& path) override { inner_->render(path); }
    const std::string& file() const override { return inner_->file(); }
    // PLAY is written only when this call took the player from stopped to running. A player that
    // was already running, or that did not start, adds nothing. The line gives the file and the
    // volume as read after the start.
    void run() override {
        const bool was = inner_->running();
        inner_->run();
        if (!was && inner_->running())
            t_.record("PLAY " + quoted(inner_->file()) + " vol=" + std::to_string(inner_->volume()));
    }
    // STOP is written only when the player was running before the call.
    void stop() override {
        const bool was = inner_->running();
        inner_->stop();
        if (was) t_.record("STOP");
    }
    // Abandoning is recorded as STOP, under the same rule as stop.
    void abandon() override {
        const bool was = inner_->running();
        inner_->abandon();
        if (was) t_.record("STOP");
    }
    bool running() const override { return inner_->running(); }
    std::string failure() const override { return inner_->failure(); }
    double position() const override { return inner_->position(); }
    void setPosition(double s) override { inner_->setPosition(s); }
    double duration() const override { return inner_->duration(); }
    double rate() const override { return inner_->rate(); }
    void setRate(double r) override { inner_->setRate(r); }
    long volume() const override { return inner_->volume(); }
    void setVolume(long v) override { inner_->setVolume(v); }
private:
    std::unique_ptr<AudioPlayer> inner_;
    Transcript& t_;
};

class RecordingAudio final : public AudioService {
public:
    RecordingAudio(std::unique_ptr<AudioService> inner, Transcript& t) : inner_(std::move(inner)), t_(t) {}
    std::unique_ptr<AudioPlayer> newPlayer() override {
        // Each new player shares this wrapper's transcript.
        return std::make_unique<RecordingPlayer>(inner_->newPlayer(), t_);
    }
private:
    std::unique_ptr<AudioService> inner_;
    Transcript& t_;
};

class RecordingSpeechService final : public SpeechService {
public:
    RecordingSpeechService(std::unique_ptr<SpeechService> inner, Transcript& t) : inner_(std::move(inner)), t_(t) {}
    std::vector<std::string> voices() override { return inner_->voices(); }
    void setVoice(const std::string& name) override { inner_->setVoice(name); }
    void setRate(int r) override { inner_->setRate(r); }
    void setVolume(int v) override { inner_->setVolume(v); }
    // The line is written before the text is handed on, so it comes before anything the speech
    // itself records.
    void speak(const std::string& text) override {
        t_.record("SPEAK " + quoted(text));
        inner_->speak(text);
    }
    // The WAV line is written only after speakToWav has returned normally.
    void speakToWav(const std::string& text, const std::string& path, const AudioFormat& format) override {
        inner_->speakToWav(text, path, format);
        t_.record("WAV " + quoted(path) + " " + quoted(text));
    }
private:
    std::unique_ptr<SpeechService> inner_;
    Transcript& t_;
};

class RecordingDialogs final : public DialogService {
public:
    RecordingDialogs(std::unique_ptr<DialogService> inner, Transcript& t) : inner_(std::move(inner)), t_(t) {}
    MsgAnswer messageBox(const std::string& title, const std::string& text, MsgButtons buttons,
                         MsgIcon icon) override {
        // The box is recorded before it is shown. The answer is not recorded, and openFile passes
        // through without a line.
        t_.record("MSGBOX " + quoted(title) + " " + quoted(text));
        return inner_->messageBox(title, text, buttons, icon);
    }
    std::optional<std::string> openFile(const std::string& title, const std::string& filter,
                                        const std::string& initialDir) override {
        return inner_->openFile(title, filter, initialDir);
    }
private:
    std::unique_ptr<DialogService> inner_;
    Transcript& t_;
};

class RecordingShellService final : public ShellService {
public:
    RecordingShellService(std::unique_ptr<ShellService> inner, Transcript& t) : inner_(std::move(inner)), t_(t) {}
    UrlOpening openUrl(const std::string& url) override { return inner_->openUrl(url); }
    UrlOpening openUrlAndWait(const std::string& url, const std::atomic<bool>& stopping) override {
        return inner_->openUrlAndWait(url, stopping);
    }
    bool restartComputer() override {
        // RESTART is written before the request is made, whatever its result.
        t_.record("RESTART");
        return inner_->restartComputer();
    }
    bool startProgram(const std::string& program, const std::vector<std::string>& args) override {
        return inner_->startProgram(program, args);
    }
private:
    std::unique_ptr<ShellService> inner_;
    Transcript& t_;
};
}  // namespace

// An empty member stays empty. Calling this twice wraps each service twice, so every event is then
// recorded twice.
void recordToTranscript(Services& s, Transcript& t) {
    if (s.audio) s.audio = std::make_unique<RecordingAudio>(std::move(s.audio), t);
    if (s.speech) s.speech = std::make_unique<RecordingSpeechService>(std::move(s.speech), t);
    if (s.dialogs) s.dialogs = std::make_unique<RecordingDialogs>(std::move(s.dialogs), t);
    if (s.shell) s.shell = std::make_unique<RecordingShellService>(std::move(s.shell), t);
}
