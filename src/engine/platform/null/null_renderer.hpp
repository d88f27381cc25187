#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/approximate_text_measurer.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// A renderer without pixels, for tests and headless runs that take no screenshot: pictures
// are only measured, frames are counted, text is sized by the approximate measurer.
class NullRenderer : public Renderer {
public:
    // Reads only the size a PNG or JPEG states in its header; the same file gives the same id.
    TextureId load_texture(const std::filesystem::path& file) override;
    Vec2 texture_size(TextureId texture) const override;
    Vec2 output_size() const override { return DESIGN_SIZE; }
    float units_per_pixel() const override { return 1.0f; }
    void render(Canvas& canvas, Rgba clear_color) override;
    bool save_screenshot(const std::filesystem::path& file) override;

    Vec2 measure(std::string_view text, float size, bool bold) override;
    float line_height(float size) override;

    uint64_t frames_rendered() const { return frames_rendered_; }
    size_t last_command_count() const { return last_command_count_; }

private:
    std::vector<Vec2> sizes_;  // by id - 1
    std::unordered_map<std::string, TextureId> ids_;
    ApproximateTextMeasurer measurer_;
    uint64_t frames_rendered_ = 0;
    size_t last_command_count_ = 0;
};

}  // namespace engine
