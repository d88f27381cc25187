#pragma once

#include "engine/core/element.hpp"
#include "engine/math/vec2.hpp"

namespace game {

// The melee hero's slash: two arcs facing the target, a white one and a warm one outside
// it, that grow to 1.7 times their size and fade out over 0.22 s, then leave.
class SlashFX : public engine::Element {
public:
    static constexpr int LAYER = 20;
    static constexpr double LIFETIME = 0.22;
    static constexpr float END_SCALE = 1.7f;

    // `direction`: a unit vector from the hero's feet toward the target.
    explicit SlashFX(engine::Vec2 direction = {1.0f, 0.0f});

    engine::Vec2 direction() const { return direction_; }

    void entered() override;
    void draw(engine::Canvas& canvas) const override;

private:
    engine::Vec2 direction_;
};

}  // namespace game
