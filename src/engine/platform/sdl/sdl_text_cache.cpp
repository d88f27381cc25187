/*
 * Turns text runs into white textures and keeps them between frames under a hash of what shapes
 * their pictures. A lookup rounds the run's size and outline to whole pixels, hashes them with the
 * text and checks a hit against the stored inputs; on a miss it lays out the lines, rasterises
 * them, evicts old blocks and stores the new one. Box position and alignment stay out of the
 * block, and the corner functions apply them afterwards. texels_ has to equal the sum over the
 * stored blocks, and the renderer must outlive the cache, whose destructor destroys the textures.
 */
#include "engine/platform/sdl/sdl_text_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/sdl/sdl_font_set.hpp"

namespace engine {

namespace {

// Below this the glyphs are unreadable smudges: not worth a picture.
constexpr float kMinPixelSize = 2.0f;

// One FNV-1a step per byte, low byte first; all eight bytes go in, so a value's zero upper bytes
// still stir the hash.
uint64_t mix(uint64_t hash, uint64_t value) {
    constexpr uint64_t kPrime = 0x100000001b3ull;
    for (int i = 0; i < 8; ++i) {
        hash = (hash ^ (value & 0xff)) * kPrime;
        value >>= 8;
    }
    return hash;
}

// The bit pattern lands in the low 32 bits with zeros above, so key_of can pack two floats into
// one value without overlap.
uint64_t bits_of(float v) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Share of the spare room that goes before the text: with 40 units spare, center puts 20 in front.
float align_factor(TextAlign align) {
    switch (align) {
        case TextAlign::begin:
            return 0.0f;
        case TextAlign::center:
            return 0.5f;
        case TextAlign::end:
            return 1.0f;
    }
    return 0.0f;
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlFontSet& fonts, size_t max_blocks,
                           size_t max_texels)
    : renderer_(renderer),
      fonts_(&fonts),
      max_blocks_(std::max<size_t>(max_blocks, 1)),
      max_texels_(max_texels),
      layout_(fonts) {}

SdlTextCache::~SdlTextCache() {
    clear();
}

// A Line holds bare texture pointers and frees nothing itself, so every block is released before
// the map forgets it.
void SdlTextCache::clear() {
    for (auto& [key, block] : blocks_)
        release(block);
    blocks_.clear();
    texels_ = 0;
}

const SdlTextCache::Block* SdlTextCache::find_or_make(const TextRun& run, float pixels_per_unit) {
    // Written as a negated >= so that a NaN size is turned away too. Size 12 at 0.1 pixels per
    // unit gives 1.2, below the limit, and nothing is made.
    if (!fonts_->available() || !(run.style.size * pixels_per_unit >= kMinPixelSize)) {
        return nullptr;
    }
    const int pixel_size = pixel_size_for(run, pixels_per_unit);
    const int outline_pixels = outline_pixels_for(run, pixels_per_unit);
    const uint64_t key = key_of(run, pixel_size, outline_pixels);
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        // Equal keys don't prove equal runs. On a collision the old block gives way, its texels
        // taken off the total first, and the new one takes its key.
        if (made_from(it->second, run, pixel_size, outline_pixels)) {
            it->second.last_used = ++uses_;
            // A block without pictures is kept too, so a blank run isn't laid out again each
            // frame; the caller gets null for it.
            return it->second.lines.empty() ? nullptr : &it->second;
        }
        texels_ -= it->second.texels;
        release(it->second);
        blocks_.erase(it);
    }
    Block block;
    block.pixel_size = pixel_size;
    block.outline_pixels = outline_pixels;
    make(block, run, pixels_per_unit);
    // Room is made before the block goes in, so eviction can't pick the block about to be
    // returned.
    evict_for(block.texels);
    block.last_used = ++uses_;
    texels_ += block.texels;
    // Map elements stay put when the table grows, so the returned pointer holds until the block is
    // evicted, replaced or cleared.
    Block& stored = blocks_.emplace(key, std::move(block)).first->second;
    return stored.lines.empty() ? nullptr : &stored;
}

int SdlTextCache::pixel_size_for(const TextRun& run, float pixels_per_unit) {
    // 15 at 1.5 is 22.5 and rounds to 23; 15 at 1.52 gives 23 too, so nearby scales share a block.
    const long size = std::lround(run.style.size * pixels_per_unit);
    return static_cast<int>(std::clamp<long>(size, 1, SdlFontSet::MAX_PIXEL_SIZE));
}

int SdlTextCache::outline_pixels_for(const TextRun& run, float pixels_per_unit) {
    if (!(run.style.outline_width > 0.0f))
        return 0;
    // A thin outline doesn't round away: 0.3 units at 1 pixel per unit rounds to 0 and is raised
    // to 1.
    return static_cast<int>(std::max(1l, std::lround(run.style.outline_width * pixels_per_unit)));
}

float SdlTextCache::wrap_width_of(const TextRun& run) {
    // An unwrapped run reports 0 whatever its box, so widening the box finds the same block.
    return run.wrap && run.box.size.x > 0.0f ? run.box.size.x : 0.0f;
}

uint64_t SdlTextCache::key_of(const TextRun& run, int pixel_size, int outline_pixels) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : run.text)
        hash = mix(hash, static_cast<unsigned char>(c));
    // Pixel size in the upper half, outline in the lower: 23 and 2 pack to 0x1700000002.
    hash = mix(hash,
               (static_cast<uint64_t>(pixel_size) << 32) | static_cast<uint32_t>(outline_pixels));
    hash = mix(hash, (bits_of(run.style.size) << 32) | bits_of(wrap_width_of(run)));
    return mix(hash, run.style.bold ? 1u : 0u);
}

bool SdlTextCache::made_from(const Block& block, const TextRun& run, int pixel_size,
                             int outline_pixels) {
    // Compares every input that key_of hashes; a field added to one has to be added to the other.
    return block.pixel_size == pixel_size && block.outline_pixels == outline_pixels &&
           block.size == run.style.size && block.bold == run.style.bold &&
           block.wrap_width == wrap_width_of(run) && block.text == run.text;
}

void SdlTextCache::make(Block& block, const TextRun& run, float pixels_per_unit) {
    block.text = run.text;
    block.size = run.style.size;
    block.bold = run.style.bold;
    block.wrap_width = wrap_width_of(run);
    block.pixels_per_unit = pixels_per_unit;
    // Lines break at the run's own size, not the pixel size, so the output scale doesn't move the
    // breaks.
    layout_.lay_out(run.text, Rect{0.0f, 0.0f, block.wrap_width, 0.0f}, block.size, block.bold,
                    TextAlign::begin, TextAlign::begin, block.wrap_width > 0.0f);
    block.rows = layout_.lines().size();
    block.line_height = layout_.line_height();
    for (size_t row = 0; row < block.rows; ++row) {
        const std::string_view text = layout_.lines()[row].text;
        Line line;
        line.row = row;
        line.fill = rasterise(text, block.pixel_size, block.bold, 0, line.fill_size);
        // A line that yields no picture gets no Line entry, so lines can be shorter than rows; row
        // keeps the true position for fill_corner.
        if (!line.fill)
            continue;
        block.texels += static_cast<size_t>(line.fill_size.x * line.fill_size.y);
        if (block.outline_pixels > 0) {
            line.outline = rasterise(text, block.pixel_size, block.bold, block.outline_pixels,
                                     line.outline_size);
            block.texels += static_cast<size_t>(line.outline_size.x * line.outline_size.y);
        }
        block.lines.push_back(line);
    }
}

// The picture's own width may differ a little from the measure at design size: the picture
// itself is aligned in the box. Each picture sits in the middle of its line's height.
Vec2 SdlTextCache::fill_corner(const Block& block, const Line& line, const TextRun& run) {
    const Vec2 size = line.fill_size / block.pixels_per_unit;
    const float all_rows = block.line_height * static_cast<float>(block.rows);
    const Rect& box = run.box;
    // Centred in a 200 x 100 box, a 120 x 40 picture at 2 pixels per unit is 60 x 20 units, so x
    // moves by 70. With three rows of height 24, row 1 sits 14 + 24 + 2 = 40 below the top.
    return {box.left() + (box.size.x - size.x) * align_factor(run.align_x),
            box.top() + (box.size.y - all_rows) * align_factor(run.align_y) +
                block.line_height * static_cast<float>(line.row) +
                (block.line_height - size.y) * 0.5f};
}

// The outline picture is larger by the outline's width on every side.
Vec2 SdlTextCache::outline_corner(const Block& block, const Line& line, const TextRun& run) {
    const float shift = static_cast<float>(block.outline_pixels) / block.pixels_per_unit;
    return fill_corner(block, line, run) - Vec2{shift, shift};
}

SDL_Texture* SdlTextCache::rasterise(std::string_view text, int pixel_size, bool bold,
                                     int outline_pixels, Vec2& size_out) {
    if (text.empty())
        return nullptr;
    TTF_Font* font = fonts_->font(pixel_size, bold, outline_pixels);
    if (!font)
        return nullptr;
    // The view may be a slice with no terminator of its own, and SDL_ttf wants a C string.
    scratch_.assign(text);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    size_out = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void SdlTextCache::release(Block& block) {
    for (Line& line : block.lines) {
        if (line.fill)
            SDL_DestroyTexture(line.fill);
        if (line.outline)
            SDL_DestroyTexture(line.outline);
    }
    block.lines.clear();
}

void SdlTextCache::evict_for(size_t incoming_texels) {
    // A block larger than max_texels_ on its own empties the cache; the loop then stops at the end
    // iterator and the block is stored over the bound.
    while (blocks_.size() >= max_blocks_ || texels_ + incoming_texels > max_texels_) {
        const auto oldest = std::min_element(
            blocks_.begin(), blocks_.end(),
            [](const auto& a, const auto& b) { return a.second.last_used < b.second.last_used; });
        if (oldest == blocks_.end())
            return;
        Block& block = oldest->second;
        texels_ -= block.texels;
        release(block);
        blocks_.erase(oldest);
    }
}

}  // namespace engine
