#pragma once

#include <filesystem>
#include <memory>

struct SDL_Surface;

// An RGBA picture in memory, read from and written to PNG or JPEG files.
class Surface {
public:
    // A fully transparent picture.
    static Surface blank(int width, int height);
    // Null (see valid()) when the file cannot be read; the reason is logged.
    static Surface load(const std::filesystem::path& file);

    bool valid() const { return pixels_ != nullptr; }
    int width() const;
    int height() const;

    // Copies the whole of `source` to (x, y), alpha included, without blending.
    void copy_from(const Surface& source, int x, int y);

    bool save_png(const std::filesystem::path& file) const;
    bool save_jpeg(const std::filesystem::path& file, int quality) const;

private:
    struct Free {
        void operator()(SDL_Surface* surface) const;
    };
    explicit Surface(SDL_Surface* pixels) : pixels_(pixels) {}

    std::unique_ptr<SDL_Surface, Free> pixels_;
};
