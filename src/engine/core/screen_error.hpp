/*
 * Lists the results of a screen change, with ok for success, and turns each into fixed text that
 * needs no allocation.
 */
#pragma once

#include <string_view>

namespace engine {

// Why a screen could not start.
enum class ScreenError {
    ok,
    not_found,
    cannot_read,
    parse_error,
    unknown_type,
    bad_property,
    no_loader
};

constexpr std::string_view screen_error_name(ScreenError e) {
    switch (e) {
        case ScreenError::ok:
            return "ok";
        case ScreenError::not_found:
            return "not_found";
        case ScreenError::cannot_read:
            return "cannot_read";
        case ScreenError::parse_error:
            return "parse_error";
        case ScreenError::unknown_type:
            return "unknown_type";
        case ScreenError::bad_property:
            return "bad_property";
        case ScreenError::no_loader:
            return "no_loader";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn when a
    // new enumerator lacks its name.
    return "unknown";
}

}  // namespace engine
