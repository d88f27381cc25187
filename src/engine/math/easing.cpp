/*
 * Turns normalised time into eased progress and maps curves to and from their text names.
 * Ease::apply settles both ends itself and hands only times strictly between 0 and 1 to the curve
 * functions, which do no clamping. Both name lookups scan one shared table, so a curve and its
 * name stay paired in either direction.
 */
#include "engine/math/easing.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

// A new curve needs a row here as well as a case in eased(): without the row, name() falls back to
// "linear" and from_name() finds nothing.
constexpr std::array<std::pair<Easing, std::string_view>, 8> kNames{{
    {Easing::linear, "linear"},
    {Easing::quad_in, "quad_in"},
    {Easing::quad_out, "quad_out"},
    {Easing::quad_in_out, "quad_in_out"},
    {Easing::cubic_in_out, "cubic_in_out"},
    {Easing::sine_in_out, "sine_in_out"},
    {Easing::back_out, "back_out"},
    {Easing::elastic_out, "elastic_out"},
}};

constexpr float kPi = std::numbers::pi_v<float>;

// The halves meet at 0.5 and mirror each other: t = 0.25 gives 0.125, t = 0.75 gives 0.875.
float quad_in_out(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

float cubic_in_out(float t) {
    if (t < 0.5f)
        return 4.0f * t * t * t;
    const float u = 1.0f - t;
    return 1.0f - 4.0f * u * u * u;
}

// Overshoots by about 10 % before settling.
float back_out(float t) {
    constexpr float kOvershoot = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}

// A sine of period 0.3 under a decaying envelope: swings past 1 and settles back.
float elastic_out(float t) {
    constexpr float kPeriod = 0.3f;
    return std::exp2(-10.0f * t) * std::sin((t - kPeriod / 4.0f) * (2.0f * kPi / kPeriod)) + 1.0f;
}

float eased(Easing easing, float t) {
    switch (easing) {
        case Easing::linear:
            return t;
        case Easing::quad_in:
            return t * t;
        case Easing::quad_out:
            return t * (2.0f - t);
        case Easing::quad_in_out:
            return quad_in_out(t);
        case Easing::cubic_in_out:
            return cubic_in_out(t);
        case Easing::sine_in_out:
            return 0.5f - 0.5f * std::cos(kPi * t);
        case Easing::back_out:
            return back_out(t);
        case Easing::elastic_out:
            return elastic_out(t);
    }
    return t;
}

}  // namespace

float Ease::apply(Easing easing, float t) {
    // Written so that NaN lands on 0 as well.
    if (!(t > 0.0f))
        return 0.0f;
    // The exact 1 matters for elastic_out, whose formula still stands at about 1.0005 when t is 1.
    if (t >= 1.0f)
        return 1.0f;
    return eased(easing, t);
}

std::string_view Ease::name(Easing easing) {
    for (const auto& [kind, text] : kNames) {
        if (kind == easing)
            return text;
    }
    return "linear";
}

std::optional<Easing> Ease::from_name(std::string_view name) {
    for (const auto& [kind, text] : kNames) {
        if (text == name)
            return kind;
    }
    return std::nullopt;
}

}  // namespace engine
