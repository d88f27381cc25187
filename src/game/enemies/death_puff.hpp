#pragma once

#include "engine/core/element.hpp"
#include "engine/ui/picture_look.hpp"

namespace game {

// The small burst where an enemy falls: a puff of dust swelling out, a ring of light and
// sparks flung from its middle, over DURATION of battle time; then it leaves. One picture
// drawn growing and fading: a dozen kills at once stay a dozen pictures, not a few hundred
// soft shapes the software renderer would blend one by one. A child of the fallen enemy,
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
    engine::PictureLook picture_{"assets/battle/death_puff.png"};
    float progress_ = 0.0f;
    bool leaving_ = false;
};

}  // namespace game
