/*
 * Tests how SoundPlayer elements and standalone AudioPlayers start, change and end voices, by
 * reading what a RecordingAudioDevice recorded. The fixture generates two sound files, attaches
 * the resource cache and the mixer to a simulated stage, and adds players under the current
 * screen. Time moves through run(), which steps the stage and then the mixer, so a sound ends when
 * a test runs past its length. Players made through add_player() share finished_count.
 */
#include "engine/audio/sound_player.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_player.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/platform/null/recording_audio_device.hpp"
#include "sound_files.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::Element;
using engine::SoundPlayer;
using Kind = engine::RecordingAudioDevice::Record::Kind;

constexpr const char* CLICK = "assets/sounds/click.wav";  // 0.25 s
constexpr const char* THEME = "assets/music/theme.wav";   // 2 s

class SoundPlayerTest : public ::testing::Test {
protected:
    SoundPlayerTest() {
        files.wav(CLICK, 0.25);
        files.wav(THEME, 2.0);
        // The cache and the mixer are attached before there is a screen, so they are in place when
        // the first player enters the tree.
        stage.attach(nullptr, &resources, &resources, &mixer, nullptr);
        stage.set_screen(std::make_unique<Element>("Screen"));
        screen = stage.current_screen();
    }

    SoundPlayer* add_player(const char* stream, Element* owner = nullptr) {
        auto* player = (owner ? owner : screen)->emplace_child<SoundPlayer>("Player");
        // Set when the player is already in the tree, so the sound is looked up at once;
        // MissingStreamWarnsAndPlaysNothing relies on the warning coming from here.
        player->set_stream(stream);
        player->finished.connect([this] { ++finished_count; });
        return player;
    }

    // Frames as the runtime runs them: the stage, then the mixer.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole step: a product that comes out as 5.999 gives 6
        // instead of being cut to 5.
        const auto frames = static_cast<int>(seconds * engine::Stage::STEPS_PER_SECOND + 0.5);
        for (int i = 0; i < frames; ++i) {
            stage.frame(engine::Stage::STEP);
            mixer.update(engine::Stage::STEP);
        }
    }

    // The order of these members matters. The cache needs the folder and the device, and the mixer
    // needs the device; destruction runs backwards, so the stage and its players go before the
    // things they use.
    SoundFiles files;
    engine::RecordingAudioDevice device;
    engine::ResourceCache resources{files.dir(), nullptr, &device};
    engine::Mixer mixer{&device};
    engine::Stage stage{engine::Clock::Mode::simulated};
    Element* screen = nullptr;
    int finished_count = 0;
};

TEST_F(SoundPlayerTest, PlayingAgainRestartsTheOneVoice) {
    SoundPlayer* click = add_player(CLICK);
    click->play();
    run(0.1);
    click->play();
    ASSERT_EQ(device.records.size(), 3u);
    EXPECT_EQ(device.records[0].kind, Kind::play);
    EXPECT_EQ(device.records[1].kind, Kind::stop);
    EXPECT_EQ(device.records[1].voice, device.records[0].voice);
    EXPECT_EQ(device.records[2].kind, Kind::play);
    EXPECT_EQ(device.sounding_count("click.wav"), 1u);

    // From the beginning: the whole length again after the restart.
    run(0.2);
    // 0.1 s and 0.2 s together are past the 0.25 s length, so a voice that had merely carried on
    // would be over by now.
    EXPECT_TRUE(click->is_playing());
    run(0.1);
    EXPECT_FALSE(click->is_playing());
    // The voice cut off by the second play() does not count as finished.
    EXPECT_EQ(finished_count, 1);
}

TEST_F(SoundPlayerTest, LoopingGoesOnAndAShortSoundFinishesOnce) {
    SoundPlayer* theme = add_player(THEME);
    theme->set_looping(true);
    theme->set_bus("Music");
    theme->play();
    SoundPlayer* click = add_player(CLICK);
    int click_finished = 0;
    click->finished.connect([&] { ++click_finished; });
    click->play();

    run(5.0);
    EXPECT_TRUE(theme->is_playing());
    EXPECT_FALSE(click->is_playing());
    EXPECT_EQ(click_finished, 1);
    EXPECT_EQ(finished_count, 1);  // the click's only
    // Looping is left to the one voice: in 5 s the 2 s theme passes its end twice without a second
    // play on the device.
    EXPECT_EQ(device.play_count("theme.wav"), 1u);
}

TEST_F(SoundPlayerTest, StopEndsTheVoiceWithoutFinished) {
    SoundPlayer* click = add_player(CLICK);
    click->play();
    click->stop();
    EXPECT_FALSE(click->is_playing());
    // Four times the length of the click, so a late finished signal would have shown up.
    run(1.0);
    EXPECT_EQ(finished_count, 0);
    EXPECT_EQ(device.records.back().kind, Kind::stop);
}

TEST_F(SoundPlayerTest, LeavingTheTreeStopsTheVoice) {
    // Each way hands back what it took out of the tree, kept alive until the check.
    using Leave = std::unique_ptr<Element> (*)(engine::Stage&, Element & owner, SoundPlayer&);
    struct Case {
        const char* how;
        Leave leave;
    };
    const Case cases[] = {
        {"player removed",
         [](engine::Stage&, Element&, SoundPlayer& p) -> std::unique_ptr<Element> {
             p.remove_later();
             return nullptr;
         }},
        {"owner removed",
         [](engine::Stage&, Element& o, SoundPlayer&) -> std::unique_ptr<Element> {
             o.remove_later();
             return nullptr;
         }},
        {"screen changed",
         [](engine::Stage& s, Element&, SoundPlayer&) -> std::unique_ptr<Element> {
             s.set_screen(std::make_unique<Element>("Next"));
             return nullptr;
         }},
        {"taken out and kept",
         [](engine::Stage&, Element& o, SoundPlayer& p) { return o.take_child(&p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The "screen changed" case replaces the screen, so the pointer from the round before must
        // not be reused.
        screen = stage.current_screen();
        Element* owner = screen->emplace_child<Element>("Owner");
        SoundPlayer* flame = add_player(THEME, owner);
        flame->set_looping(true);
        flame->play();
        // In the last case this owns the player until the end of the round, so the voice has to
        // stop because the player left the tree, not because it was destroyed.
        const auto kept = c.leave(stage, *owner, *flame);
        // A frame gives remove_later() its chance to act. The theme loops, so silence after it
        // can't come from the sound running out.
        run(1.0 / 60.0);
        EXPECT_EQ(device.sounding_count(), 0u);
        EXPECT_EQ(device.records.back().kind, Kind::stop);
    }
}

TEST_F(SoundPlayerTest, MissingStreamWarnsAndPlaysNothing) {
    // Has to exist before add_player(), since setting the stream is what logs the warning.
    vk_test::LogCapture log;
    SoundPlayer* player = add_player("assets/sounds/nope.wav");
    EXPECT_TRUE(
        log.contains(spdlog::level::warn, "ResourceCache: missing sound assets/sounds/nope.wav"));
    EXPECT_FALSE(player->has_sound());
    player->play();
    EXPECT_FALSE(player->is_playing());
    EXPECT_TRUE(device.records.empty());
    run(0.5);
    EXPECT_EQ(finished_count, 0);
}

TEST_F(SoundPlayerTest, OutOfTheTreeSettingsWaitForEntering) {
    auto made = std::make_unique<SoundPlayer>("Theme");
    made->set_stream(THEME);
    made->set_looping(true);
    // A play() outside the tree is dropped, not kept for later: after entering, the player has its
    // sound and length but stays silent.
    made->play();
    EXPECT_FALSE(made->has_sound());
    EXPECT_FALSE(made->is_playing());
    SoundPlayer* quiet = screen->add_child(std::move(made));
    EXPECT_TRUE(quiet->has_sound());
    EXPECT_DOUBLE_EQ(quiet->length(), 2.0);
    EXPECT_FALSE(quiet->is_playing());

    auto autoplaying = std::make_unique<SoundPlayer>("Flame");
    autoplaying->set_stream(CLICK);
    // Autoplay, unlike an early play(), is a setting that survives until the player enters the
    // tree and starts it there.
    autoplaying->set_autoplay(true);
    SoundPlayer* flame = screen->add_child(std::move(autoplaying));
    EXPECT_TRUE(flame->is_playing());
    EXPECT_EQ(device.play_count("click.wav"), 1u);
    EXPECT_EQ(device.play_count("theme.wav"), 0u);
}

TEST_F(SoundPlayerTest, ChangesReachTheSoundingVoice) {
    SoundPlayer* theme = add_player(THEME);
    theme->set_looping(true);
    theme->play();
    const auto voice = device.records.back().voice;

    theme->set_volume_db(-20.0f);
    // -20 dB is a factor of 10^(-20/20) = 0.1.
    EXPECT_NEAR(device.gain_of(voice), 0.1f, 1e-5f);
    mixer.set_bus_volume_db("Music", -20.0f);
    theme->set_bus("Music");
    // Player and bus gains multiply: 0.1 * 0.1 = 0.01. The bus was turned down before the player
    // joined it, so the move itself must update the voice.
    EXPECT_NEAR(device.gain_of(voice), 0.01f, 1e-6f);

    const size_t records = device.records.size();
    // Setting the stream it already has must neither stop nor restart the voice, hence no new
    // record.
    theme->set_stream(THEME);
    EXPECT_TRUE(theme->is_playing());
    EXPECT_EQ(device.records.size(), records);

    theme->set_stream(CLICK);
    EXPECT_FALSE(theme->is_playing());
    EXPECT_EQ(device.sounding_count(), 0u);
    // Volume and bus belong to the player, not the stream, so the new voice starts at 0.01 as
    // well.
    theme->play();
    EXPECT_NEAR(device.gain_of(device.records.back().voice), 0.01f, 1e-6f);
}

TEST_F(SoundPlayerTest, PauseLetsSoundsRunOut) {
    SoundPlayer* click = add_player(CLICK);
    stage.set_paused(true);
    click->play();
    // run() goes on updating the mixer while the stage is paused, and the end of the sound must
    // still reach the player.
    run(0.5);
    EXPECT_FALSE(click->is_playing());
    EXPECT_EQ(finished_count, 1);
}

TEST_F(SoundPlayerTest, AStandalonePlayerOutlastsScreenChanges) {
    // Given its mixer and cache directly and never put in a tree, so changing the screen has no
    // hold on it.
    engine::AudioPlayer music(&mixer, &resources);
    music.set_stream(THEME);
    music.set_looping(true);
    music.set_bus("Music");
    music.play();
    stage.set_screen(std::make_unique<Element>("Next"));
    run(3.0);
    EXPECT_TRUE(music.is_playing());
    EXPECT_EQ(device.play_count("theme.wav"), 1u);
    // No stop was recorded after the one play, though 3 s is longer than the theme.
    EXPECT_EQ(device.records.back().kind, Kind::play);
}

TEST_F(SoundPlayerTest, AStandalonePlayerMayOutliveItsMixer) {
    auto short_lived = std::make_unique<engine::Mixer>(&device);
    engine::AudioPlayer music(short_lived.get(), &resources);
    music.set_stream(THEME);
    music.play();
    short_lived.reset();
    EXPECT_FALSE(music.is_playing());
    // With the mixer gone these calls have nothing to act on; the test asks that they return
    // without crashing.
    music.set_volume_db(-6.0f);
    music.play();
    music.stop();
}

}  // namespace
