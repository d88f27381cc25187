#pragma once

#include <string>

#include "engine/ui/line_box.hpp"

namespace engine {

// Children stacked, top to bottom.
class ColumnBox : public LineBox {
public:
    explicit ColumnBox(std::string name = {}) : LineBox(std::move(name), Axis::column) {}
};

}  // namespace engine
