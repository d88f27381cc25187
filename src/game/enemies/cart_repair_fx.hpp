#pragma once

#include "engine/core/element.hpp"

namespace game {

// The cart's repair at the far end of its route: a green ring swells from the cart, plus
// signs and sparkles rise and "修好啦" floats up, all fading out over DURATION; then it
// leaves. A child of the cart, so it travels with it.
class CartRepairFX : public engine::Element {
public:
    static constexpr int LAYER = 20;
    static constexpr double DURATION = 1.1;

    CartRepairFX();

    float progress() const { return progress_; }

    void entered() override;
    void draw(engine::Canvas& canvas) const override;

private:
    float progress_ = 0.0f;
};

}  // namespace game
