#include "engine/platform/null/null_renderer.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/render/canvas.hpp"

namespace engine {

namespace {

uint32_t big_endian(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

// The width and height stored in a PNG's header chunk, which always comes first.
std::optional<Vec2> png_size(const std::filesystem::path& file) {
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> header{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return std::nullopt;
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin()))
        return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(header.data() + 12), 4) != "IHDR") {
        return std::nullopt;
    }
    const uint32_t width = big_endian(header.data() + 16);
    const uint32_t height = big_endian(header.data() + 20);
    if (width == 0 || height == 0)
        return std::nullopt;
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

// Other formats are decoded in full once, just for their size.
std::optional<Vec2> decoded_size(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface)
        return std::nullopt;
    const Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    return size;
}

}  // namespace

TextureId NullRenderer::load_texture(const std::filesystem::path& file) {
    const std::string key = file.lexically_normal().string();
    if (const auto it = ids_.find(key); it != ids_.end())
        return it->second;
    std::optional<Vec2> size = png_size(file);
    if (!size)
        size = decoded_size(file);
    if (!size)
        return NO_TEXTURE;
    sizes_.push_back(*size);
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
