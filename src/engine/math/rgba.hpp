#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// A colour as reals from 0 to 1.
struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Rgba white() { return {1, 1, 1, 1}; }
    static constexpr Rgba black() { return {0, 0, 0, 1}; }
    static constexpr Rgba transparent() { return {0, 0, 0, 0}; }
    // 0xRRGGBB with a separate alpha, as the palette is written.
    static constexpr Rgba hex(uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
    }

    constexpr Rgba operator*(const Rgba& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Rgba&) const = default;
    constexpr Rgba with_alpha(float alpha) const { return {r, g, b, alpha}; }
    // The colour at `opacity` of its own alpha; an opacity outside 0…1 is held to it.
    constexpr Rgba faded(float opacity) const {
        return {r, g, b, a * std::clamp(opacity, 0.0f, 1.0f)};
    }

    static constexpr Rgba lerp(const Rgba& x, const Rgba& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr uint8_t to_byte(float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

}  // namespace engine
