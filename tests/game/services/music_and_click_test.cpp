/*
 * Checks the music, its volume and the interface click against a recording device, which tells how
 * often a sound was started and how many of its voices still sound. The fixture gives the same
 * device to the resource cache and the mixer, attaches the stage to both and then the services to
 * the stage. Time passes in fixed steps, with run moving stage and mixer together. One test does
 * without the fixture and calls the services before they are attached.
 */
#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/platform/null/recording_audio_device.hpp"
#include "engine/ui/button.hpp"
#include "game/services/services.hpp"

using namespace engine;

namespace {

struct AudioFixture : ::testing::Test {
    // Declared first, because the cache and the mixer below take its address.
    RecordingAudioDevice device;
    ResourceCache resources{VK_DATA_DIR, nullptr, &device};
    Mixer mixer{&device};
    Stage stage{Clock::Mode::simulated};
    game::Services services;

    void SetUp() override {
        stage.attach(nullptr, &resources, &resources, &mixer, nullptr);
        services.attach(stage);
        stage.set_screen(std::make_unique<Element>("Screen"));
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += Stage::STEP) {
            stage.frame(Stage::STEP);
            mixer.update(Stage::STEP);
        }
    }
};

}  // namespace

TEST_F(AudioFixture, BackgroundTwiceDoesNotRestartAndBattleStartsFromTheBeginning) {
    services.bgm.play_background();
    run(1.0);
    // The track is already playing, so the count of starts has to stay at 1.
    services.bgm.play_background();
    EXPECT_EQ(device.play_count("background.mp3"), 1u);
    services.bgm.play_battle();
    EXPECT_EQ(device.play_count("battle.mp3"), 1u);
    EXPECT_EQ(device.sounding_count("background.mp3"), 0u);  // stopped at once, no cross-fade
    EXPECT_EQ(device.sounding_count("battle.mp3"), 1u);
    run(70.0);  // longer than the track: it loops
    EXPECT_EQ(device.sounding_count("battle.mp3"), 1u);
}

TEST_F(AudioFixture, VolumeIsLinearInDecibelsWithAFloor) {
    services.bgm.play_background();
    // The newest record belongs to the track started just above.
    const VoiceId voice = device.records.back().voice;
    // The volume goes to decibels and back to a gain: 0.5 becomes about -6 dB and reaches the
    // device as 0.5 again.
    const std::pair<float, float> cases[] = {
        {1.0f, 1.0f}, {0.5f, 0.5f}, {0.1f, 0.1f}, {0.0f, 0.0f}};
    for (const auto& [linear, gain] : cases) {
        services.bgm.set_volume(linear);
        EXPECT_NEAR(device.gain_of(voice), gain, 1e-3) << linear;
    }
    EXPECT_FLOAT_EQ(services.bgm.player()->volume_db(), -80.0f);
    EXPECT_TRUE(services.bgm.player()->is_playing());  // silent, still playing
}

TEST(ServicesBeforeSetupTest, CallsBeforeSetupDoNothing) {
    game::Services services;
    services.bgm.set_volume(0.3f);
    services.bgm.play_battle();
    services.ui_sfx.set_volume(0.3f);
    services.ui_sfx.play_click();
    EXPECT_EQ(services.bgm.player(), nullptr);
    EXPECT_EQ(services.ui_sfx.player(), nullptr);
}

TEST_F(AudioFixture, QuickClicksRestartOneClick) {
    services.ui_sfx.play_click();
    run(0.02);
    services.ui_sfx.play_click();
    EXPECT_EQ(device.play_count("ui_click.mp3"), 2u);
    EXPECT_EQ(device.sounding_count("ui_click.mp3"), 1u);
}

TEST_F(AudioFixture, EveryControlPressClicksBeforeItActs) {
    auto* button = stage.current_screen()->emplace_child<Button>("Start", "开始");
    button->set_size({200, 80});
    size_t clicks_when_pressed = 0;
    // Reads the count inside the handler: 1 there means the click had started before the button
    // acted.
    button->pressed.connect([&] { clicks_when_pressed = device.play_count("ui_click.mp3"); });
    // A frame before the input, so the button is in place under the pointer.
    stage.frame(Stage::STEP);
    stage.push_input(InputEvent::mouse_button({100, 40}, InputEvent::left, true));
    stage.push_input(InputEvent::mouse_button({100, 40}, InputEvent::left, false));
    stage.frame(Stage::STEP);
    EXPECT_EQ(clicks_when_pressed, 1u);
}
