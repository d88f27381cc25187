#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animated_picture.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"

namespace vk_test {

// A headless map with the built data folder, and ways to put enemies on it.
class EnemyFixture : public ::testing::Test {
protected:
    GameStage game;

    // An enemy of the data file, given its waypoints and put on the map (or under `parent`).
    template <class T = game::EnemyBase>
    T* make(std::string_view scene, std::vector<engine::Vec2> waypoints,
            engine::Element* parent = nullptr) {
        auto made = game.layouts().instantiate(scene);
        EXPECT_TRUE(made.element) << made.message;
        auto* enemy = dynamic_cast<T*>(made.element.get());
        EXPECT_NE(enemy, nullptr) << scene << " is not the kind asked for";
        if (!enemy)
            return nullptr;
        enemy->waypoints = std::move(waypoints);
        made.element.release();
        return (parent ? *parent : game.screen()).add_child(std::unique_ptr<T>(enemy));
    }

    // A plain enemy with its own numbers: a picture without a sheet (no death animation
    // to wait for) and a health bar.
    game::EnemyBase* make_plain(std::vector<engine::Vec2> waypoints, double speed = 120.0,
                                double health = 100.0) {
        auto enemy = std::make_unique<game::EnemyBase>();
        enemy->move_speed = speed;
        enemy->max_health = health;
        enemy->waypoints = std::move(waypoints);
        enemy->emplace_child<engine::AnimatedPicture>()->set_name("Sprite");
        enemy->emplace_child<game::EnemyHealthBar>();
        return game.add(std::move(enemy));
    }

    static engine::AnimatedPicture* sprite_of(const game::EnemyBase& enemy) {
        return &found_at<engine::AnimatedPicture>(enemy, "Sprite");
    }
    static game::EnemyHealthBar* bar_of(const game::EnemyBase& enemy) {
        return &found_at<game::EnemyHealthBar>(enemy, "HealthBar");
    }
};

}  // namespace vk_test
