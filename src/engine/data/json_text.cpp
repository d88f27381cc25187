/*
 * Parses JSON text into either the sorted or the key-ordered value type through one template, so
 * both share the depth guard and the error wording. Failures inside the parse arrive as exceptions
 * and leave as an empty result with error filled in.
 */
#include "engine/data/json_text.hpp"

#include <spdlog/fmt/fmt.h>

namespace engine {

namespace {

// Thrown from the parser's callback: it stops the parse before anything deeper is built.
struct TooDeep {};

// "[json.exception.parse_error.101] parse error at line 1, ..." without the bracketed tag.
std::string message_of(const char* what) {
    const std::string_view text(what);
    const size_t tag_end = text.find("] ");
    return std::string(tag_end == std::string_view::npos ? text : text.substr(tag_end + 2));
}

template <class Json>
std::optional<Json> parse_limited(std::string_view text, std::string& error) {
    const auto guard = [](int depth, nlohmann::json::parse_event_t event, Json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // The outermost value opens at depth 0, so 512 nested levels pass with depths 0 to 511 and
        // the 513th throws. Scalars open nothing and are not counted.
        if (opens && depth >= JsonText::MAX_DEPTH)
            throw TooDeep{};
        // True keeps the value; false would make the parser silently drop it.
        return true;
    };
    try {
        return Json::parse(text, guard);
    } catch (const TooDeep&) {
        error = fmt::format("values nest deeper than {}", JsonText::MAX_DEPTH);
    } catch (const nlohmann::json::exception& e) {
        error = message_of(e.what());
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> JsonText::parse(std::string_view text, std::string& error) {
    return parse_limited<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> JsonText::parse_ordered(std::string_view text,
                                                              std::string& error) {
    return parse_limited<nlohmann::ordered_json>(text, error);
}

}  // namespace engine
