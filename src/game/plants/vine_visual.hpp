#pragma once

#include <array>
#include <span>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace game {

class EnemyBase;

// The pumpkin's binding vine: a line from a fixed root on the map to the enemy it holds,
// swaying in a travelling wave while both ends stay put. It follows the enemy and leaves
// when its time is up or the enemy is gone.
class VineVisual : public engine::Element {
public:
    static constexpr float VINE_WIDTH = 5.0f;
    static constexpr engine::Rgba VINE_COLOR{0.3f, 0.72f, 0.28f, 1.0f};
    // Drawn under the line, and the leaves at its bends and the loop around the enemy.
    static constexpr engine::Rgba OUTLINE_COLOR{0.15f, 0.42f, 0.14f, 1.0f};
    static constexpr float OUTLINE_EXTRA_WIDTH = 3.0f;
    static constexpr engine::Rgba LEAF_COLOR{0.47f, 0.84f, 0.36f, 1.0f};
    static constexpr float LEAF_LENGTH = 18.0f;
    static constexpr float LOOP_RADIUS = 16.0f;
    static constexpr float SWAY_AMPLITUDE = 9.0f;
    // Radians per second of the sway's phase, and the phase step from bend to bend.
    static constexpr float SWAY_SPEED = 6.0f;
    static constexpr float SWAY_PHASE_STEP = 2.1f;
    static constexpr int SEGMENTS = 4;
    static constexpr int DRAW_LAYER = 12;
    // Ends closer than this keep the previous shape.
    static constexpr float MIN_SPAN = 4.0f;
    static constexpr size_t POINT_COUNT = SEGMENTS + 1;

    VineVisual();

    // The root and the enemy in map coordinates; called right after the vine was added.
    void setup(engine::Vec2 root_global, EnemyBase* target, double duration);

    engine::Vec2 root() const { return root_; }
    EnemyBase* target() const { return target_.get(); }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    // The line's points on the map: none until the first step, then root, bends, enemy.
    std::span<const engine::Vec2> points() const { return {points_.data(), point_count_}; }

    void entered() override;
    void step(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void reshape();
    void draw_leaf(engine::Canvas& canvas, engine::Vec2 at, engine::Vec2 along, float side) const;
    void draw_loop(engine::Canvas& canvas, engine::Vec2 at) const;

    engine::Vec2 root_;
    engine::Handle<EnemyBase> target_;
    double duration_ = 1.0;
    double elapsed_ = 0.0;
    std::array<engine::Vec2, POINT_COUNT> points_{};
    size_t point_count_ = 0;
};

}  // namespace game
