#pragma once

#include "engine/core/element.hpp"
#include "engine/math/rgba.hpp"

namespace game {

// The sniper's muzzle flash at its plant: a disc that fades out and leaves.
class AttackFlash : public engine::Element {
public:
    static constexpr int LAYER = 14;
    static constexpr int CORNERS = 20;

    AttackFlash(float radius, engine::Rgba color, double lifetime);

    void entered() override;
    void draw(engine::Canvas& canvas) const override;

private:
    float radius_;
    engine::Rgba color_;
    double lifetime_;
};

}  // namespace game
