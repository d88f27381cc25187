#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/element.hpp"
#include "engine/core/screen_error.hpp"

namespace engine {

// Builds the element tree a layout path names. The stage changes screens through it
// without knowing how layouts are read.
class LayoutSource {
public:
    struct Result {
        std::unique_ptr<Element> element;
        ScreenError error = ScreenError::ok;
        std::string message;
    };

    virtual ~LayoutSource() = default;
    virtual Result instantiate(std::string_view layout_path) = 0;
};

}  // namespace engine
