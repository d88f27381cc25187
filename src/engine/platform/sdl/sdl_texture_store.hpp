#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/vec2.hpp"
#include "engine/platform/sdl/picture_decoder.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture_id.hpp"

namespace engine {

// The pictures a renderer has loaded, each with an optional copy pre-scaled to the output's
// scale: the software renderer then draws a picture shown at its natural size (a full-screen
// background above all) as a plain copy instead of rescaling it every frame. Pictures may
// decode on worker threads: such a picture has its size at once, from its file's header, and
// its texture once upload_decoded() has made it on the main thread.
class SdlTextureStore {
public:
    explicit SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureStore();
    SdlTextureStore(const SdlTextureStore&) = delete;
    SdlTextureStore& operator=(const SdlTextureStore&) = delete;

    // Pictures loaded from now on decode on `threads` worker threads.
    void decode_in_background(unsigned threads);
    // PNG or JPG; the same file gives the same id. NO_TEXTURE when it cannot be read; decoded
    // in the background (when asked to, and the header states the size) it has no texture
    // until upload_decoded() made it, and none after a failed decode.
    TextureId load(const std::filesystem::path& file);
    // Makes textures of the pictures decoded since, for about `budget_ms` and at least one;
    // waiting for every picture asked for when `wait` is set.
    Renderer::PictureProgress upload_decoded(double budget_ms, bool wait = false);
    SDL_Texture* texture(TextureId id) const;
    Vec2 size(TextureId id) const;
    // Every pixel fully opaque: drawn at full opacity it needs no blending, which the software
    // renderer does much faster.
    bool opaque(TextureId id) const;

    // Copies of a picture one picture may keep: plain and mirrored, in a few tints.
    static constexpr size_t MAX_COPIES = 8;

    // The picture scaled by `scale` (output pixels per texel), mirrored left to right when
    // asked, its colours multiplied by `tint` (alpha kept), made on first use. Null when it
    // cannot be made or the picture keeps MAX_COPIES already: a tint that changes every frame
    // must not make a copy every frame.
    SDL_Texture* scaled(TextureId id, float scale, bool mirrored = false,
                        SDL_Color tint = {255, 255, 255, 255});
    // Pieces of a picture one picture may keep at once.
    static constexpr size_t MAX_PIECES = 16;

    // A part of the picture (`source`, in texels) at exactly `width` x `height` pixels, for a
    // piece shown stretched, as a nine-sliced panel's edges and middle are: the software
    // renderer would otherwise rescale and blend it every frame. Made the second frame in a
    // row it is asked for at that size, so that a piece whose size changes every frame makes
    // none; null until then, when it cannot be made, or when the picture keeps MAX_PIECES.
    SDL_Texture* piece(TextureId id, SDL_Rect source, int width, int height);
    // A new frame begins: pieces the last frame did not ask for are let go.
    void begin_frame();
    // The output changed size: every scaled copy and piece is stale.
    void drop_scaled();
    // Copies of fully opaque pictures are made in this pixel format (by default one with
    // alpha). The output's own lets the software renderer copy them row by row instead of
    // converting every pixel.
    void set_opaque_copy_format(Uint32 format) { opaque_copy_format_ = format; }

private:
    struct ScaledCopy {
        bool mirrored = false;
        SDL_Color tint{255, 255, 255, 255};
        SDL_Texture* texture = nullptr;  // null: it could not be made
    };
    struct PieceCopy {
        SDL_Rect source{};
        int width = 0;
        int height = 0;
        uint64_t asked_in = 0;  // frame
        bool made = false;      // tried; the texture stays null when it could not be made
        SDL_Texture* texture = nullptr;
    };
    struct Entry {
        std::string name;
        // Null while it decodes in the background.
        SDL_Texture* texture = nullptr;
        Vec2 size;
        bool opaque = false;
        // All for the scale `scaled_for`.
        std::vector<ScaledCopy> copies;
        float scaled_for = 0.0f;
        std::vector<PieceCopy> pieces;
    };

    TextureId add(SDL_Texture* texture, std::string name, bool opaque);
    TextureId add_decoding(std::string name, Vec2 size);
    SDL_Texture* make_texture(const std::string& name, const PictureDecoder::Picture& picture);
    void finish_decoding(PictureDecoder::Done& done);
    static void drop_copies(Entry& entry);
    static void drop_pieces(Entry& entry, uint64_t asked_before);
    SDL_Texture* make_scaled(const Entry& entry, float scale, bool mirrored, SDL_Color tint);
    // `source` null: the whole picture.
    SDL_Texture* make_copy(const Entry& entry, const SDL_Rect* source, int width, int height,
                           bool mirrored, SDL_Color tint);

    SDL_Renderer* renderer_;
    Uint32 opaque_copy_format_ = SDL_PIXELFORMAT_ARGB8888;
    uint64_t frame_ = 1;
    std::vector<Entry> entries_;  // by id - 1
    std::unordered_map<std::string, TextureId> by_name_;
    std::unique_ptr<PictureDecoder> decoder_;
    // Decoded, waiting for their textures.
    std::vector<PictureDecoder::Done> decoded_;
    size_t next_decoded_ = 0;
};

}  // namespace engine
