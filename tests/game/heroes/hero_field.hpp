#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animated_picture.hpp"
#include "engine/core/element.hpp"
#include "engine/core/stage.hpp"
#include "engine/math/vec2.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/heroes/hero_attack.hpp"
#include "game/heroes/hero_roster.hpp"
#include "support/game_stage.hpp"
#include "support/step_enemy_view.hpp"

namespace vk_test {

// A headless map with a hero layer whose origin (the hero's feet) is FEET, and the battle's
// live enemy list: enemies join it when made and leave it when they die.
class HeroField : public ::testing::Test {
protected:
    static constexpr engine::Vec2 FEET{1000.0f, 700.0f};

    HeroField() {
        hero_layer = game.screen().emplace_child<engine::Element>("HeroLayer");
        hero_layer->set_position(FEET);
    }

    // The attack of that hero, configured from its record, at the layer's origin.
    game::HeroAttack* hero(std::string_view hero_id) {
        auto attack = std::make_unique<game::HeroAttack>();
        attack->configure(*game::HeroRoster::find(hero_id));
        attack->setup(step_view_.view());
        game::HeroAttack* placed = hero_layer->add_child(std::move(attack));
        placed->attack_fired.connect([this](game::EnemyBase*) { attack_times.push_back(now); });
        return placed;
    }

    // An enemy standing at `at` (map point) with a hit radius of 10.
    game::EnemyBase* enemy_at(engine::Vec2 at, double health = 1000.0) {
        auto enemy = std::make_unique<game::EnemyBase>();
        enemy->max_health = health;
        enemy->hit_radius_px = 10.0;
        enemy->waypoints = {at};
        enemy->emplace_child<engine::AnimatedPicture>()->set_name("Sprite");
        game::EnemyBase* added = game.add(std::move(enemy));
        live_enemies.emplace_back(added);
        added->died.connect([this](game::EnemyBase* gone) {
            std::erase_if(live_enemies, [gone](const auto& h) { return h.get() == gone; });
        });
        return added;
    }

    // Fixed steps of 1/60 s, one frame each; `now` counts them in seconds.
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            game.stage().frame(engine::Stage::STEP);
            now += engine::Stage::STEP;
        }
    }
    void seconds(double s) { steps(static_cast<int>(s * 60.0 + 0.5)); }

    GameStage game;
    engine::Element* hero_layer = nullptr;
    game::EnemyList live_enemies;
    // Battle seconds at which attack_fired came.
    std::vector<double> attack_times;
    double now = 0.0;

private:
    StepEnemyView step_view_{live_enemies};
};

}  // namespace vk_test
