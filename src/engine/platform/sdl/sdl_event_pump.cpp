/*
 * Drains SDL's event queue and sorts each event: input is appended to the caller's list, while
 * window and quit events set flags that are read afterwards. poll() and wait() share one handler
 * and differ only in whether they sleep first. Positions are converted through the renderer's
 * current view and the window's size as each event is handled, so the order of events matters.
 * Both the window and the renderer are borrowed and must outlive the pump.
 */
#include "engine/platform/sdl/sdl_event_pump.hpp"

#include <algorithm>
#include <cctype>

#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/platform/sdl/sdl_window.hpp"

namespace engine {

namespace {

constexpr SDL_FingerID kNoFinger = -1;

// The return after the switch catches values that are none of the enumerators. A new shape needs a
// case here and a larger kPointerShapes, since the value indexes cursors_.
SDL_SystemCursor system_cursor(PointerShape shape) {
    switch (shape) {
        case PointerShape::arrow:
            return SDL_SYSTEM_CURSOR_ARROW;
        case PointerShape::hand:
            return SDL_SYSTEM_CURSOR_HAND;
        case PointerShape::forbidden:
            return SDL_SYSTEM_CURSOR_NO;
        case PointerShape::move:
            return SDL_SYSTEM_CURSOR_SIZEALL;
        case PointerShape::cross:
            return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case PointerShape::wait:
            return SDL_SYSTEM_CURSOR_WAIT;
        case PointerShape::text:
            return SDL_SYSTEM_CURSOR_IBEAM;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

SdlEventPump::SdlEventPump(SdlWindow& window, SdlRenderer& renderer)
    : window_(&window), renderer_(&renderer) {}

SdlEventPump::~SdlEventPump() {
    for (SDL_Cursor* cursor : cursors_) {
        if (cursor)
            SDL_FreeCursor(cursor);
    }
}

void SdlEventPump::poll(std::vector<InputEvent>& out) {
    // resized_ describes just the latest poll() or wait(), whereas redraw_requested_ lasts until
    // it is taken.
    resized_ = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event, out);
}

void SdlEventPump::wait(std::vector<InputEvent>& out, double seconds) {
    resized_ = false;
    SDL_Event event;
    // Fractions of a millisecond are cut off: 0.0167 s waits 16 ms, and anything under 1 ms, or
    // negative, does not sleep at all.
    const int timeout_ms = std::max(0, static_cast<int>(seconds * 1000.0));
    if (SDL_WaitEventTimeout(&event, timeout_ms))
        handle(event, out);
    // The wait hands over a single event; this takes the others that queued up behind it.
    while (SDL_PollEvent(&event))
        handle(event, out);
}

bool SdlEventPump::take_redraw_request() {
    const bool requested = redraw_requested_;
    redraw_requested_ = false;
    return requested;
}

void SdlEventPump::handle(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            quit_requested_ = true;
            break;
        case SDL_WINDOWEVENT:
            handle_window(event.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_->output_changed();
            // Textures may have lost their contents, so the screen must be drawn again even when
            // nothing on the canvas moved.
            redraw_requested_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handle_key(event.key, out);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            out.push_back(InputEvent::mouse_motion(
                to_design(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                motion_to_design(static_cast<float>(event.motion.xrel),
                                 static_cast<float>(event.motion.yrel))));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            out.push_back(InputEvent::mouse_button(
                to_design(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                event.button.button, event.type == SDL_MOUSEBUTTONDOWN));
            break;
        case SDL_MOUSEWHEEL: {
            // A purely horizontal scroll has y == 0 and makes no event.
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0)
                break;
            // A flipped wheel reports the opposite sign, so y = -2 there means 2 steps up: two
            // presses and two releases of wheel_up.
            const int steps =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            const int button = steps > 0 ? InputEvent::wheel_up : InputEvent::wheel_down;
            const Vec2 at = to_design(static_cast<float>(event.wheel.mouseX),
                                      static_cast<float>(event.wheel.mouseY));
            // A wheel notch is a press and release of its button, once per notch.
            for (int i = 0; i < std::abs(steps); ++i) {
                out.push_back(InputEvent::mouse_button(at, button, true));
                out.push_back(InputEvent::mouse_button(at, button, false));
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            handle_finger(event.tfinger, out);
            break;
        default:
            break;
    }
}

void SdlEventPump::handle_window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_requested_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized_ = true;
            redraw_requested_ = true;
            // Told before the next event is handled, because pointer positions later in the same
            // batch are converted with the renderer's view.
            renderer_->output_changed();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            redraw_requested_ = true;
            break;
        default:
            break;
    }
}

void SdlEventPump::handle_key(const SDL_KeyboardEvent& event, std::vector<InputEvent>& out) {
    const bool pressed = event.type == SDL_KEYDOWN;
    // Both press and release of F11 are swallowed, so scripts see neither half. Repeats are
    // ignored, or holding the key would keep switching back and forth.
    if (event.keysym.sym == SDLK_F11) {
        if (pressed && !event.repeat)
            window_->toggle_fullscreen();
        return;
    }
    std::string name = key_name(event.keysym.sym);
    if (name.empty())
        return;
    out.push_back(InputEvent::key_event(std::move(name), pressed, event.repeat != 0));
}

void SdlEventPump::handle_finger(const SDL_TouchFingerEvent& event, std::vector<InputEvent>& out) {
    if (event.touchId == SDL_MOUSE_TOUCHID)
        return;
    // SDL gives finger positions and movements as fractions of the window, so they are scaled up
    // first: 0.5 across a window 1280 wide is 640.
    const Vec2 window = window_->window_size();
    const Vec2 at = to_design(event.x * window.x, event.y * window.y);
    // Only a touch going down may claim an index. A drag or release from a finger that is not
    // known gives -1 and is dropped.
    const int index = finger_index(event.fingerId, event.type == SDL_FINGERDOWN);
    if (index < 0)
        return;
    if (event.type == SDL_FINGERMOTION) {
        out.push_back(InputEvent::touch_drag(
            at, motion_to_design(event.dx * window.x, event.dy * window.y), index));
        return;
    }
    const bool pressed = event.type == SDL_FINGERDOWN;
    out.push_back(InputEvent::touch(at, index, pressed));
    // Freed only after the release was reported under this index. The slot is marked, not erased,
    // so the other fingers keep theirs.
    if (!pressed)
        fingers_[static_cast<size_t>(index)] = kNoFinger;
}

// Finds the finger's slot or gives it the lowest free one. With fingers at 0 and 1, lifting the
// first frees 0 while the second stays at 1, and the next finger down gets 0. The list grows only
// when no slot is free, so it is as long as the most fingers held at once.
int SdlEventPump::finger_index(SDL_FingerID finger, bool may_add) {
    const auto found = std::find(fingers_.begin(), fingers_.end(), finger);
    if (found != fingers_.end())
        return static_cast<int>(found - fingers_.begin());
    if (!may_add)
        return -1;
    auto free_slot = std::find(fingers_.begin(), fingers_.end(), kNoFinger);
    if (free_slot == fingers_.end())
        free_slot = fingers_.insert(fingers_.end(), kNoFinger);
    *free_slot = finger;
    return static_cast<int>(free_slot - fingers_.begin());
}

Vec2 SdlEventPump::to_design(float window_x, float window_y) const {
    return renderer_->view().window_to_design({window_x, window_y}, window_->window_size());
}

Vec2 SdlEventPump::motion_to_design(float window_dx, float window_dy) const {
    return renderer_->view().window_motion_to_design({window_dx, window_dy},
                                                     window_->window_size());
}

void SdlEventPump::set_pointer_shape(PointerShape shape) {
    // shape_ starts as arrow before any cursor was made, so the second test lets the first request
    // for an arrow through.
    if (shape == shape_ && cursors_[static_cast<size_t>(shape)])
        return;
    SDL_Cursor*& cursor = cursors_[static_cast<size_t>(shape)];
    // Each cursor is made on first use and kept until the destructor. If making it fails the entry
    // stays null, the old cursor remains and the next call tries again.
    if (!cursor)
        cursor = SDL_CreateSystemCursor(system_cursor(shape));
    if (cursor)
        SDL_SetCursor(cursor);
    shape_ = shape;
}

std::string SdlEventPump::key_name(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // Only one-byte names are changed; longer ones such as "Escape", and letters that take several
    // bytes in UTF-8, stay as SDL spells them.
    if (name.size() == 1) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

}  // namespace engine
