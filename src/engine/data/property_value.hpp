#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

// Reads the typed values of layout properties out of JSON. Each reader returns false when
// the value does not have the expected shape and then leaves `out` untouched; none throws.
//   text "abc"   numbers 3 or 2.5 (whole reals such as 3.0 pass as integers)   true / false
//   Vec2 [x, y]   Rect [x, y, w, h] with w, h >= 0
//   Rgba [r, g, b] or [r, g, b, a], reals from 0 to 1, or the text "#rrggbb" / "#rrggbbaa"
//   lists: ["a", "b"], [[x, y], ...], [1, 2.5]
class PropertyValue {
public:
    // describe() cuts longer spellings.
    static constexpr size_t DESCRIBE_LIMIT = 80;

    static bool read(const nlohmann::json& json, std::string& out);
    static bool read(const nlohmann::json& json, float& out);
    static bool read(const nlohmann::json& json, double& out);
    static bool read(const nlohmann::json& json, int& out);
    static bool read(const nlohmann::json& json, int64_t& out);
    static bool read(const nlohmann::json& json, bool& out);
    static bool read(const nlohmann::json& json, Vec2& out);
    static bool read(const nlohmann::json& json, Rgba& out);
    static bool read(const nlohmann::json& json, Rect& out);
    static bool read(const nlohmann::json& json, std::vector<std::string>& out);
    static bool read(const nlohmann::json& json, std::vector<Vec2>& out);
    static bool read(const nlohmann::json& json, std::vector<float>& out);

    // A short spelling of a value for error messages: scalars and small flat lists as
    // written, anything bigger by its kind and size.
    static std::string describe(const nlohmann::json& json);
};

}  // namespace engine
