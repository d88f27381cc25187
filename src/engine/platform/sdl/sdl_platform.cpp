#include "engine/platform/sdl/sdl_platform.hpp"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace engine {

std::unique_ptr<SdlPlatform> SdlPlatform::create(const WindowRequest& request, std::string& error) {
    auto window =
        SdlWindow::create(static_cast<int>(request.size.x), static_cast<int>(request.size.y));
    if (!window) {
        error = "cannot open a window (try --headless)";
        return nullptr;
    }
    window->set_title(request.title);
    if (!request.icon_file.empty())
        window->set_icon(request.icon_file);
    auto renderer = SdlRenderer::create_for_window(*window);
    if (!renderer) {
        error = "cannot make a renderer for the window";
        return nullptr;
    }
    // Once the renderer is made: an OpenGL renderer may open the window anew at its first place.
    if (request.fullscreen)
        window->set_fullscreen(true);
    spdlog::info("SdlPlatform: renderer {} ({})", renderer->driver_name(),
                 renderer->vsync() ? "vsync" : "no vsync");
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(window), std::move(renderer)));
}

SdlPlatform::SdlPlatform(std::unique_ptr<SdlWindow> window, std::unique_ptr<SdlRenderer> renderer)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      pump_(std::make_unique<SdlEventPump>(*window_, *renderer_)) {}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::poll_input(std::vector<InputEvent>& out) {
    pump_->poll(out);
}

bool SdlPlatform::needs_redraw() {
    // A resize, an uncovered window or lost render targets need the frame drawn again.
    const bool first = first_frame_;
    first_frame_ = false;
    return pump_->take_redraw_request() || first;
}

void SdlPlatform::wait_for_input(double seconds) {
    // Sleeps in SDL until an event comes or the time is up; the event stays queued.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

}  // namespace engine
