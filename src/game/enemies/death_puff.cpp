#include "game/enemies/death_puff.hpp"

#include <algorithm>

#include "engine/core/stage.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/canvas.hpp"

namespace game {
namespace {

// The picture's side for a common walker at full swell, and where the swell starts.
constexpr float FULL_SIDE = 200.0f;
constexpr float START_SHARE = 0.35f;

}  // namespace

DeathPuff::DeathPuff(float size) : engine::Element("DeathPuff"), size_(size) {}

void DeathPuff::update(double dt) {
    if (leaving_)
        return;
    progress_ = std::min(1.0f, progress_ + static_cast<float>(dt / DURATION));
    if (progress_ >= 1.0f) {
        leaving_ = true;
        remove_later();
    }
}

void DeathPuff::draw(engine::Canvas& canvas) const {
    // Fast out, slow to settle, as a puff does.
    const float swell = 1.0f - (1.0f - progress_) * (1.0f - progress_);
    const float side = FULL_SIDE * size_ * (START_SHARE + (1.0f - START_SHARE) * swell);
    engine::ResourceCache* resources = stage() ? stage()->resources() : nullptr;
    picture_.draw(canvas, resources, {engine::Vec2{-side, -side} * 0.5f, {side, side}},
                  engine::Rgba::white().faded(1.0f - progress_));
}

}  // namespace game
