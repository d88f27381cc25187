#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/element.hpp"

namespace vk_test {

// Tests reach into trees built from layouts: something missing fails that test with its
// name instead of crashing the whole test program.
template <class T>
T& found(T* thing, std::string_view what) {
    if (!thing)
        throw std::runtime_error("missing: " + std::string(what));
    return *thing;
}

// The element at `path` under `from`, if it is a T.
template <class T>
T& found_at(const engine::Element& from, std::string_view path) {
    return found(from.template find_as<T>(path), path);
}

}  // namespace vk_test
