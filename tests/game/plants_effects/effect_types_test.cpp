/*
 * Checks that the type registry creates plant attack and income kinds by name and applies JSON
 * values to their settings. A table drives the common check; corn and mushroom elements are then
 * made afresh to read back what was stored, and a wrongly shaped value must be refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/plants/corn_attack.hpp"
#include "game/plants/mushroom_income.hpp"
#include "support/game_stage.hpp"

namespace vk_test {
namespace {

// The kinds as layouts name them, with a setting of their own and one of the base.
TEST(EffectTypesTest, LayoutsMakeEachKindWithItsSettings) {
    GameStage game;
    auto& types = game.types();
    struct KindCase {
        const char* kind;
        const char* setting;
        nlohmann::json value;
    };
    const KindCase cases[] = {
        {"PepperAttack", "damage_per_tick", 2.0},
        {"OnionAttack", "damage_per_shot", 3.0},
        {"CornAttack", "slow_duration", 4.0},
        {"PumpkinAttack", "control_duration", 1.5},
        {"MushroomIncome", "level_stats",
         nlohmann::json::parse("[[2, 6.0, 0.2], [2, 5.0, 0.3], [3, 4.0, 0.4, 0.1]]")},
    };
    for (const auto& c : cases) {
        auto element = types.create(c.kind);
        ASSERT_NE(element, nullptr) << c.kind;
        std::string error;
        EXPECT_EQ(types.apply(*element, c.kind, c.setting, c.value, error),
                  engine::TypeRegistry::Applied::set)
            << error;
        // This setting comes from the base, so applying it under the derived kind's name shows
        // that inherited settings are found too.
        EXPECT_EQ(types.apply(*element, c.kind, "range_left_px", 90.0, error),
                  engine::TypeRegistry::Applied::set)
            << error;
    }
    auto corn = types.create("CornAttack");
    std::string error;
    ASSERT_EQ(types.apply(*corn, "CornAttack", "slow_multiplier", 0.25, error),
              engine::TypeRegistry::Applied::set);
    EXPECT_DOUBLE_EQ(dynamic_cast<game::CornAttack&>(*corn).slow_multiplier, 0.25);
    auto mushroom = types.create("MushroomIncome");
    // Index 4 is the MushroomIncome entry of the table above, so the table's order matters here.
    // Its third level row is [3, 4.0, 0.4, 0.1], whose first number is the amount of 3 read below.
    ASSERT_EQ(types.apply(*mushroom, "MushroomIncome", "level_stats", cases[4].value, error),
              engine::TypeRegistry::Applied::set);
    EXPECT_EQ(dynamic_cast<game::MushroomIncome&>(*mushroom).level_stats[2].amount, 3);
    EXPECT_EQ(types.apply(*mushroom, "MushroomIncome", "level_stats", "many", error),
              engine::TypeRegistry::Applied::refused);
}

}  // namespace
}  // namespace vk_test
