#pragma once

#include <functional>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class Tween;
}  // namespace engine

namespace game {

// The life in a figure's picture, shared by the plants and the hero so both move alike: a slow
// breath while it waits, a squash when it strikes and a pop when it appears, all on battle
// time. It only works out the picture's scale about its feet and hands it to its owner, who
// draws with it; nothing moves the figure's place or rectangle.
//
// The breath stretches the picture upward in BREATH_STEPS whole steps and never widens it: a
// picture drawn at a size it keeps for a while is copied once at that size by the software
// renderer instead of being rescaled every frame.
class FigureMotion : public engine::Element {
public:
    static constexpr double BREATH_TIME = 1.6;
    static constexpr float BREATH_STRETCH = 0.03f;
    static constexpr int BREATH_STEPS = 3;
    static constexpr double SQUASH_IN_TIME = 0.08;
    static constexpr double SQUASH_OUT_TIME = 0.16;
    static constexpr engine::Vec2 SQUASH{1.08f, 0.88f};
    static constexpr float POP_START = 0.3f;
    static constexpr float POP_OVERSHOOT = 1.15f;
    static constexpr double POP_GROW_TIME = 0.15;
    static constexpr double POP_SETTLE_TIME = 0.1;

    using ScaleSink = std::function<void(engine::Vec2 scale)>;

    explicit FigureMotion(ScaleSink sink);

    // Starts the breath.
    void entered() override;

    // Grows from small past full size and settles.
    void pop();
    // A short squash down and back, restarted by every strike.
    void squash();
    // A resting figure (a sleeping plant) holds its breath.
    void set_resting(bool resting);

    engine::Vec2 scale() const;

private:
    void publish();

    ScaleSink sink_;
    engine::Handle<engine::Tween> breath_tween_;
    engine::Handle<engine::Tween> squash_tween_;
    engine::Handle<engine::Tween> pop_tween_;
    float breath_ = 0.0f;
    engine::Vec2 squash_{1.0f, 1.0f};
    float pop_ = 1.0f;
    bool resting_ = false;
};

}  // namespace game
