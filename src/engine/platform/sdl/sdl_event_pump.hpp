#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/input/pointer_shape.hpp"

namespace engine {

class SdlRenderer;
class SdlWindow;

// Turns SDL's events into the engine's, with pointer positions in design coordinates (the
// letterbox and HiDPI scale undone). Touches are SDL's finger events with small stable indices;
// the mouse events SDL makes up from touches, and the touches it makes up from the mouse, are
// dropped so nothing arrives twice. F11 switches full screen here; a new window size goes to
// the renderer at once.
class SdlEventPump {
public:
    SdlEventPump(SdlWindow& window, SdlRenderer& renderer);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Takes every waiting SDL event and appends the engine's to `out`.
    void poll(std::vector<InputEvent>& out);
    // Sleeps until an event arrives or `seconds` pass, then takes what is waiting.
    void wait(std::vector<InputEvent>& out, double seconds);
    // The window was closed or the program asked to end.
    bool quit_requested() const { return quit_requested_; }
    // Whether the last poll saw the window change size.
    bool resized() const { return resized_; }
    // True once after the window was resized, uncovered or lost its pictures: the frame must
    // be drawn again even if the canvas did not change.
    bool take_redraw_request();

    void set_pointer_shape(PointerShape shape);

    // The key name input scripts use: SDL's name ("Escape", "F8", "A", "Space", "Return",
    // "AC Back"), letters upper case; empty for keys without a name.
    static std::string key_name(SDL_Keycode key);

private:
    static constexpr size_t kPointerShapes = 7;

    void handle(const SDL_Event& event, std::vector<InputEvent>& out);
    void handle_window(const SDL_WindowEvent& event);
    void handle_key(const SDL_KeyboardEvent& event, std::vector<InputEvent>& out);
    void handle_finger(const SDL_TouchFingerEvent& event, std::vector<InputEvent>& out);
    Vec2 to_design(float window_x, float window_y) const;
    Vec2 motion_to_design(float window_dx, float window_dy) const;
    // The index of a finger now down; a new finger takes the lowest free one.
    int finger_index(SDL_FingerID finger, bool may_add);

    SdlWindow* window_;
    SdlRenderer* renderer_;
    bool quit_requested_ = false;
    bool resized_ = false;
    bool redraw_requested_ = false;
    std::vector<SDL_FingerID> fingers_;  // by index; kNoFinger marks a free one
    std::array<SDL_Cursor*, kPointerShapes> cursors_{};
    PointerShape shape_ = PointerShape::arrow;
};

}  // namespace engine
