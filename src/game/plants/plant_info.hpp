#pragma once

#include <string>
#include <string_view>

namespace game {

class PlantAttackBase;

// What a plant card tells the player about its plant: name, role, damage, interval and the
// enemies it can hit, from the plant's record and the component it would carry.
class PlantInfo {
public:
    enum class Targets { none, ground, ground_and_air };

    // Name and role on the first line, damage and interval on the second, targets on the
    // third; empty for an id outside the roster.
    static std::string text_for(std::string_view plant_id);
    // What the component can take as a target: nothing for one without a reach (the
    // mushroom's income), the ground only, or flying enemies too. Makes a probe enemy: not
    // for every frame.
    static Targets targets_of(const PlantAttackBase& attack);
    // A component that picks targets inside a reach.
    static bool has_reach(const PlantAttackBase& attack);
    static std::string_view targets_text(Targets targets);
};

}  // namespace game
