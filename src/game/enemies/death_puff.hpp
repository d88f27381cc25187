#pragma once

#include "engine/core/element.hpp"

namespace game {

// The small burst where an enemy falls: a puff of dust swelling out and sparks flung from
// its middle, over DURATION of battle time; then it leaves. A child of the fallen enemy,
// drawn over its death animation and gone with it at the latest.
class DeathPuff : public engine::Element {
public:
    static constexpr double DURATION = 0.45;

    // `size` scales the burst to the enemy: 1 for a common walker's 30 px hit radius.
    explicit DeathPuff(float size = 1.0f);

    float progress() const { return progress_; }

protected:
    void update(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    float size_;
    float progress_ = 0.0f;
    bool leaving_ = false;
};

}  // namespace game
