#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shape of a value animation over its normalised time.
enum class Easing {
    linear,
    quad_in,
    quad_out,
    quad_in_out,
    cubic_in_out,
    sine_in_out,
    back_out,
    elastic_out,
};

// Easing curves as pure functions of normalised time.
class Ease {
public:
    // Progress at time t; t is clamped to [0, 1], and 0 and 1 map exactly to 0 and 1.
    static float apply(Easing easing, float t);
    // The name layouts use ("quad_out"), and back.
    static std::string_view name(Easing easing);
    static std::optional<Easing> from_name(std::string_view name);
};

}  // namespace engine
