/*
 * Converts route curves to and from JSON text and moves that text in and out of files. Loading
 * runs from the file's text through parse to from_json, which checks the outer shape and hands
 * each element to read_point. The first problem ends the read, so a caller gets a whole curve or
 * nothing, with the reason passed up through the error string. Saving builds the full text before
 * the file is touched.
 */
#include "engine/data/route_file.hpp"

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/atomic_file.hpp"
#include "engine/data/bounded_file.hpp"
#include "engine/data/json_text.hpp"
#include "engine/data/property_value.hpp"

namespace engine {

namespace {

// An absent key counts as success and leaves the value as it was, which is how omitted handles
// keep their default. Only a key that is present with a wrong value is an error.
bool read_handle(const nlohmann::json& point, const char* key, Vec2& out, size_t number,
                 std::string& error) {
    const auto it = point.find(key);
    if (it == point.end())
        return true;
    if (PropertyValue::read(*it, out))
        return true;
    error = fmt::format("point {}: \"{}\" must be [x, y], not {}", number, key,
                        PropertyValue::describe(*it));
    return false;
}

bool read_point(const nlohmann::json& json, size_t number, RouteCurve::Point& out,
                std::string& error) {
    // The short form [x, y] is tried first. A failed read does not change the position, so the
    // object form starts from an untouched point.
    if (PropertyValue::read(json, out.position))
        return true;
    if (!json.is_object()) {
        error = fmt::format("point {}: must be [x, y] or an object, not {}", number,
                            PropertyValue::describe(json));
        return false;
    }
    // Unknown keys are looked for before the missing position, so a misspelt "positon" is reported
    // by name rather than as an absent key.
    for (const auto& item : json.items()) {
        if (item.key() != "position" && item.key() != "in" && item.key() != "out") {
            error = fmt::format("point {}: unknown key '{}'", number, item.key());
            return false;
        }
    }
    if (!json.contains("position")) {
        error = fmt::format("point {}: \"position\" is missing", number);
        return false;
    }
    // read_handle would accept a missing position, which is why the check above has to come first.
    return read_handle(json, "position", out.position, number, error) &&
           read_handle(json, "in", out.in, number, error) &&
           read_handle(json, "out", out.out, number, error);
}

bool is_finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Shortest round-trip digits; a negative zero needs its point, or JSON reads an integer 0.
std::string spelled(float v) {
    return v == 0.0f && std::signbit(v) ? "-0.0" : fmt::format("{}", v);
}

std::string spelled(Vec2 v) {
    return fmt::format("[{}, {}]", spelled(v.x), spelled(v.y));
}

}  // namespace

std::optional<RouteCurve> RouteFile::load(const std::filesystem::path& path, std::string& error) {
    const auto text = BoundedFile::read(path, MAX_FILE_BYTES, error);
    if (!text)
        return std::nullopt;
    auto curve = parse(*text, error);
    // Only parse errors get the path added here; an error from reading the file is passed on as
    // BoundedFile set it.
    if (!curve)
        error = fmt::format("{}: {}", path.string(), error);
    return curve;
}

bool RouteFile::save(const std::filesystem::path& path, const RouteCurve& curve) {
    std::string error;
    const auto text = to_text(curve, error);
    // The write is skipped when the curve has no valid text, so a NaN in a point cannot replace a
    // good file. Both failures fill the same error string for the log.
    if (!text || !AtomicFile::write(path, *text, error)) {
        spdlog::error("RouteFile: cannot save {}: {}", path.string(), error);
        return false;
    }
    return true;
}

std::optional<RouteCurve> RouteFile::parse(std::string_view text, std::string& error) {
    const auto json = JsonText::parse(text, error);
    return json ? from_json(*json, error) : std::nullopt;
}

std::optional<RouteCurve> RouteFile::from_json(const nlohmann::json& json, std::string& error) {
    // Points at the bare list for now and is moved to the "points" member if the value is an
    // object. It refers into the caller's JSON, so nothing is copied.
    const nlohmann::json* points = &json;
    if (json.is_object()) {
        for (const auto& item : json.items()) {
            if (item.key() != "points") {
                error = fmt::format("unknown key '{}'", item.key());
                return std::nullopt;
            }
        }
        const auto it = json.find("points");
        if (it == json.end()) {
            error = "\"points\" is missing";
            return std::nullopt;
        }
        points = &*it;
    }
    if (!points->is_array()) {
        error = fmt::format("points must be a list, not {}", PropertyValue::describe(*points));
        return std::nullopt;
    }
    // Checked before any point is read. At the limit, 4095 segments of up to 1024 pieces each
    // already make about 4.2 million baked points.
    if (points->size() > MAX_POINTS) {
        error = fmt::format("more than {} points", MAX_POINTS);
        return std::nullopt;
    }
    RouteCurve curve;
    for (size_t i = 0; i < points->size(); ++i) {
        RouteCurve::Point point;
        // Points are numbered from 1 in messages, so index 0 is reported as "point 1".
        if (!read_point((*points)[i], i + 1, point, error))
            return std::nullopt;
        curve.add_point(point.position, point.in, point.out);
    }
    return curve;
}

std::optional<std::string> RouteFile::to_text(const RouteCurve& curve, std::string& error) {
    std::string text = "{\"points\": [";
    for (size_t i = 0; i < curve.point_count(); ++i) {
        const RouteCurve::Point& p = curve.point(i);
        // Formatting would spell these as nan or inf, which are not JSON, and the saved file could
        // not be read back.
        if (!is_finite(p.position) || !is_finite(p.in) || !is_finite(p.out)) {
            error = fmt::format("point {} is not finite", i + 1);
            return std::nullopt;
        }
        // The comma goes before each point but the first, so none trails after the last, which
        // JSON forbids.
        text += fmt::format("{}\n  {{\"position\": {}, \"in\": {}, \"out\": {}}}", i ? "," : "",
                            spelled(p.position), spelled(p.in), spelled(p.out));
    }
    // An empty curve closes on the same line as {"points": []}, which from_json reads back as a
    // curve without points.
    text += curve.point_count() ? "\n]}\n" : "]}\n";
    return text;
}

}  // namespace engine
