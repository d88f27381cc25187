/*
 * Opens the program's window through SDL and answers questions about its size, icon and
 * full-screen state. Full screen has two routes: SDL's desktop mode, or moving and resizing the
 * window over its display when an X server runs no window manager. A flag remembers the second
 * route, so the state query and the way back both look at it before turning to SDL.
 */
#include "engine/platform/sdl/sdl_window.hpp"

#include <SDL2/SDL_syswm.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/platform/sdl/picture_decoder.hpp"

#ifdef VK_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

// SDL counts video starts, so each successful one needs one quit: here when the window fails to
// open, otherwise in the destructor.
std::unique_ptr<SdlWindow> SdlWindow::create(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        spdlog::error("Window: cannot start video: {}", SDL_GetError());
        return nullptr;
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(width, 1), std::max(height, 1), flags);
    if (!window) {
        spdlog::error("Window: cannot open a {}x{} window: {}", width, height, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. From here the object owns the
    // window and the video start.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::set_title(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::set_icon(const std::filesystem::path& picture_file) {
    const PictureDecoder::Picture icon = PictureDecoder::decode(picture_file.string());
    if (!icon.surface) {
        spdlog::warn("Window: cannot read the icon {}: {}", picture_file.string(), SDL_GetError());
        return;
    }
    // SDL keeps its own copy of the icon, so the decoded surface may go when this returns.
    SDL_SetWindowIcon(window_, icon.surface.get());
}

Vec2 SdlWindow::window_size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 SdlWindow::pixel_size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool SdlWindow::fullscreen() const {
    // SDL's flag stays clear when the window covers the display itself, hence the separate check.
    return covers_display_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::set_fullscreen(bool fullscreen) {
    if (fullscreen == this->fullscreen())
        return;
    // The state differs from the request here, so a covering window can only be asked to leave
    // full screen.
    if (covers_display_) {
        uncover_display();
        return;
    }
    if (fullscreen && !has_window_manager()) {
        cover_display();
        return;
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        spdlog::warn("Window: cannot switch full screen: {}", SDL_GetError());
    }
}

// Without a window manager nothing stands between a request and the X server, so the window
// gets exactly the display's place and size (and SDL hears of the new size from the server).
void SdlWindow::cover_display() {
    SDL_Rect bounds{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        spdlog::warn("Window: cannot switch full screen: {}", SDL_GetError());
        return;
    }
    // Saved before the move, as uncover_display() restores exactly these values. The failure above
    // returns with nothing changed.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    covers_display_ = true;
}

void SdlWindow::uncover_display() {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    covers_display_ = false;
}

bool SdlWindow::has_window_manager() const {
#ifdef VK_HAVE_X11
    SDL_SysWMinfo info;
    // SDL reads this version before filling in the rest, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return true;
    // A window manager that follows the common hints names its check window on the root.
    Display* display = info.info.x11.display;
    // True means look up only: None says that no client has ever created the name on this server.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, XDefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &left, &value);
    if (value)
        XFree(value);
    // The name outlives the program that created it, so the root must also hold one window id. A
    // missing property still reports Success, but leaves the type None.
    return status == Success && type == XA_WINDOW && items == 1;
#else
    return true;
#endif
}

}  // namespace engine
