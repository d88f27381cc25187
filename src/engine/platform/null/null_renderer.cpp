/*
 * Stands in for a drawing renderer by keeping only picture sizes, a frame count and the command
 * count of the last frame. Loading fills a size list and a path-to-id map together, and size
 * queries read the list back by id.
 */
#include "engine/platform/null/null_renderer.hpp"

#include <optional>

#include "engine/data/picture_header.hpp"
#include "engine/render/canvas.hpp"

namespace engine {

TextureId NullRenderer::load_texture(const std::filesystem::path& file) {
    // Normalising the text alone makes "a/./b.png" and "a/b.png" share one id, without touching
    // the disk.
    const std::string key = file.lexically_normal().string();
    if (const auto it = ids_.find(key); it != ids_.end())
        return it->second;
    const std::optional<Vec2> size = PictureHeader::stated_size(file);
    // A failure is not remembered, so the next call reads the file again.
    if (!size)
        return NO_TEXTURE;
    sizes_.push_back(*size);
    // Taken after the push, so the first picture gets id 1 and sits at index 0.
    const auto id = static_cast<TextureId>(sizes_.size());
    ids_.emplace(key, id);
    return id;
}

Vec2 NullRenderer::texture_size(TextureId texture) const {
    if (texture == NO_TEXTURE || texture > sizes_.size())
        return {};
    return sizes_[texture - 1];
}

void NullRenderer::render(Canvas& canvas, Rgba /*clear_color*/) {
    last_command_count_ = canvas.sorted_order().size();
    canvas.set_units_per_pixel(units_per_pixel());
    ++frames_rendered_;
}

bool NullRenderer::save_screenshot(const std::filesystem::path& /*file*/) {
    return false;
}

Vec2 NullRenderer::measure(std::string_view text, float size, bool bold) {
    return measurer_.measure(text, size, bold);
}

float NullRenderer::line_height(float size) {
    return measurer_.line_height(size);
}

}  // namespace engine
