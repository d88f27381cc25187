#pragma once

#include "engine/core/element.hpp"
#include "engine/ui/picture_look.hpp"

namespace game {

class Placement;
class PlantBuffs;

// A leaf over every standing plant while a leaf item strengthens it: the speed leaf at the
// plant's upper left, the power leaf at its upper right. They show what the plants have
// been given, so they go at the same refresh that ends the leaf.
class LeafMarks : public engine::Element {
public:
    static constexpr float MARK_SIZE = 56.0f;
    // Above the plants, below the blasts.
    static constexpr int LAYER = 800;

    LeafMarks(const PlantBuffs& buffs, Placement& placement);

    void draw(engine::Canvas& canvas) const override;

private:
    const PlantBuffs& buffs_;
    Placement& placement_;
    engine::PictureLook speed_leaf_{"assets/battle/leaf_speed.png"};
    engine::PictureLook power_leaf_{"assets/battle/leaf_power.png"};
};

}  // namespace game
