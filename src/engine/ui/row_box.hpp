#pragma once

#include <string>

#include "engine/ui/line_box.hpp"

namespace engine {

// Children side by side, left to right.
class RowBox : public LineBox {
public:
    explicit RowBox(std::string name = {}) : LineBox(std::move(name), Axis::row) {}
};

}  // namespace engine
