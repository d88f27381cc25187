#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/element.hpp"
#include "engine/loading/layout_loader.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/weather.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/services/services.hpp"
#include "support/game_stage.hpp"

namespace vk_test {

// A real battle map layout on the headless game stage, with music and click set up.
// `open` lets a test change the layout's elements before the battle's start-up runs.
class BattleFixture : public ::testing::Test {
protected:
    using Tweak = std::function<void(game::BattleMap&)>;

    GameStage game;
    // The weather of every battle `open` opens, so that no test meets a rolled one; empty
    // leaves it to the roll.
    std::string weather{game::Weather::NONE};

    void SetUp() override { game.services().attach(game.stage()); }

    game::BattleMap* open(std::string_view layout, int selected_level = 1,
                          const Tweak& before_set_up = {}) {
        game.services().run_state.selected_level = selected_level;
        auto built = game.layouts().instantiate(layout);
        EXPECT_TRUE(built.element) << built.message;
        if (!built.element)
            return nullptr;
        auto* map = dynamic_cast<game::BattleMap*>(built.element.get());
        EXPECT_NE(map, nullptr) << layout << " has no BattleMap root";
        if (!map)
            return nullptr;
        if (before_set_up)
            before_set_up(*map);
        if (!weather.empty())
            game::Weather::force(game.services().hand_over, weather);
        game.stage().set_screen(std::move(built.element), std::string(layout));
        return map;
    }

    // An enemy of the kind's data file under the map, walking `waypoints` (map points).
    game::EnemyBase* add_enemy(game::BattleMap& map, std::string_view scene,
                               std::vector<engine::Vec2> waypoints) {
        auto built = game.layouts().instantiate(scene);
        auto* enemy = dynamic_cast<game::EnemyBase*>(built.element.get());
        EXPECT_NE(enemy, nullptr) << scene << ": " << built.message;
        if (!enemy)
            return nullptr;
        enemy->waypoints = std::move(waypoints);
        built.element.release();
        return map.add_child(std::unique_ptr<game::EnemyBase>(enemy));
    }

    // Removes a child of the map before the start-up sees it.
    static void drop_child(game::BattleMap& map, std::string_view name) {
        if (engine::Element* child = map.find(name))
            map.take_child(child);
    }
};

}  // namespace vk_test
