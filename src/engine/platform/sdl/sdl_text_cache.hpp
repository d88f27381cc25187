#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/text_layout.hpp"

namespace engine {

class SdlFontSet;

// Text runs laid out and rasterised once, at the pixel size they are shown at, and kept for
// the frames after. Glyphs are drawn white so any colour can tint them; the outline is a
// second picture drawn under the fill. The least recently drawn blocks go first when the count
// or the total picture size grows past its bound.
class SdlTextCache {
public:
    struct Line {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        Vec2 fill_size;  // in output pixels
        Vec2 outline_size;
        size_t row = 0;  // empty lines have no pictures but keep their row
    };
    // Only what changes the pictures is part of a block: where it goes in its box is worked out
    // each frame, so a moving or growing box costs nothing.
    struct Block {
        std::vector<Line> lines;
        size_t rows = 0;
        float line_height = 0.0f;  // in the run's local units
        float pixels_per_unit = 1.0f;
        // What it was made from, to tell hash collisions apart.
        std::string text;
        float size = 0.0f;
        bool bold = false;
        float wrap_width = 0.0f;  // 0: not wrapped
        int pixel_size = 0;
        int outline_pixels = 0;
        size_t texels = 0;
        uint64_t last_used = 0;
    };

    static constexpr size_t kDefaultMaxBlocks = 512;
    static constexpr size_t kDefaultMaxTexels = size_t{16} << 20;

    SdlTextCache(SDL_Renderer* renderer, SdlFontSet& fonts, size_t max_blocks = kDefaultMaxBlocks,
                 size_t max_texels = kDefaultMaxTexels);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The run drawn at `pixels_per_unit` output pixels per local unit; null when there is
    // nothing to draw (no font, no visible glyphs).
    const Block* find_or_make(const TextRun& run, float pixels_per_unit);
    // Top-left corners of a line's pictures in the run's local units, placed by its alignment.
    static Vec2 fill_corner(const Block& block, const Line& line, const TextRun& run);
    static Vec2 outline_corner(const Block& block, const Line& line, const TextRun& run);
    void clear();
    size_t size() const { return blocks_.size(); }

private:
    static int pixel_size_for(const TextRun& run, float pixels_per_unit);
    static int outline_pixels_for(const TextRun& run, float pixels_per_unit);
    static float wrap_width_of(const TextRun& run);
    static uint64_t key_of(const TextRun& run, int pixel_size, int outline_pixels);
    static bool made_from(const Block& block, const TextRun& run, int pixel_size,
                          int outline_pixels);
    void make(Block& block, const TextRun& run, float pixels_per_unit);
    SDL_Texture* rasterise(std::string_view text, int pixel_size, bool bold, int outline_pixels,
                           Vec2& size_out);
    void release(Block& block);
    void evict_for(size_t incoming_texels);

    SDL_Renderer* renderer_;
    SdlFontSet* fonts_;
    size_t max_blocks_;
    size_t max_texels_;
    size_t texels_ = 0;
    uint64_t uses_ = 0;
    std::unordered_map<uint64_t, Block> blocks_;
    TextLayout layout_;
    std::string scratch_;
};

}  // namespace engine
