/*
 * Draws a swaying vine from a fixed map point to a moving enemy. Each step rebuilds a few points
 * in map coordinates; draw turns them into local ones, smooths them into a curve and adds a loop
 * and leaves. The two sides share only the stored points and their count, which stays zero until a
 * first shape exists. setup has to hand over the target before the first step, since a step
 * without one removes the vine.
 */
#include "game/plants/vine_visual.hpp"

#include <cmath>

#include "engine/render/canvas.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

namespace {

// Drawn pieces between two points of the line, so the vine bends smoothly.
constexpr size_t PIECES_PER_SEGMENT = 6;
// 4 segments of 6 pieces give 24 points, and one more for the enemy's end makes 25.
constexpr size_t CURVE_POINTS = VineVisual::SEGMENTS * PIECES_PER_SEGMENT + 1;

// A point of the Catmull-Rom curve from b to c (a and d the neighbours), at t in [0, 1].
engine::Vec2 catmull_rom(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, float t) {
    // At t = 0 only b * 2 is left, giving b; at t = 1 the terms add up to c * 2, giving c.
    // Neighbouring segments therefore meet exactly at the line's points.
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (b * 2.0f + (c - a) * t + (a * 2.0f - b * 5.0f + c * 4.0f - d) * t2 +
            (b * 3.0f - a - c * 3.0f + d) * t3) *
           0.5f;
}

}  // namespace

VineVisual::VineVisual() : engine::Element("VineVisual") {}

void VineVisual::entered() {
    set_layer(DRAW_LAYER);
}

void VineVisual::setup(engine::Vec2 root_global, EnemyBase* target, double duration) {
    root_ = root_global;
    target_ = target;
    duration_ = duration;
    elapsed_ = 0.0;
}

void VineVisual::step(double dt) {
    if (!target_) {
        remove_later();
        return;
    }
    elapsed_ += dt;
    // Needs the live target checked above, because reshape dereferences it without a test of its
    // own.
    reshape();
    if (elapsed_ >= duration_)
        remove_later();
}

void VineVisual::reshape() {
    const engine::Vec2 start = root_;
    const engine::Vec2 end = target_->global_position();
    const engine::Vec2 span = end - start;
    // So short a span has no steady direction to sway across. If the enemy is this close from the
    // start, the count stays 0 and nothing is drawn.
    if (span.length() < MIN_SPAN)
        return;
    const engine::Vec2 side = span.normalized().perpendicular();
    points_.front() = start;
    for (int i = 1; i < SEGMENTS; ++i) {
        // At elapsed 0, bend 1 has phase 2.1 and sits sin(2.1) * 9, about 7.8 units, off the
        // straight line.
        const float phase =
            static_cast<float>(elapsed_) * SWAY_SPEED + static_cast<float>(i) * SWAY_PHASE_STEP;
        const engine::Vec2 on_line =
            start + span * (static_cast<float>(i) / static_cast<float>(SEGMENTS));
        points_[static_cast<size_t>(i)] = on_line + side * (std::sin(phase) * SWAY_AMPLITUDE);
    }
    points_.back() = end;
    point_count_ = POINT_COUNT;
}

void VineVisual::draw(engine::Canvas& canvas) const {
    if (point_count_ < POINT_COUNT)
        return;
    const engine::Transform map_to_local = global_transform().inverse();
    std::array<engine::Vec2, POINT_COUNT> local{};
    for (size_t i = 0; i < POINT_COUNT; ++i)
        local[i] = map_to_local.apply(points_[i]);
    std::array<engine::Vec2, CURVE_POINTS> curve{};
    size_t n = 0;
    for (size_t s = 0; s < SEGMENTS; ++s) {
        // The end segments lack an outer neighbour, so the end point is used twice: segment 0
        // takes points 0, 0, 1, 2 and segment 3 takes 2, 3, 4, 4.
        const engine::Vec2 a = local[s == 0 ? 0 : s - 1];
        const engine::Vec2 d = local[s + 2 < POINT_COUNT ? s + 2 : POINT_COUNT - 1];
        for (size_t k = 0; k < PIECES_PER_SEGMENT; ++k)
            curve[n++] = catmull_rom(a, local[s], local[s + 1], d,
                                     static_cast<float>(k) / PIECES_PER_SEGMENT);
    }
    // Each segment stops at t = 5/6, as the next one supplies its end; the last has no successor,
    // so its end is added here.
    curve[n] = local.back();
    draw_loop(canvas, local.back());
    // The outline is 8 wide and goes first, leaving 1.5 visible on each side of the 5-wide vine.
    canvas.polyline(curve, OUTLINE_COLOR, VINE_WIDTH + OUTLINE_EXTRA_WIDTH);
    canvas.polyline(curve, VINE_COLOR, VINE_WIDTH);
    // One leaf at each bend, on alternating sides.
    for (size_t i = 1; i + 1 < POINT_COUNT; ++i) {
        const engine::Vec2 along = (local[i + 1] - local[i - 1]).normalized();
        draw_leaf(canvas, local[i], along, i % 2 == 0 ? 1.0f : -1.0f);
    }
}

void VineVisual::draw_leaf(engine::Canvas& canvas, engine::Vec2 at, engine::Vec2 along,
                           float side) const {
    // An almond leaf leaning forward, half off the stem.
    const engine::Vec2 out = (along + along.perpendicular() * side).normalized();
    // With a length of 18, the leaf is widest 8.1 from the stem, reaching 5.4 to each side.
    const engine::Vec2 across = out.perpendicular() * (LEAF_LENGTH * 0.3f);
    const std::array<engine::Vec2, 4> leaf{at, at + out * (LEAF_LENGTH * 0.45f) + across,
                                           at + out * LEAF_LENGTH,
                                           at + out * (LEAF_LENGTH * 0.45f) - across};
    canvas.fill_polygon(leaf, LEAF_COLOR);
    canvas.polyline(leaf, OUTLINE_COLOR, 1.5f, true);
}

void VineVisual::draw_loop(engine::Canvas& canvas, engine::Vec2 at) const {
    // A flat loop around the enemy's body: the part that binds it.
    canvas.push_transform(engine::Transform::from_parts(at, 0.0f, {1.0f, 0.55f}));
    // Under the squashing transform, radius 16 gives a loop 32 wide and 17.6 high.
    canvas.circle_outline({}, LOOP_RADIUS, OUTLINE_COLOR, VINE_WIDTH + OUTLINE_EXTRA_WIDTH);
    canvas.circle_outline({}, LOOP_RADIUS, VINE_COLOR, VINE_WIDTH);
    canvas.pop_transform();
}

}  // namespace game
