#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/vec2.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/sdl/sdl_audio_device.hpp"
#include "engine/platform/sdl/sdl_event_pump.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/platform/sdl/sdl_window.hpp"

namespace engine {

// The real backend: a window, its renderer, SDL_mixer and SDL's events.
class SdlPlatform : public Platform {
public:
    // What the program asks of its window.
    struct WindowRequest {
        Vec2 size;
        bool fullscreen = false;
        std::string title;
        // No icon when empty.
        std::filesystem::path icon_file;
    };

    // Null with `error` filled when no window can be opened.
    static std::unique_ptr<SdlPlatform> create(const WindowRequest& request, std::string& error);
    ~SdlPlatform() override;

    Renderer& renderer() override { return *renderer_; }
    AudioDevice& audio() override { return audio_; }
    void poll_input(std::vector<InputEvent>& out) override;
    bool close_requested() const override { return pump_->quit_requested(); }
    void set_pointer_shape(PointerShape shape) override { pump_->set_pointer_shape(shape); }
    bool is_headless() const override { return false; }
    bool has_vsync() const override { return renderer_->vsync(); }
    bool needs_redraw() override;
    void wait_for_input(double seconds) override;

private:
    SdlPlatform(std::unique_ptr<SdlWindow> window, std::unique_ptr<SdlRenderer> renderer);

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlAudioDevice audio_;
    std::unique_ptr<SdlEventPump> pump_;
    bool first_frame_ = true;
};

}  // namespace engine
