#pragma once

#include <memory>

#include "engine/platform/null/recording_audio_device.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

// No window and no sound device. Drawing is recorded every frame and rasterized offscreen
// at design resolution only when a screenshot is asked for; sounds are recorded.
class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    Renderer& renderer() override { return *renderer_; }
    AudioDevice& audio() override { return audio_; }
    RecordingAudioDevice& recorder() { return audio_; }
    void poll_input(std::vector<InputEvent>& /*out*/) override {}
    bool close_requested() const override { return false; }
    void set_pointer_shape(PointerShape /*shape*/) override {}
    bool is_headless() const override { return true; }
    bool has_vsync() const override { return false; }
    bool needs_redraw() override { return false; }
    void wait_for_input(double /*seconds*/) override {}

private:
    std::unique_ptr<Renderer> renderer_;
    RecordingAudioDevice audio_;
};

}  // namespace engine
