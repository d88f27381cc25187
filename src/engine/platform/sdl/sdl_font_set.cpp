/*
 * Opens fonts on demand, keeps them in a small cache, and measures text with them. The constructor
 * finds the font faces once; after that font() looks up an open font by key and falls through to
 * open() on a miss. Measuring goes through the same cache, and turns to the approximate measurer
 * when no font can be had.
 */
#include "engine/platform/sdl/sdl_font_set.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int pixel_size_for(float size) {
    // At least 1, so the measuring code can divide by the result.
    return std::clamp(static_cast<int>(std::lround(size)), 1, SdlFontSet::MAX_PIXEL_SIZE);
}

uint64_t font_key(int pixel_size, bool bold, int outline_pixels) {
    // Pixel size sits in the high half, outline above the lowest bit, bold in that bit: 24 px,
    // bold, outline 2 gives (24 << 32) | 5.
    return (static_cast<uint64_t>(pixel_size) << 32) |
           (static_cast<uint64_t>(outline_pixels) << 1) | (bold ? 1u : 0u);
}

}  // namespace

SdlFontSet::SdlFontSet() {
    ttf_ready_ = TTF_Init() == 0;
    if (!ttf_ready_) {
        spdlog::warn("Text: SDL_ttf cannot start ({}); text is not drawn", TTF_GetError());
        return;
    }
    regular_ = FontLocator::find(FAMILY, false);
    bold_ = FontLocator::find(FAMILY, true);
    // A bold face alone stands in for the regular one, so available() needs to check only
    // regular_.
    if (!regular_)
        regular_ = bold_;
    // Every renderer has a font set; one warning per run is enough.
    static bool warned = false;
    if (!regular_ && !warned) {
        warned = true;
        spdlog::warn("Text: font \"{}\" not found; text is not drawn", FAMILY);
    }
}

SdlFontSet::~SdlFontSet() {
    // Fonts must be closed while SDL_ttf is still running.
    for (const OpenFont& open : open_)
        TTF_CloseFont(open.font);
    if (ttf_ready_)
        TTF_Quit();
}

TTF_Font* SdlFontSet::font(int pixel_size, bool bold, int outline_pixels) {
    if (!available())
        return nullptr;
    pixel_size = std::clamp(pixel_size, 1, MAX_PIXEL_SIZE);
    outline_pixels = std::clamp(outline_pixels, 0, pixel_size);
    const uint64_t key = font_key(pixel_size, bold, outline_pixels);
    for (OpenFont& open : open_) {
        if (open.key == key) {
            open.last_used = ++uses_;
            return open.font;
        }
    }
    return open(pixel_size, bold, outline_pixels);
}

TTF_Font* SdlFontSet::open(int pixel_size, bool bold, int outline_pixels) {
    const FontFace& face = bold && bold_ ? *bold_ : *regular_;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixel_size, face.index);
    if (!font) {
        spdlog::warn("Text: cannot open {} at {} px: {}", face.file, pixel_size, TTF_GetError());
        return nullptr;
    }
    // The regular face was taken for bold text, so SDL_ttf thickens it.
    if (bold && !face.bold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline_pixels > 0)
        TTF_SetFontOutline(font, outline_pixels);
    // This may close a font handed out earlier, so a pointer from font() should not be kept across
    // later calls.
    if (open_.size() >= kMaxOpenFonts)
        close_least_used();
    open_.push_back({font_key(pixel_size, bold, outline_pixels), font, ++uses_});
    return font;
}

void SdlFontSet::close_least_used() {
    const auto oldest = std::min_element(
        open_.begin(), open_.end(),
        [](const OpenFont& a, const OpenFont& b) { return a.last_used < b.last_used; });
    TTF_CloseFont(oldest->font);
    open_.erase(oldest);
}

const char* SdlFontSet::terminated(std::string_view text) {
    // The pointer holds only until the next call, which reuses the buffer.
    scratch_.assign(text);
    return scratch_.c_str();
}

// Measured at the nearest whole pixel size and scaled to the exact one.
Vec2 SdlFontSet::measure(std::string_view text, float size, bool bold) {
    const int pixel_size = pixel_size_for(size);
    TTF_Font* f = font(pixel_size, bold, 0);
    if (!f)
        return fallback_.measure(text, size, bold);
    int width = 0;
    int height = 0;
    if (!text.empty() && TTF_SizeUTF8(f, terminated(text), &width, &height) != 0) {
        return fallback_.measure(text, size, bold);
    }
    // At size 23.6 the font is opened at 24 px, so a width of 240 becomes 236.
    const float factor = size / static_cast<float>(pixel_size);
    return {static_cast<float>(width) * factor, line_height(size)};
}

float SdlFontSet::line_height(float size) {
    // Taken from the regular face, so bold text gets the same line height.
    const int pixel_size = pixel_size_for(size);
    TTF_Font* f = font(pixel_size, false, 0);
    if (!f)
        return fallback_.line_height(size);
    return static_cast<float>(TTF_FontLineSkip(f)) * size / static_cast<float>(pixel_size);
}

}  // namespace engine
