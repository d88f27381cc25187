/*
 * Loads a picture through SDL_image and converts it to one fixed byte order, so tests can compare
 * pixels whatever format the file had. A failed load or conversion leaves no surface, so valid()
 * has to be checked before size or pixels are asked for.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

// A picture file read into RGBA bytes, for looking at single pixels.
class LoadedPicture {
public:
    using Rgba = std::array<std::uint8_t, 4>;

    explicit LoadedPicture(const std::filesystem::path& file) {
        // The surface as loaded is freed when the constructor ends; the converted copy is the one
        // kept.
        std::unique_ptr<SDL_Surface, Free> loaded(IMG_Load(file.c_str()));
        if (loaded)
            pixels_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    bool valid() const { return pixels_ != nullptr; }
    int width() const { return pixels_->w; }
    int height() const { return pixels_->h; }

    // There is no range check: x must be below width() and y below height(), both from zero.
    Rgba at(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than width * 4 when SDL pads them.
        const auto* row = static_cast<const std::uint8_t*>(pixels_->pixels) + y * pixels_->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    bool any_visible() const {
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (at(x, y)[3] != 0)
                    return true;
            }
        }
        return false;
    }

private:
    struct Free {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, Free> pixels_;
};
