#pragma once

#include "engine/core/element.hpp"

namespace game {

// What is left of a destroyed cart: a puff of dust, planks and both wheels thrown apart
// and tumbling down, fading out over DURATION; then it leaves. Put on the map where the
// cart was.
class CartWreckFX : public engine::Element {
public:
    static constexpr double DURATION = 1.2;

    CartWreckFX();

    float progress() const { return progress_; }

    void entered() override;
    void draw(engine::Canvas& canvas) const override;

private:
    float progress_ = 0.0f;
};

}  // namespace game
