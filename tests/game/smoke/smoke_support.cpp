/*
 * Runs shell commands for the smoke tests and turns what they leave behind into values a test can
 * compare. A command's output goes through a log file and comes back with its exit code. Pictures,
 * whether read by SDL_image or from an xwd dump, end as surfaces with the bytes in the order red,
 * green, blue, alpha. The pixel reader and the counting built on it rely on that layout, so a
 * surface from elsewhere must be converted first.
 */
#include "smoke_support.hpp"

#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace smoke {

std::string quoted(const std::string& s) {
    // Single quotes keep the shell from splitting a path at spaces or expanding characters such as
    // $ in it.
    return "'" + s + "'";
}

RunResult run(const std::string& command, const std::filesystem::path& log) {
    const std::string full = command + " >" + quoted(log.string()) + " 2>&1";
    const int status = std::system(full.c_str());
    RunResult result;
    // The status of system() is a wait status, not the exit code itself. A shell ended by a signal
    // gives -1, which no normal exit can return.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

bool have_command(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

nlohmann::json battle_in_report(const std::filesystem::path& report) {
    std::ifstream in(report);
    const auto parsed = nlohmann::json::parse(in, nullptr, false);
    return parsed.is_object() ? parsed.value("battle", nlohmann::json::object())
                              : nlohmann::json::object();
}

SurfacePtr load_rgba(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded)
        return {nullptr, SDL_FreeSurface};
    // RGBA32 names a byte order and not a word layout, so red is the first byte on machines of
    // either endianness. The loaded surface is freed here; the returned pointer owns the converted
    // one.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return {rgba, SDL_FreeSurface};
}

namespace {

// The header's fields by their place: each a big-endian 32-bit number.
enum XwdField : size_t {
    header_size = 0,
    width = 4,
    height = 5,
    byte_order = 7,
    bits_per_pixel = 11,
    bytes_per_line = 12,
    red_mask = 14,
    green_mask = 15,
    blue_mask = 16,
    colors = 19,
    field_count = 25,
};
constexpr size_t XWD_COLOR_BYTES = 12;

uint32_t big_endian(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

uint8_t channel(uint32_t word, uint32_t mask) {
    // Without this an empty mask would keep the loop below from ever finding a set bit.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    // With mask 0x00ff00 and word 0xf08a24 the shift is 8, and 0x8a00 becomes 0x8a, or 138.
    return static_cast<uint8_t>((word & mask) >> shift);
}

}  // namespace

SurfacePtr load_xwd(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < field_count * 4)
        return {nullptr, SDL_FreeSurface};
    std::array<uint32_t, field_count> h{};
    for (size_t i = 0; i < field_count; ++i)
        h[i] = big_endian(&bytes[i * 4]);
    const uint32_t w = h[width];
    const uint32_t rows = h[height];
    // The pixels follow the header and the colour table, which has to be skipped even though the
    // masks give the colours here.
    const size_t start = h[header_size] + size_t{h[colors]} * XWD_COLOR_BYTES;
    if (h[bits_per_pixel] != 32 || w == 0 || rows == 0 || h[bytes_per_line] < w * 4 ||
        start + size_t{h[bytes_per_line]} * rows > bytes.size()) {
        return {nullptr, SDL_FreeSurface};
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(rows),
                                                  32, SDL_PIXELFORMAT_RGBA32),
                   SDL_FreeSurface);
    if (!out)
        return out;
    for (uint32_t y = 0; y < rows; ++y) {
        // Source and target rows can be padded differently, so each is found by its own stride.
        const unsigned char* row = &bytes[start + size_t{h[bytes_per_line]} * y];
        auto* target = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(out->pitch) * y;
        for (uint32_t x = 0; x < w; ++x) {
            const unsigned char* p = row + x * 4;
            // Byte order 0 puts the least significant byte first.
            const uint32_t word = h[byte_order] == 0 ? uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 |
                                                           uint32_t{p[1]} << 8 | uint32_t{p[0]}
                                                     : big_endian(p);
            target[x * 4] = channel(word, h[red_mask]);
            target[x * 4 + 1] = channel(word, h[green_mask]);
            target[x * 4 + 2] = channel(word, h[blue_mask]);
            target[x * 4 + 3] = 255;
        }
    }
    return out;
}

Pixel pixel_at(SDL_Surface* s, int x, int y) {
    // Nothing checks x and y here, so callers must keep them, and the boxes they count over,
    // inside the surface.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2]};
}

int count_near(SDL_Surface* s, SDL_Rect box, Pixel want, int tolerance) {
    return count_where(s, box, [&](Pixel p) {
        // The tolerance holds for each channel apart and includes its end: for 240 and 12, reds
        // from 228 to 252 match. Pixel holds ints, so the differences can go below zero without
        // wrapping.
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
               std::abs(p.b - want.b) <= tolerance;
    });
}

}  // namespace smoke
