#pragma once

#include <string>

#include "engine/ui/ui_element.hpp"

namespace engine {

// Centres each of its visible interface children in its rectangle (the largest child's,
// in an axis the box has no size in).
// It arranges every frame; arrange() does it at once. Lets the pointer through.
class CenterBox : public UiElement {
public:
    explicit CenterBox(std::string name = {});

    void arrange();
    Vec2 minimum_size() const override;

    void entered() override { arrange(); }
    void update(double /*dt*/) override { arrange(); }
};

}  // namespace engine
