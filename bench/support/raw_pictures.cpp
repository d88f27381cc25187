/*
 * Turns image files into SDL textures, keyed by path in one map that owns them all. load() fills
 * an entry and returns a pointer to it, which stays valid as the map grows because std::map never
 * moves its nodes. scaled() takes such an entry and adds the second texture on first use. The
 * destructor frees both, so this object must go before its renderer, which takes its textures with
 * it.
 */
#include "support/raw_pictures.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

RawPictures::~RawPictures() {
    for (auto& [path, picture] : pictures_) {
        if (picture.texture)
            SDL_DestroyTexture(picture.texture);
        if (picture.scaled)
            SDL_DestroyTexture(picture.scaled);
    }
}

RawPictures::Picture* RawPictures::load(const std::filesystem::path& file) {
    const auto found = pictures_.find(file.string());
    if (found != pictures_.end())
        return found->second.texture ? &found->second : nullptr;
    // The entry is made before the file is read, so a failed load leaves a null texture behind and
    // later calls return null without trying the disk again.
    Picture& picture = pictures_[file.string()];
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface)
        return nullptr;
    picture.opaque = is_opaque(surface);
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
    if (!picture.texture)
        return nullptr;
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    return &picture;
}

SDL_Texture* RawPictures::scaled(Picture& picture) {
    if (picture.scaled)
        return picture.scaled;
    // A 3 pixel side at scale 0.1 rounds to 0 and is raised to 1, since SDL refuses a texture with
    // an empty side.
    const int w =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width) * scale_)));
    const int h =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.height) * scale_)));
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy)
        return picture.texture;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    // With blending off the copy receives the picture's alpha unchanged instead of a mix with its
    // undefined first contents.
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    // The software renderer may have left the alpha of an earlier quad on the picture.
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
    SDL_RenderCopy(renderer_, picture.texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    picture.scaled = copy;
    return copy;
}

bool RawPictures::is_opaque(SDL_Surface* surface) {
    // Palette formats do not count as alpha formats, yet their entries can be transparent, so they
    // go through the pixel check.
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette)
        return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w && opaque; ++x)
            opaque = (row[x] >> 24) == 0xff;
    }
    SDL_FreeSurface(argb);
    return opaque;
}
