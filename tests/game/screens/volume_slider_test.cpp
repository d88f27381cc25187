// The volume slider on its own: where a pointer puts the value, what it draws, how a drag
// follows the mouse or a finger, and the bus it drives.
#include "game/screens/volume_slider.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/picture.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using engine::Vec2;
using game::VolumeSlider;

namespace {

// Half of the 220 height that make_slider sets, so a press here is in the middle of the track.
constexpr float TRACK_Y = 110.0f;

class SliderFixture : public ::testing::Test {
protected:
    vk_test::GameStage game;
    // The values reported by value_changed, in order, from the sliders a test makes.
    std::vector<float> emitted;

    // A slider with the default geometry, its three parts, at the screen's origin.
    VolumeSlider& make_slider(float width, std::string bus = {}) {
        auto slider = std::make_unique<VolumeSlider>();
        slider->set_size({width, 220.0f});
        // Set before the slider joins the stage, so it has its bus from the start.
        slider->bus_name = std::move(bus);
        for (const char* part : {"TrackEmpty", "TrackFilled", "Handle"})
            slider->emplace_child<engine::Picture>(part);
        // The stage side takes ownership; the raw pointer is valid only until the slider is
        // removed.
        VolumeSlider* added = game.add(std::move(slider));
        // Connected after the slider is added, so the list starts with the changes the test itself
        // makes.
        added->value_changed.connect([this](float v) { emitted.push_back(v); });
        game.stage().frame(0.0);  // drawn, so it is under the pointer
        return *added;
    }
    // Gives each event a frame of its own, with no time passing, so its effect can be checked
    // straight after.
    void send(InputEvent event) {
        game.stage().push_input(std::move(event));
        game.stage().frame(0.0);
    }
    void press_at(float x) { send(InputEvent::mouse_button({x, TRACK_Y}, InputEvent::left, true)); }
    engine::UiElement& part(const VolumeSlider& slider, const char* name) {
        return vk_test::found_at<engine::UiElement>(slider, name);
    }
};

TEST_F(SliderFixture, APressSetsTheValueFromWhereItLandsOnTheTrack) {
    struct Case {
        float x;
        float value;
    };
    // 1920 wide: the track runs from 90 to 1830.
    const Case cases[] = {{90.0f, 0.0f}, {960.0f, 0.5f}, {40.0f, 0.0f}, {1900.0f, 1.0f}};
    VolumeSlider& slider = make_slider(1920.0f);
    for (const Case& c : cases) {
        press_at(c.x);
        send(InputEvent::mouse_button({c.x, TRACK_Y}, InputEvent::left, false));
        EXPECT_NEAR(slider.value(), c.value, 1e-5) << c.x;
        EXPECT_FALSE(slider.is_dragging()) << c.x;
    }
}

// Half of the 1740 track is 870, so the filled part is that wide and the handle's centre is at 90
// + 870 = 960. The track is 80 high in a slider of 220, which leaves 70 above it.
TEST_F(SliderFixture, DrawsTheTrackFilledUpToTheValueAndTheHandleOnIt) {
    VolumeSlider& slider = make_slider(1920.0f);
    slider.set_value(0.5f);
    const auto& empty = part(slider, "TrackEmpty");
    const auto& filled = part(slider, "TrackFilled");
    const auto& handle = part(slider, "Handle");
    EXPECT_EQ(empty.position(), (Vec2{90.0f, 70.0f}));
    EXPECT_EQ(empty.size(), (Vec2{1740.0f, 80.0f}));
    EXPECT_EQ(filled.position(), empty.position());
    EXPECT_EQ(filled.size(), (Vec2{870.0f, 80.0f}));
    EXPECT_EQ(handle.size(), (Vec2{180.0f, 180.0f}));
    EXPECT_EQ(handle.position() + handle.size() * 0.5f, (Vec2{960.0f, 110.0f}));
    // The parts let the pointer through to the slider.
    EXPECT_EQ(handle.pointer_rule(), engine::PointerRule::ignore);
}

TEST_F(SliderFixture, OnlyARealChangeOfTheClampedValueIsReported) {
    VolumeSlider& slider = make_slider(1920.0f);
    slider.set_value(0.3f);
    // Too close to 0.3 to count as a change, so the old value stays and nothing is reported.
    slider.set_value(0.30001f);
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);
    slider.set_value(1.7f);
    // 1.7 was already cut to 1.0, so this changes nothing. Five calls give three reports.
    slider.set_value(1.0f);
    slider.set_value(-2.0f);
    EXPECT_EQ(emitted, (std::vector<float>{0.3f, 1.0f, 0.0f}));
}

TEST_F(SliderFixture, ASliderNarrowerThanItsInsetsGivesZeroAndAnEmptyTrack) {
    // The insets take 90 at each end, 180 in all, so a width of 150 would leave a track of -30.
    // Its length is held at 0, and a press has to give 0 and not the result of dividing by such a
    // length.
    VolumeSlider& slider = make_slider(150.0f);
    press_at(140.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_EQ(part(slider, "TrackEmpty").size().x, 0.0f);
    EXPECT_EQ(part(slider, "TrackFilled").size().x, 0.0f);
}

// A drag started on the slider follows the pointer beyond its ends until the release; the
// same for the mouse and for a finger, which the platform need not turn into mouse input.
TEST_F(SliderFixture, ADragFollowsTheMouseOrAFingerPastTheSliderUntilReleased) {
    // Plain function pointers are enough, since the lambdas below capture nothing. The finger
    // keeps the same id, 2, from down to up.
    struct Pointer {
        const char* name;
        InputEvent (*down)(Vec2);
        InputEvent (*move)(Vec2);
        InputEvent (*up)(Vec2);
    };
    const Pointer pointers[] = {
        {"mouse", [](Vec2 at) { return InputEvent::mouse_button(at, InputEvent::left, true); },
         [](Vec2 at) { return InputEvent::mouse_motion(at, {}); },
         [](Vec2 at) { return InputEvent::mouse_button(at, InputEvent::left, false); }},
        {"finger", [](Vec2 at) { return InputEvent::touch(at, 2, true); },
         [](Vec2 at) { return InputEvent::touch_drag(at, {}, 2); },
         [](Vec2 at) { return InputEvent::touch(at, 2, false); }}};
    for (const Pointer& p : pointers) {
        VolumeSlider& slider = make_slider(1920.0f);
        send(p.down({960.0f, TRACK_Y}));
        EXPECT_TRUE(slider.is_dragging()) << p.name;
        // 900 is far below the slider, so during a drag only x counts.
        send(p.move({2400.0f, 900.0f}));
        EXPECT_FLOAT_EQ(slider.value(), 1.0f) << p.name;
        send(p.move({-300.0f, 900.0f}));
        EXPECT_FLOAT_EQ(slider.value(), 0.0f) << p.name;
        // (525 - 90) / 1740 = 0.25, a value between the ends, which shows that the drag still
        // follows after it has hit both limits.
        send(p.move({525.0f, 900.0f}));
        EXPECT_FLOAT_EQ(slider.value(), 0.25f) << p.name;
        send(p.up({525.0f, 900.0f}));
        EXPECT_FALSE(slider.is_dragging()) << p.name;
        // Back on the track, at its right end: a drag still running would set 1.
        send(p.move({1830.0f, TRACK_Y}));
        EXPECT_FLOAT_EQ(slider.value(), 0.25f) << p.name;
        // Each slider is placed at the origin, so this one has to go before the next round adds
        // another in the same place. The frame lets the removal happen.
        slider.remove_later();
        game.stage().frame(0.0);
    }
}

TEST_F(SliderFixture, APressBesideTheSliderIsNotItsOwn) {
    VolumeSlider& slider = make_slider(1920.0f);
    slider.set_value(0.5f);
    // 400 is below the slider's height of 220. The motion that follows crosses the track's left
    // end with the button still down, and would give 0 if it were taken for a drag.
    send(InputEvent::mouse_button({960.0f, 400.0f}, InputEvent::left, true));
    send(InputEvent::mouse_motion({90.0f, TRACK_Y}, {}));
    EXPECT_FALSE(slider.is_dragging());
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST_F(SliderFixture, DrivesItsBusInDecibels) {
    struct Case {
        float value;
        float db;
    };
    // Decibels are 20 * log10(value): 0.5 gives about -6.02 and 0.1 gives -20. The logarithm of 0
    // has no finite value, so the floor of -80 stands in for it.
    const Case cases[] = {{0.5f, -6.0206f}, {0.0f, -80.0f}, {1.0f, 0.0f}, {0.1f, -20.0f}};
    VolumeSlider& slider = make_slider(1920.0f, "SFX");
    engine::Mixer& mixer = *game.stage().mixer();
    for (const Case& c : cases) {
        slider.set_value(c.value);
        EXPECT_NEAR(mixer.bus_volume_db(engine::Mixer::SFX), c.db, 1e-3) << c.value;
    }
    EXPECT_FLOAT_EQ(mixer.bus_volume_db(engine::Mixer::MUSIC), 0.0f);
}

TEST_F(SliderFixture, ABusThatDoesNotExistIsWarnedAboutOnEveryChange) {
    // Made before the slider, so warnings logged while it is set up count too: three are expected
    // for two set_value calls. The value itself still changes.
    vk_test::LogCapture log;
    VolumeSlider& slider = make_slider(1920.0f, "Voices");
    slider.set_value(0.4f);
    slider.set_value(0.6f);
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    EXPECT_EQ(log.count("VolumeSlider: " + slider.path() + " names no audio bus 'Voices'"), 3u);
}

}  // namespace
