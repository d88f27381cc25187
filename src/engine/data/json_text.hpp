#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// JSON read from the game's files. Nesting is limited while the text is parsed, so a hostile
// file cannot build a value that later code (the library's own copies among it) recurses
// through without end. Every JSON the engine reads goes through here.
class JsonText {
public:
    // Well beyond what layouts need: two levels per nested element, then the property value.
    static constexpr int MAX_DEPTH = 512;

    // The value, or nothing with error saying where the text breaks or that it nests too deep.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);
    // The same, keeping the order in which objects write their keys.
    static std::optional<nlohmann::ordered_json> parse_ordered(std::string_view text,
                                                               std::string& error);
};

}  // namespace engine
