/*
 * Keeps an SDL surface in an owning handle that frees it on destruction. Pictures start in blank
 * or load, both with the same 32-bit RGBA layout, are combined with copy_from and leave through
 * the save functions, which log a failure and return false. A null handle has to be ruled out with
 * valid() before its size is read, because width and height go straight through the pointer.
 */
#include "surface.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

void Surface::Free::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Surface Surface::blank(int width, int height) {
    // SDL clears new surfaces to zero: transparent black.
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

Surface Surface::load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        spdlog::error("cannot read {}: {}", file.string(), IMG_GetError());
        return Surface(nullptr);
    }
    // One pixel layout for every frame, so copies never convert or blend.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion makes a separate surface, so the loaded one is freed here whether or not it
    // succeeded.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        spdlog::error("cannot convert {}: {}", file.string(), SDL_GetError());
    return Surface(rgba);
}

int Surface::width() const {
    return pixels_->w;
}

int Surface::height() const {
    return pixels_->h;
}

void Surface::copy_from(const Surface& source, int x, int y) {
    // Surfaces with alpha blend by default, which would mix see-through pixels with the target
    // instead of replacing it. The mode stays set on the source's SDL surface.
    SDL_SetSurfaceBlendMode(source.pixels_.get(), SDL_BLENDMODE_NONE);
    SDL_Rect target{x, y, source.width(), source.height()};
    SDL_BlitSurface(source.pixels_.get(), nullptr, pixels_.get(), &target);
}

bool Surface::save_png(const std::filesystem::path& file) const {
    if (IMG_SavePNG(pixels_.get(), file.c_str()) == 0)
        return true;
    spdlog::error("cannot write {}: {}", file.string(), IMG_GetError());
    return false;
}

bool Surface::save_jpeg(const std::filesystem::path& file, int quality) const {
    if (IMG_SaveJPG(pixels_.get(), file.c_str(), quality) == 0)
        return true;
    spdlog::error("cannot write {}: {}", file.string(), IMG_GetError());
    return false;
}
