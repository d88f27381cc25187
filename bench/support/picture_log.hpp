/*
 * Sits in front of another renderer, forwards each call to it and notes which file every loaded
 * texture id came from. Only loads that pass through this object are noted, so it has to be in
 * place before the pictures are loaded.
 */
#pragma once

#include <filesystem>
#include <map>
#include <string_view>

#include "engine/render/canvas.hpp"
#include "engine/render/renderer.hpp"

// Hands pictures on to the renderer that draws and remembers the file of each, so the raw
// SDL side can load the very same pictures itself.
class PictureLog final : public engine::Renderer {
public:
    explicit PictureLog(engine::Renderer& target) : target_(target) {}

    engine::TextureId load_texture(const std::filesystem::path& file) override {
        const engine::TextureId id = target_.load_texture(file);
        // A failed load is passed back but not noted, so NO_TEXTURE does not become a key.
        if (id != engine::NO_TEXTURE)
            files_[id] = file;
        return id;
    }
    engine::Vec2 texture_size(engine::TextureId texture) const override {
        return target_.texture_size(texture);
    }
    engine::Vec2 output_size() const override { return target_.output_size(); }
    float units_per_pixel() const override { return target_.units_per_pixel(); }
    void render(engine::Canvas& canvas, engine::Rgba clear_color) override {
        target_.render(canvas, clear_color);
    }
    bool save_screenshot(const std::filesystem::path& file) override {
        return target_.save_screenshot(file);
    }
    engine::Vec2 measure(std::string_view text, float size, bool bold) override {
        return target_.measure(text, size, bold);
    }
    float line_height(float size) override { return target_.line_height(size); }

    // An id that was not loaded through this log gives an empty path, which RawFrame::add_picture
    // takes as nothing to draw.
    std::filesystem::path file_of(engine::TextureId id) const {
        const auto it = files_.find(id);
        return it == files_.end() ? std::filesystem::path{} : it->second;
    }

private:
    // Not owned: the target has to outlive the log.
    engine::Renderer& target_;
    std::map<engine::TextureId, std::filesystem::path> files_;
};
