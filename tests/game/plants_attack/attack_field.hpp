#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/element.hpp"
#include "engine/math/vec2.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "support/game_stage.hpp"
#include "support/step_enemy_view.hpp"

namespace vk_test {

// A headless map with one 160 x 160 cell at (0, 0) (centre (80, 80)), a plant picture on it,
// and the battle's live enemy list: enemies join it when made and leave it when they die or
// arrive, as the battle keeps it.
class AttackField : public ::testing::Test {
protected:
    static constexpr engine::Vec2 CELL_SIZE{160.0f, 160.0f};
    static constexpr engine::Vec2 CELL_CENTER{80.0f, 80.0f};

    AttackField();

    // The component on the plant picture, set up with the cell and the enemy list. The level
    // is set before it enters, as the battle does.
    template <class Attack>
    Attack* plant(std::unique_ptr<Attack> attack, int level = 1) {
        attack->level = level;
        Attack* placed = plant_picture->add_child(std::move(attack));
        placed->setup(cell, view());
        return placed;
    }

    // A plain enemy standing at `at` (no route), or walking `route` at `speed`.
    game::EnemyBase* enemy_at(engine::Vec2 at, double health = 50.0, double radius = 20.0,
                              bool flying = false);
    game::EnemyBase* walker(std::vector<engine::Vec2> route, double speed, double health = 50.0,
                            double radius = 20.0);
    // An enemy of a data file, standing at `at`.
    game::EnemyBase* kind_at(std::string_view scene, engine::Vec2 at);

    // The live list as the plants read it.
    game::EnemyView view() { return step_view_.view(); }
    // Fixed steps of 1/60 s, one frame each.
    void steps(int count);

    // Puts an enemy on the map and on the live list.
    game::EnemyBase* enlist(std::unique_ptr<game::EnemyBase> enemy);

    GameStage game;
    game::EnemyList live_enemies;
    game::PlantCell* cell = nullptr;
    engine::Element* plant_picture = nullptr;

private:
    void drop(game::EnemyBase* enemy);

    StepEnemyView step_view_{live_enemies};
};

}  // namespace vk_test
