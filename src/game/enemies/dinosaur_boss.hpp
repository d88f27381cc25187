#pragma once

#include "game/enemies/enemy_base.hpp"

namespace game {

// The plant-eating dinosaur: once its health falls below half it eats the plant nearest
// to it (a member of the "placed_plants" group) and heals a fifth of its maximum. It eats
// at most once. Not a boss for the battle's boss rules.
class DinosaurBoss : public EnemyBase {
public:
    static constexpr double EAT_THRESHOLD = 0.5;
    static constexpr double HEAL_RATIO = 0.2;
    // The group the planted plant pictures join.
    static constexpr const char* PLANT_GROUP = "placed_plants";

    DinosaurBoss();

    bool has_eaten() const { return has_eaten_; }
    void step(double dt) override;

private:
    bool wants_to_eat() const;
    engine::Element* nearest_plant() const;
    void eat(engine::Element& plant);

    bool has_eaten_ = false;
};

}  // namespace game
