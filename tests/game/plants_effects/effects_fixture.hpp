#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/animated_picture.hpp"
#include "engine/core/element.hpp"
#include "engine/math/vec2.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "sound_folder.hpp"
#include "support/game_stage.hpp"
#include "support/step_enemy_view.hpp"

namespace vk_test {

// A headless map with one 150 x 150 cell, a plant picture on it for the attack under test,
// and plain enemies handed to the attack as the battle's live list. Positions are given
// from the cell centre.
class EffectsFixture : public ::testing::Test {
protected:
    static constexpr engine::Vec2 CELL_POSITION{1000.0f, 600.0f};
    static constexpr engine::Vec2 CELL_SIZE{150.0f, 150.0f};
    static constexpr engine::Vec2 CENTER = CELL_POSITION + CELL_SIZE * 0.5f;
    static constexpr double HEALTH = 100.0;

    SoundFolder sounds{"hero_orb.wav", "pepper_flame.wav", "onion_zap.wav", "corn_throw.wav",
                       "butter_splat.wav"};
    GameStage game{sounds.path()};
    game::PlantCell* cell = nullptr;
    game::EnemyList enemies;
    StepEnemyView step_view{enemies};

    void SetUp() override {
        game.services().random.reseed(7);
        cell = game.add(std::make_unique<game::PlantCell>());
        cell->set_position(CELL_POSITION);
        cell->set_size(CELL_SIZE);
    }

    // The attack of kind T at `level`, under a plant picture on the cell, set up with the
    // fixture's enemy list. `tweak` runs before it enters the map.
    template <class T>
    T* plant(int level = 1, const std::function<void(T&)>& tweak = {}) {
        auto* picture = cell->emplace_child<engine::Element>("PlacedPlant");
        auto attack = std::make_unique<T>();
        attack->level = level;
        if (tweak)
            tweak(*attack);
        T* placed = picture->add_child(std::move(attack));
        placed->setup(cell, step_view.view());
        return placed;
    }

    // An enemy standing still at `offset` from the cell centre.
    game::EnemyBase* stand(engine::Vec2 offset, bool flying = false) {
        return enlist({CENTER + offset}, 0.0, flying);
    }
    // An enemy walking from `from` to `to` (offsets from the cell centre).
    game::EnemyBase* walk(engine::Vec2 from, engine::Vec2 to, double speed = 100.0) {
        return enlist({CENTER + from, CENTER + to}, speed, false);
    }

    static double damage_taken(const game::EnemyBase& enemy) {
        return HEALTH - enemy.get_current_health();
    }
    void advance(double seconds) { game.advance(seconds); }

    template <class T>
    static size_t count_children(const engine::Element& parent) {
        size_t n = 0;
        for (const auto& child : parent.children())
            if (dynamic_cast<const T*>(child.get()) && !child->is_removal_pending())
                ++n;
        return n;
    }
    template <class T>
    static std::vector<T*> children_of(const engine::Element& parent) {
        std::vector<T*> found;
        for (const auto& child : parent.children())
            if (auto* typed = dynamic_cast<T*>(child.get()); typed && !child->is_removal_pending())
                found.push_back(typed);
        return found;
    }

private:
    game::EnemyBase* enlist(std::vector<engine::Vec2> waypoints, double speed, bool flying) {
        auto enemy = std::make_unique<game::EnemyBase>();
        enemy->move_speed = speed;
        enemy->max_health = HEALTH;
        enemy->is_flying = flying;
        enemy->waypoints = std::move(waypoints);
        enemy->emplace_child<engine::AnimatedPicture>()->set_name("Sprite");
        enemy->emplace_child<game::EnemyHealthBar>();
        game::EnemyBase* placed = game.add(std::move(enemy));
        enemies.push_back(placed);
        return placed;
    }
};

}  // namespace vk_test
