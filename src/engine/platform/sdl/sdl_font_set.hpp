#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/font_locator.hpp"
#include "engine/render/approximate_text_measurer.hpp"
#include "engine/render/text_measurer.hpp"

namespace engine {

// The game's font, found through fontconfig and opened with SDL_ttf at the pixel sizes asked
// for. Without the font installed it warns once and measures approximately, and hands out no
// fonts, so text is skipped rather than crashing.
class SdlFontSet : public TextMeasurer {
public:
    static constexpr const char* FAMILY = "Noto Sans CJK SC";
    static constexpr int MAX_PIXEL_SIZE = 1024;

    SdlFontSet();
    ~SdlFontSet() override;
    SdlFontSet(const SdlFontSet&) = delete;
    SdlFontSet& operator=(const SdlFontSet&) = delete;

    bool available() const { return regular_.has_value(); }
    // The font at this pixel size; with `outline_pixels` it draws only glyph outlines that
    // wide. Null without a font.
    TTF_Font* font(int pixel_size, bool bold, int outline_pixels);

    Vec2 measure(std::string_view text, float size, bool bold) override;
    float line_height(float size) override;

private:
    struct OpenFont {
        uint64_t key;
        TTF_Font* font;
        uint64_t last_used;
    };
    // Enough for every size a screen uses at once; the least recently used closes first.
    static constexpr size_t kMaxOpenFonts = 32;

    TTF_Font* open(int pixel_size, bool bold, int outline_pixels);
    void close_least_used();
    // SDL_ttf wants the text null-terminated.
    const char* terminated(std::string_view text);

    bool ttf_ready_ = false;
    std::optional<FontFace> regular_;
    std::optional<FontFace> bold_;
    std::vector<OpenFont> open_;
    uint64_t uses_ = 0;
    std::string scratch_;
    ApproximateTextMeasurer fallback_;
};

}  // namespace engine
