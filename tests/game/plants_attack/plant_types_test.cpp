/*
 * Checks that attack settings written as JSON layout text reach the public fields of the elements
 * built from it. Both tests hand a string to the layout loader of a GameStage. The first reads the
 * settings back from a blaster and an area attack, while the second feeds malformed level tables
 * and expects no element and a property error.
 */
#include "game/plants/plant_types.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/loading/layout_loader.hpp"
#include "game/plants/area_attack.hpp"
#include "game/plants/blaster_attack.hpp"
#include "support/game_stage.hpp"

namespace vk_test {
namespace {

TEST(PlantTypesTest, LayoutsSetTheAttackSettings) {
    GameStage game;
    auto blaster = game.layouts().instantiate_text(R"({"type": "BlasterAttack", "props": {
        "range_left_px": 200, "ground_only": true, "level": 3, "boomerang": true,
        "boomerang_range": 600, "bullet_color": [0.4, 0.8, 0.35, 1.0], "piercing": 1,
        "level_stats": [[2.0, 1.2], [2.25, 1.05], [2.5, 1.05]]}})",
                                                   "blaster");
    // The cast gives null both when the loader returned no element and when it made another type,
    // so the assertion prints the loader's message before the fields are read.
    auto* cucumber = dynamic_cast<game::BlasterAttack*>(blaster.element.get());
    ASSERT_NE(cucumber, nullptr) << blaster.message;
    EXPECT_DOUBLE_EQ(cucumber->range_left_px, 200.0);
    EXPECT_TRUE(cucumber->ground_only);
    EXPECT_EQ(cucumber->level, 3);
    EXPECT_TRUE(cucumber->boomerang);
    EXPECT_DOUBLE_EQ(cucumber->boomerang_range, 600.0);
    EXPECT_EQ(cucumber->bullet_color, (engine::Rgba{0.4f, 0.8f, 0.35f, 1.0f}));
    EXPECT_EQ(cucumber->piercing, 1);
    // Rows count from zero and hold damage, then attack interval: index 1 is the second row, 2.25
    // and 1.05.
    EXPECT_DOUBLE_EQ(cucumber->level_stats[1].damage, 2.25);
    EXPECT_DOUBLE_EQ(cucumber->level_stats[2].attack_interval, 1.05);

    auto area = game.layouts().instantiate_text(R"({"type": "AreaAttack", "props": {
        "single_target": true, "sniper_icon": "assets/ui/sniper_icon.png",
        "double_shot_chance": 0.25, "effect_color": [0.6, 0.3, 0.9, 0.85]}})",
                                                "area");
    auto* eggplant = dynamic_cast<game::AreaAttack*>(area.element.get());
    ASSERT_NE(eggplant, nullptr) << area.message;
    EXPECT_TRUE(eggplant->single_target);
    EXPECT_EQ(eggplant->sniper_icon, "assets/ui/sniper_icon.png");
    EXPECT_DOUBLE_EQ(eggplant->double_shot_chance, 0.25);
}

TEST(PlantTypesTest, MisshapenLevelRowsAreRefused) {
    GameStage game;
    // In turn: a row too few, a last row with one number, text where a number belongs, and no
    // array at all.
    const char* rows[] = {
        R"([[1, 2], [1, 2]])",
        R"([[1, 2], [1, 2], [1]])",
        R"([[1, 2], [1, 2], [1, "fast"]])",
        R"("three rows")",
    };
    for (const char* row : rows) {
        const std::string text =
            std::string(R"({"type": "BlasterAttack", "props": {"level_stats": )") + row + "}}";
        auto made = game.layouts().instantiate_text(text, "rows");
        EXPECT_EQ(made.element, nullptr) << row;
        EXPECT_EQ(made.error, engine::ScreenError::bad_property) << row;
    }
}

}  // namespace
}  // namespace vk_test
