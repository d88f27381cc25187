// What the tests of the real binary share: running a command, reading its report, and reading
// the pixels of a screenshot or of a window grabbed from the X server.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace smoke {

struct RunResult {
    int exit_code = -1;
    std::string output;
};

std::string quoted(const std::string& s);
// Runs a shell command with its output going to `log`, then reads the log back.
RunResult run(const std::string& command, const std::filesystem::path& log);
bool have_command(const char* name);
// The "battle" part of a report the game wrote; an empty object when the file is missing or
// holds no report.
nlohmann::json battle_in_report(const std::filesystem::path& report);

struct Pixel {
    int r, g, b;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A PNG (or any picture SDL_image reads) as RGBA bytes; null when it cannot be read.
SurfacePtr load_rgba(const std::filesystem::path& file);
// A window dump written by xwd (32 bits a pixel, as Xvfb's 24-bit screens give), as RGBA
// bytes; null when it is not one.
SurfacePtr load_xwd(const std::filesystem::path& file);

Pixel pixel_at(SDL_Surface* s, int x, int y);

template <class Predicate>
int count_where(SDL_Surface* s, SDL_Rect box, Predicate predicate) {
    int hits = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x)
            hits += predicate(pixel_at(s, x, y)) ? 1 : 0;
    }
    return hits;
}

// How many pixels of a box are close to a colour.
int count_near(SDL_Surface* s, SDL_Rect box, Pixel want, int tolerance);

}  // namespace smoke
