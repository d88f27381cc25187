#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "engine/math/vec2.hpp"

namespace engine {

// The game's one window: titled with the game's name, resizable, HiDPI-aware, and switchable
// between a window and the desktop's full screen. Where no window manager would make it full
// screen (a bare X server), the window covers its display itself: SDL would take the display's
// size for granted and draw a picture that big into the unchanged window.
class SdlWindow {
public:
    static constexpr const char* TITLE = "蔬菜守城记";
    static constexpr int DEFAULT_WIDTH = 1600;
    static constexpr int DEFAULT_HEIGHT = 900;

    // Null, with the reason logged, when there is no display to open a window on.
    static std::unique_ptr<SdlWindow> create(int width = DEFAULT_WIDTH,
                                             int height = DEFAULT_HEIGHT);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* sdl_window() const { return window_; }
    // In window coordinates, which mouse and touch positions use.
    Vec2 window_size() const;
    // In drawable pixels: larger than the window size on a HiDPI screen.
    Vec2 pixel_size() const;

    bool fullscreen() const;
    void set_fullscreen(bool fullscreen);
    void toggle_fullscreen() { set_fullscreen(!fullscreen()); }

private:
    explicit SdlWindow(SDL_Window* window) : window_(window) {}

    // False on an X server that no window manager with full-screen support runs on.
    bool has_window_manager() const;
    void cover_display();
    void uncover_display();

    SDL_Window* window_;
    // Full screen done by the window itself, and where it was before.
    bool covers_display_ = false;
    SDL_Rect windowed_{};
};

}  // namespace engine
