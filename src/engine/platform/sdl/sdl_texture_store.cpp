/*
 * Turns picture files into SDL textures and hands out ids, each one more than the entry's index in
 * entries_. With a decoder running, load can return an id whose size is known but whose texture
 * stays null until upload_decoded has handled it; otherwise the picture is decoded on the spot.
 * Copies at the shown size are drawn through the renderer on request: whole pictures by scaled,
 * parts by piece. begin_frame has to run once per frame, because piece judges by the frame count
 * which copies are worth making and keeping. Everything that touches textures belongs on the
 * renderer's thread.
 */
#include "engine/platform/sdl/sdl_texture_store.hpp"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/data/picture_header.hpp"

namespace engine {

// Copies go first, then the pictures. An entry still decoding has a null texture, which
// SDL_DestroyTexture turns away.
SdlTextureStore::~SdlTextureStore() {
    drop_scaled();
    for (Entry& entry : entries_)
        SDL_DestroyTexture(entry.texture);
}

void SdlTextureStore::decode_in_background(unsigned threads) {
    decoder_ = std::make_unique<PictureDecoder>(threads);
}

TextureId SdlTextureStore::load(const std::filesystem::path& file) {
    // Normalised by text alone, without touching the disk: art/../art/card.png and art/card.png
    // share one entry.
    const std::string name = file.lexically_normal().string();
    if (const auto it = by_name_.find(name); it != by_name_.end())
        return it->second;
    if (decoder_) {
        // Callers can ask for the size straight away, so only a picture whose header states it is
        // left to the decoder; others are decoded here.
        if (const auto size = PictureHeader::stated_size(file)) {
            const TextureId id = add_decoding(name, *size);
            // The id doubles as the decoder's ticket, so the entry must exist before the request:
            // finish_decoding looks it up by that number.
            decoder_->request(id, name);
            return id;
        }
    }
    const PictureDecoder::Picture picture = PictureDecoder::decode(name);
    SDL_Texture* texture = make_texture(name, picture);
    // A failure here adds no entry, so a later load of the same file tries again. A failed
    // background decode keeps its id and is not retried.
    return texture ? add(texture, name, picture.opaque) : NO_TEXTURE;
}

SDL_Texture* SdlTextureStore::make_texture(const std::string& name,
                                           const PictureDecoder::Picture& picture) {
    if (!picture.surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture.surface.get());
    if (!texture) {
        spdlog::warn("Renderer: cannot make a texture of {}: {}", name, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

Renderer::PictureProgress SdlTextureStore::upload_decoded(double budget_ms, bool wait) {
    Renderer::PictureProgress progress;
    if (!decoder_)
        return progress;
    if (wait)
        decoder_->wait_for_all();
    decoder_->take_finished(decoded_);
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticks_per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    // The budget is checked after each upload, so at least one waiting picture goes up per call.
    // With 4 ms and uploads of 3 ms each, two go up: 3 is under the budget, 6 is not. Waiting
    // ignores the budget.
    while (next_decoded_ < decoded_.size()) {
        finish_decoding(decoded_[next_decoded_++]);
        // Set for a failed decode as well, since that picture is settled too.
        progress.arrived = true;
        const auto spent = static_cast<double>(SDL_GetPerformanceCounter() - start);
        if (!wait && spent >= budget_ms * ticks_per_ms)
            break;
    }
    // next_decoded_ marks how far the list is used up. Pictures left by a spent budget stay for
    // the next call, so the list and the index are reset together, and only at the end.
    if (next_decoded_ == decoded_.size()) {
        decoded_.clear();
        next_decoded_ = 0;
    }
    progress.complete = decoded_.empty() && decoder_->outstanding() == 0;
    return progress;
}

void SdlTextureStore::finish_decoding(PictureDecoder::Done& done) {
    Entry& entry = entries_[done.ticket - 1];
    // Moved into a local so the decoded pixels are let go on return instead of staying until the
    // list is cleared.
    const PictureDecoder::Picture picture = std::move(done.picture);
    if (!picture.surface) {
        spdlog::warn("Renderer: cannot decode {}", entry.name);
        return;
    }
    entry.texture = make_texture(entry.name, picture);
    entry.opaque = picture.opaque;
    // Replaces the size taken from the file's header with that of the decoded picture.
    entry.size = {static_cast<float>(picture.surface->w), static_cast<float>(picture.surface->h)};
}

TextureId SdlTextureStore::add(SDL_Texture* texture, std::string name, bool opaque) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    Entry entry;
    entry.name = std::move(name);
    entry.texture = texture;
    entry.size = {static_cast<float>(width), static_cast<float>(height)};
    entry.opaque = opaque;
    entries_.push_back(std::move(entry));
    // Taken after the push, so the first entry gets id 1 and lookups subtract 1.
    const auto id = static_cast<TextureId>(entries_.size());
    by_name_.emplace(entries_.back().name, id);
    return id;
}

TextureId SdlTextureStore::add_decoding(std::string name, Vec2 size) {
    Entry entry;
    entry.name = std::move(name);
    entry.size = size;
    entries_.push_back(std::move(entry));
    const auto id = static_cast<TextureId>(entries_.size());
    by_name_.emplace(entries_.back().name, id);
    return id;
}

SDL_Texture* SdlTextureStore::texture(TextureId id) const {
    return id == NO_TEXTURE || id > entries_.size() ? nullptr : entries_[id - 1].texture;
}

Vec2 SdlTextureStore::size(TextureId id) const {
    return id == NO_TEXTURE || id > entries_.size() ? Vec2{} : entries_[id - 1].size;
}

bool SdlTextureStore::opaque(TextureId id) const {
    return id != NO_TEXTURE && id <= entries_.size() && entries_[id - 1].opaque;
}

SDL_Texture* SdlTextureStore::scaled(TextureId id, float scale, bool mirrored, SDL_Color tint) {
    if (id == NO_TEXTURE || id > entries_.size())
        return nullptr;
    Entry& entry = entries_[id - 1];
    // Still decoding: nothing to copy, and nothing to remember as failed.
    if (!entry.texture)
        return nullptr;
    // An entry holds copies for one scale at a time: going from 1.0 to 1.5 drops all its copies,
    // mirrored and tinted ones included.
    if (entry.scaled_for != scale) {
        drop_copies(entry);
        entry.scaled_for = scale;
    }
    // Opacity is not baked in, so tints that differ only in alpha share a copy.
    tint.a = 255;
    for (const ScaledCopy& copy : entry.copies) {
        if (copy.mirrored == mirrored && copy.tint.r == tint.r && copy.tint.g == tint.g &&
            copy.tint.b == tint.b) {
            return copy.texture;
        }
    }
    if (entry.copies.size() >= MAX_COPIES)
        return nullptr;
    // A failed copy is remembered as null, so it isn't tried again each frame; it takes a place in
    // the list until the copies are dropped.
    entry.copies.push_back({mirrored, tint, make_scaled(entry, scale, mirrored, tint)});
    return entry.copies.back().texture;
}

SDL_Texture* SdlTextureStore::piece(TextureId id, SDL_Rect source, int width, int height) {
    if (id == NO_TEXTURE || id > entries_.size() || width <= 0 || height <= 0)
        return nullptr;
    Entry& entry = entries_[id - 1];
    for (PieceCopy& piece : entry.pieces) {
        if (piece.width != width || piece.height != height ||
            !SDL_RectEquals(&piece.source, &source))
            continue;
        // Made only when asked for in two frames running. First asked in frame 10, it is noted and
        // null comes back; in frame 11, 10 + 1 matches and the copy is drawn. A second request
        // within frame 10 doesn't match, and a piece whose size changes each frame never costs a
        // copy.
        if (!piece.made && piece.asked_in + 1 == frame_) {
            piece.texture = make_copy(entry, &source, width, height, false, {255, 255, 255, 255});
            piece.made = true;
        }
        piece.asked_in = frame_;
        return piece.texture;
    }
    // When the list is full the request isn't noted, so it can't lead to a copy until begin_frame
    // has freed a place.
    if (entry.pieces.size() < MAX_PIECES)
        entry.pieces.push_back({source, width, height, frame_});
    return nullptr;
}

void SdlTextureStore::begin_frame() {
    ++frame_;
    // Keeps what the frame just ended asked for: on entering frame 12, pieces last asked for in 11
    // stay and those from 10 go.
    for (Entry& entry : entries_)
        drop_pieces(entry, frame_ - 1);
}

void SdlTextureStore::drop_pieces(Entry& entry, uint64_t asked_before) {
    // The predicate also destroys the texture, which works because it runs exactly once per
    // element.
    std::erase_if(entry.pieces, [asked_before](const PieceCopy& piece) {
        if (piece.asked_in >= asked_before)
            return false;
        if (piece.texture)
            SDL_DestroyTexture(piece.texture);
        return true;
    });
}

void SdlTextureStore::drop_scaled() {
    for (Entry& entry : entries_) {
        drop_copies(entry);
        // Any frame number in use is below UINT64_MAX, so this drops every piece.
        drop_pieces(entry, UINT64_MAX);
    }
}

void SdlTextureStore::drop_copies(Entry& entry) {
    for (const ScaledCopy& copy : entry.copies) {
        if (copy.texture)
            SDL_DestroyTexture(copy.texture);
    }
    entry.copies.clear();
    // The next request then takes up its scale afresh.
    entry.scaled_for = 0.0f;
}

// Drawn once through the renderer itself with its best filter, alpha copied as it is. Every
// setting the copy reads is set here: SDL's software renderer leaves a picture's colour and
// alpha modulation at the colour of the last upright quad drawn with it (a fading card, a
// dimmed icon), which would bake that fade into the copy.
SDL_Texture* SdlTextureStore::make_scaled(const Entry& entry, float scale, bool mirrored,
                                          SDL_Color tint) {
    // 101 at 1.5 is 151.5 and becomes 152. At least 1, because SDL refuses a texture without width
    // or height: 3 at 0.1 would round to 0.
    const int width = std::max(1, static_cast<int>(std::lround(entry.size.x * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(entry.size.y * scale)));
    return make_copy(entry, nullptr, width, height, mirrored, tint);
}

SDL_Texture* SdlTextureStore::make_copy(const Entry& entry, const SDL_Rect* source, int width,
                                        int height, bool mirrored, SDL_Color tint) {
    // A picture with transparency needs a format with alpha; an opaque one can do without.
    const Uint32 format =
        entry.opaque ? opaque_copy_format_ : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy)
        return nullptr;
    SDL_Texture* previous_target = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        // A new target's contents are undefined; without blending each pixel is overwritten, so no
        // clear is needed.
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeBest);
        SDL_SetTextureColorMod(entry.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(entry.texture, 255);
        // A null source takes the whole picture, and the null destination stretches it over the
        // whole copy.
        ok = SDL_RenderCopyEx(renderer_, entry.texture, source, nullptr, 0.0, nullptr,
                              mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0;
        // The picture itself is also drawn directly, so tint, filter and blending go back to what
        // make_texture left.
        SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    // Going back to the window brings back its own viewport and clip rectangle.
    SDL_SetRenderTarget(renderer_, previous_target);
    // Checked only after the old target is back, so the copy is no longer being drawn to when it
    // is destroyed.
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    return copy;
}

}  // namespace engine
