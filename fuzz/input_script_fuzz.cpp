// Input scripts of any bytes: a script whose events come in time order, or an error naming
// the file and line; handed out, every event lands somewhere finite, or a name not found
// stops the script naming the file and line; captures name plain files.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_script.hpp"

namespace {

// Names of an even length are on screen, the others are not.
std::optional<engine::Vec2> find_target(std::string_view path) {
    if (path.size() % 2 != 0)
        return std::nullopt;
    const auto side = static_cast<float>(path.size());
    return engine::Vec2{side, -side};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::InputScript::parse(text, "fuzz.txt", error);
    if (!script) {
        if (!error.starts_with("fuzz.txt:"))
            __builtin_trap();
        return 0;
    }
    double last = 0.0;
    for (const auto& timed : script->events()) {
        if (!(timed.time >= last) || !std::isfinite(timed.time) ||
            timed.aim > script->aims().size()) {
            __builtin_trap();
        }
        last = timed.time;
    }
    std::vector<engine::InputEvent> due;
    const bool placed =
        script->events_until(last / 2, due, find_target) &&
        script->events_until(std::numeric_limits<double>::infinity(), due, find_target);
    if (placed != script->finished() || (placed && due.size() != script->events().size()))
        __builtin_trap();
    if (!placed && !script->failure().starts_with("fuzz.txt:"))
        __builtin_trap();
    for (const auto& event : due) {
        if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y))
            __builtin_trap();
    }
    if (script->quit_time() && !script->quit_due(*script->quit_time()))
        __builtin_trap();
    // A capture names a file in the working folder and nothing else.
    for (const std::string& name :
         script->captures_until(std::numeric_limits<double>::infinity())) {
        const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
        if (!plain)
            __builtin_trap();
    }
    return 0;
}
