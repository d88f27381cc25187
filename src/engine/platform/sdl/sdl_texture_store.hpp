#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/vec2.hpp"
#include "engine/render/texture_id.hpp"

namespace engine {

// The pictures a renderer has loaded, each with an optional copy pre-scaled to the output's
// scale: the software renderer then draws a picture shown at its natural size (a full-screen
// background above all) as a plain copy instead of rescaling it every frame.
class SdlTextureStore {
public:
    explicit SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureStore();
    SdlTextureStore(const SdlTextureStore&) = delete;
    SdlTextureStore& operator=(const SdlTextureStore&) = delete;

    // PNG or JPG; the same file gives the same id. NO_TEXTURE when it cannot be read.
    TextureId load(const std::filesystem::path& file);
    SDL_Texture* texture(TextureId id) const;
    Vec2 size(TextureId id) const;
    // Every pixel fully opaque: drawn at full opacity it needs no blending, which the software
    // renderer does much faster.
    bool opaque(TextureId id) const;

    // The picture scaled by `scale` (output pixels per texel), made on first use; null when it
    // cannot be made.
    SDL_Texture* scaled(TextureId id, float scale);
    // The output changed size: every scaled copy is stale.
    void drop_scaled();

private:
    struct Entry {
        std::string name;
        SDL_Texture* texture = nullptr;
        Vec2 size;
        bool opaque = false;
        SDL_Texture* scaled = nullptr;
        float scaled_for = 0.0f;
        bool scaling_failed = false;
    };

    static bool is_opaque(SDL_Surface* surface);
    TextureId add(SDL_Texture* texture, std::string name, bool opaque);
    SDL_Texture* make_scaled(const Entry& entry, float scale);

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;  // by id - 1
    std::unordered_map<std::string, TextureId> by_name_;
};

}  // namespace engine
