// A sound back end whose stream ends a little short of the length it reported must not leave
// the transmitter keyed.
#include <gtest/gtest.h>

#include "player_test_support.h"

namespace {
// Wraps the virtual player: at the end of the stream it stops 50 ms short of its length.
class ShortEndPlayer final : public AudioPlayer {
public:
    // Takes ownership of the wrapped player; every call except position() is passed straight
    // through, so duration() still reports the full length.
    explicit ShortEndPlayer(std::unique_ptr<AudioPlayer> inner) : inner_(std::move(inner)) {}
    void render(const std::string& path) override { inner_->render(path); }
    const std::string& file() const override { return inner_->file(); }
    void run() override { inner_->run(); }
    void stop() override { inner_->stop(); }
    void abandon() override { inner_->abandon(); }
    bool running() const override { return inner_->running(); }
    std::string failure() const override { return inner_->failure(); }
    // Clamps the position to 50 ms before the end. With a 2 s file, position() stops at 1.95 while
    // duration() stays 2, so the position never reaches the reported length.
    double position() const override { return std::min(inner_->position(), inner_->duration() - 0.05); }
    void setPosition(double s) override { inner_->setPosition(s); }
    double duration() const override { return inner_->duration(); }
    double rate() const override { return inner_->rate(); }
    void setRate(double r) override { inner_->setRate(r); }
    long volume() const override { return inner_->volume(); }
    void setVolume(long v) override { inner_->setVolume(v); }
private:
    std::unique_ptr<AudioPlayer> inner_;
};

class ShortEndAudio final : public AudioService {
public:
    explicit ShortEndAudio(Clock& clock) : inner(clock) {}
    // Wraps each player the app asks for, so every player in the test ends short.
    std::unique_ptr<AudioPlayer> newPlayer() override { return std::make_unique<ShortEndPlayer>(inner.newPlayer()); }
    // Public so the test can set file lengths on the virtual back end directly.
    VirtualAudioService inner;
};
}  // namespace

TEST(StreamEnd, AStreamEndingShortOfItsLengthStillReleasesTheTransmitter) {
    TempFolder config, data, home;
    auto clock = std::make_shared<VirtualClock>(*parseDateTime("2026-12-10 12:00:00"));
    AppOptions o;
    o.clock = clock;
    o.virtualStart = clock->now();
    o.folders = {config.path(), data.path(), home.path()};
    Services services;
    auto audio = std::make_unique<ShortEndAudio>(*clock);
    // Raw pointer taken before ownership moves into services; it stays valid while the app holds
    // the service.
    ShortEndAudio* backend = audio.get();
    services.audio = std::move(audio);
    services.speech = std::make_unique<RecordingSpeech>(*clock);
    services.dialogs = std::make_unique<ScriptedDialogs>();
    services.shell = std::make_unique<RecordingShell>();
    services.tray = std::make_unique<FakeTray>(true);
    services.transfer = std::make_unique<OfflineTransfer>();
    services.webText = std::make_unique<OfflineTransfer>();
    App app(std::move(o), std::move(services));

    data.write("tone.wav", "audio");
    // Gives the file a 2 s length; the wrapper then holds its position at 1.95 s.
    backend->inner.setLength(data.file("tone.wav"), 2);
    app.act([&] {
        Form1& p = app.form1();
        p.txtFile.setText(data.file("tone.wav"));
        p.TXFile();
    });
    app.act([&] { app.loop().runFor(2500); });
    EXPECT_TRUE(app.node().keyed());   // the stream stands still 50 ms short of its end
    // Another second must be enough for the player to release the transmitter, even though the
    // position never reaches the length.
    app.act([&] { app.loop().runFor(1000); });
    EXPECT_FALSE(app.node().keyed());
    // A caption of "0" is what the property test reads as no time left on the file.
    EXPECT_EQ(app.form1().Label1.caption(), "0");
    EXPECT_EQ(app.form1().Label2.caption(), app.form1().Label3.caption());
}
