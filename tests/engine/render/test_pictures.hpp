#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>

namespace render_test {

// A picture of two opaque halves, white on the left and red on the right, written as PNG
// (or JPG when the name says so). With `clear_corner` its top left pixel is transparent, so
// the picture is drawn blended. Returns false when it cannot be written.
inline bool write_halves_picture(const std::filesystem::path& file, int width, int height,
                                 bool clear_corner = false) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    const SDL_Rect left{0, 0, width / 2, height};
    const SDL_Rect right{width / 2, 0, width - width / 2, height};
    SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    if (clear_corner) {
        const SDL_Rect corner{0, 0, 1, 1};
        SDL_FillRect(surface, &corner, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    }
    const std::string name = file.string();
    const bool jpg = file.extension() == ".jpg";
    const int result =
        jpg ? IMG_SaveJPG(surface, name.c_str(), 95) : IMG_SavePNG(surface, name.c_str());
    SDL_FreeSurface(surface);
    return result == 0;
}

}  // namespace render_test
