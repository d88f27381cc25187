#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/vec2.hpp"

namespace engine {

// The program's one window: resizable, HiDPI-aware, titled and given an icon by the program, and
// switchable
// between a window and the desktop's full screen. Where no window manager would make it full
// screen (a bare X server), the window covers its display itself: SDL would take the display's
// size for granted and draw a picture that big into the unchanged window.
class SdlWindow {
public:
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

    void set_title(const std::string& title);
    // The picture a desktop shows for the window; a picture that cannot be read is logged and
    // the window keeps the desktop's default.
    void set_icon(const std::filesystem::path& picture_file);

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
