#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/route_curve.hpp"

namespace engine {

// Route curves in files, as JSON:
//   {"points": [{"position": [x, y], "in": [x, y], "out": [x, y]}, ...]}
// "in" and "out" are offsets from the point and may be left out for zero handles; a point
// may also be written as just [x, y]. A bare list of points reads as well, so a layout
// property can hold a curve in the same words. Numbers must be finite and fit a float; any
// other key is refused; a curve has at most MAX_POINTS points, as every segment bakes into
// up to 2^MAX_SUBDIVISION_DEPTH pieces. Writing gives one point per line, numbers in shortest
// round-trip form, so a saved curve reads back exactly.
class RouteFile {
public:
    // Bigger files are refused unread.
    static constexpr uint64_t MAX_FILE_BYTES = 1024 * 1024;
    static constexpr size_t MAX_POINTS = 4096;

    // The curve, or nothing with error naming the file and what was wrong.
    static std::optional<RouteCurve> load(const std::filesystem::path& path, std::string& error);
    // Writes atomically; a failure is logged as an error and leaves any old file as it was.
    static bool save(const std::filesystem::path& path, const RouteCurve& curve);

    static std::optional<RouteCurve> parse(std::string_view text, std::string& error);
    static std::optional<RouteCurve> from_json(const nlohmann::json& json, std::string& error);
    // Nothing, with error set, for a curve holding a number JSON cannot write (NaN, inf).
    static std::optional<std::string> to_text(const RouteCurve& curve, std::string& error);
};

}  // namespace engine
