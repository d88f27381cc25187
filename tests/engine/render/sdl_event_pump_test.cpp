/*
 * Feeds made-up SDL events through the real SDL queue and checks the input events the pump turns
 * them into. The fixture opens a window, a renderer without acceleration and a pump over both;
 * each test then hands its events to deliver() and looks at what one poll returns. Positions are
 * checked in design units, and events the pump keeps to itself show as missing from the result.
 */
#include "engine/platform/sdl/sdl_event_pump.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/platform/sdl/sdl_window.hpp"

namespace engine {
namespace {

// A 1000 x 1000 window: design space shown 0.390625 times, with bars above and below.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = SdlWindow::create(1000, 1000);
        if (!window_)
            GTEST_SKIP() << "no video driver for a window";
        renderer_ = SdlRenderer::create_for_window(*window_, SdlRenderer::Acceleration::off);
        ASSERT_TRUE(renderer_);
        pump_ = std::make_unique<SdlEventPump>(*window_, *renderer_);
        std::vector<InputEvent> start_up;
        // Opening a window can queue events of its own; this poll drains them, so that the exact
        // counts in the tests hold.
        pump_->poll(start_up);
    }

    // Pushes the whole batch before the single poll, so the result keeps the order of the batch.
    // SDL copies each pushed event, so the local vector need not outlive the call.
    std::vector<InputEvent> deliver(std::vector<SDL_Event> events) {
        for (SDL_Event& event : events)
            SDL_PushEvent(&event);
        std::vector<InputEvent> out;
        pump_->poll(out);
        return out;
    }

    // Only the type tells a press from a release here; the state field stays zero.
    static SDL_Event mouse_button(int x, int y, bool down, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    // SDL gives finger positions as shares of the window from 0 to 1, not in pixels as for the
    // mouse.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y,
                            SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    static SDL_Event key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        return e;
    }

    // Destroyed in reverse order, so the pump goes before the renderer and window it was built
    // from.
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlEventPump> pump_;
};

void expect_near(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(SdlEventPumpTest, MousePositionsArriveInDesignCoordinates) {
    const auto events = deliver({mouse_button(500, 500, true), mouse_button(0, 218, false),
                                 mouse_button(9, 9, true, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(events.size(), 2u);  // the one SDL made from a touch is dropped
    EXPECT_TRUE(events[0].is_pointer_press());
    expect_near(events[0].position, {1280, 720});
    EXPECT_TRUE(events[1].is_pointer_release());
    // The bar is 218.75 pixels high, so row 218 lies 0.75 pixels above the design area: about
    // -1.92 units.
    EXPECT_LT(events[1].position.y, 0.0f);  // over the top bar
}

TEST_F(SdlEventPumpTest, FingersGetSmallStableIndices) {
    const auto events = deliver({
        finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f),
        finger(SDL_FINGERMOTION, 7, 0.3f, 0.5f), finger(SDL_FINGERUP, 9001, 0.5f, 0.5f),
        finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f),                   // takes the freed index 0
        finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f, SDL_MOUSE_TOUCHID),  // made up from the mouse
        finger(SDL_FINGERMOTION, 1234, 0.1f, 0.1f),                // never went down here
    });
    // Seven go in; the finger made from the mouse and the motion without a press are dropped.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::touch);
    EXPECT_EQ(events[0].touch_index, 0);
    expect_near(events[0].position, {1280, 720});
    EXPECT_EQ(events[1].touch_index, 1);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::touch_drag);
    EXPECT_EQ(events[2].touch_index, 1);
    EXPECT_TRUE(events[3].is_pointer_release());
    // The release still carries index 0, which is free again only for later presses.
    EXPECT_EQ(events[3].touch_index, 0);
    EXPECT_TRUE(events[4].is_pointer_press());
    EXPECT_EQ(events[4].touch_index, 0);
    // 0.75 of 1000 pixels is 750, and 750 / 0.390625 = 1920.
    expect_near(events[4].position, {1920, 720});
}

TEST_F(SdlEventPumpTest, KeysCarryTheirScriptNamesAndQuitIsReported) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const auto events = deliver({key(SDLK_ESCAPE, true), key(SDLK_a, true), key(SDLK_SPACE, false),
                                 key(SDLK_AC_BACK, true), key(SDLK_F11, true), quit});
    // Quit gives no input event either; it shows through quit_requested() alone.
    ASSERT_EQ(events.size(), 4u);  // F11 is the pump's own
    EXPECT_EQ(events[0].key, "Escape");
    EXPECT_TRUE(events[0].is_cancel());
    EXPECT_EQ(events[1].key, "A");
    EXPECT_EQ(events[2].key, "Space");
    EXPECT_FALSE(events[2].pressed);
    EXPECT_EQ(events[3].key, "AC Back");
    EXPECT_TRUE(events[3].is_cancel());
    EXPECT_TRUE(pump_->quit_requested());
}

}  // namespace
}  // namespace engine
