// Input scripts of any bytes: a script whose events come in time order, or an error naming
// the file and line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_script.hpp"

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
        if (!(timed.time >= last) || !std::isfinite(timed.time))
            __builtin_trap();
        last = timed.time;
    }
    std::vector<engine::InputEvent> due;
    script->events_until(last / 2, due);
    script->events_until(std::numeric_limits<double>::infinity(), due);
    if (due.size() != script->events().size() || !script->finished())
        __builtin_trap();
    if (script->quit_time() && !script->quit_due(*script->quit_time()))
        __builtin_trap();
    return 0;
}
