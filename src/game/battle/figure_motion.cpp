/*
 * Three tweens animate separate factors: breath, squash and pop. Each step of a tween stores its
 * factor and publishes, which combines all three into one scale for the sink. Since no tween
 * touches another's factor, a strike during a breath or a pop needs no coordination.
 */
#include "game/battle/figure_motion.hpp"

#include <cmath>
#include <utility>

#include "engine/anim/tween.hpp"

namespace game {

FigureMotion::FigureMotion(ScaleSink sink)
    : engine::Element("FigureMotion"), sink_(std::move(sink)) {}

void FigureMotion::entered() {
    // Entering again must not start a second breath, as both tweens would write breath_.
    if (breath_tween_)
        return;
    auto breathe = [this](float b) {
        breath_ = b;
        publish();
    };
    breath_tween_ = engine::Tween::on(*this);
    breath_tween_->property(breathe, 0.0f, 1.0f, BREATH_TIME / 2.0, engine::Easing::quad_in_out)
        .property(breathe, 1.0f, 0.0f, BREATH_TIME / 2.0, engine::Easing::quad_in_out)
        .set_loops(0);
}

void FigureMotion::pop() {
    // The running pop is stopped first, or two tweens would write pop_ in turn.
    if (engine::Tween* running = pop_tween_.get())
        running->kill();
    auto grow = [this](float p) {
        pop_ = p;
        publish();
    };
    pop_tween_ = engine::Tween::on(*this);
    pop_tween_->property(grow, POP_START, POP_OVERSHOOT, POP_GROW_TIME, engine::Easing::quad_out)
        .property(grow, POP_OVERSHOOT, 1.0f, POP_SETTLE_TIME, engine::Easing::quad_in_out);
    // Applied at once, so the figure is not shown at its previous size until the tween first
    // steps.
    grow(POP_START);
}

void FigureMotion::squash() {
    if (engine::Tween* running = squash_tween_.get())
        running->kill();
    auto press = [this](engine::Vec2 s) {
        squash_ = s;
        publish();
    };
    squash_tween_ = engine::Tween::on(*this);
    // Starts from the current squash, so a strike in mid-squash does not jump.
    squash_tween_->property(press, squash_, SQUASH, SQUASH_IN_TIME, engine::Easing::quad_out)
        .property(press, SQUASH, {1.0f, 1.0f}, SQUASH_OUT_TIME, engine::Easing::quad_in_out);
}

void FigureMotion::set_resting(bool resting) {
    resting_ = resting;
    publish();
}

engine::Vec2 FigureMotion::scale() const {
    // With three steps, a breath of 0.4 becomes 1.2, rounds to 1 and gives 1/3, a height factor of
    // 1.01.
    const float step = resting_ ? 0.0f
                                : std::round(breath_ * static_cast<float>(BREATH_STEPS)) /
                                      static_cast<float>(BREATH_STEPS);
    const float breath = 1.0f + BREATH_STRETCH * step;
    return {pop_ * squash_.x, pop_ * squash_.y * breath};
}

void FigureMotion::publish() {
    if (sink_)
        sink_(scale());
}

}  // namespace game
