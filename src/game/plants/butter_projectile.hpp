#pragma once

#include <array>
#include <functional>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace game {

class EnemyBase;

// A spinning pat of butter thrown by the corn. It homes on its target's current position at
// a steady speed and, once close enough, hands the target to its hit callback and leaves; a
// target that is gone first takes the butter with it. The picture rides a lob over the
// straight path, highest halfway, with its shadow on the path itself.
class ButterProjectile : public engine::Element {
public:
    using HitHandler = std::function<void(EnemyBase*)>;

    static constexpr float HIT_DISTANCE = 26.0f;
    static constexpr float FLIGHT_SPEED = 620.0f;
    static constexpr float SPIN_SPEED = 7.0f;
    static constexpr int DRAW_LAYER = 15;
    // The butter leaves this far above the point it was put at (the top of the cell).
    static constexpr float START_LIFT = 14.0f;
    // Height of the lob at its middle: a share of the first distance, at most the cap.
    static constexpr float LOB_HEIGHT_SHARE = 0.22f;
    static constexpr float LOB_HEIGHT_MAX = 70.0f;

    static constexpr engine::Rgba BODY_COLOR{1.0f, 0.82f, 0.25f, 1.0f};
    static constexpr engine::Rgba HIGHLIGHT_COLOR{1.0f, 0.95f, 0.8f, 0.85f};
    static constexpr engine::Rgba OUTLINE_COLOR{0.78f, 0.5f, 0.1f, 1.0f};
    static constexpr float OUTLINE_WIDTH = 2.0f;
    static constexpr engine::Rgba SHADOW_COLOR{0.2f, 0.14f, 0.05f, 0.22f};
    static constexpr std::array<engine::Vec2, 7> BODY{
        engine::Vec2{-10, -4}, engine::Vec2{-4, -8}, engine::Vec2{6, -7}, engine::Vec2{10, -2},
        engine::Vec2{8, 5},    engine::Vec2{-2, 8},  engine::Vec2{-8, 5}};
    static constexpr std::array<engine::Vec2, 4> HIGHLIGHT{
        engine::Vec2{-4, -6}, engine::Vec2{2, -7}, engine::Vec2{5, -3}, engine::Vec2{-1, -2}};

    ButterProjectile();

    // Called right after the butter was added under its thrower.
    void setup(EnemyBase* target, HitHandler on_hit);

    EnemyBase* target() const { return target_.get(); }
    // Height of the drawn picture above the flight path now.
    float lob_height() const { return lob_height_; }

    void entered() override;
    void step(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void hit(EnemyBase& target);
    void follow_lob(float distance_left);

    engine::Handle<EnemyBase> target_;
    HitHandler on_hit_;
    float travelled_ = 0.0f;
    float lob_peak_ = 0.0f;
    float lob_height_ = 0.0f;
};

}  // namespace game
