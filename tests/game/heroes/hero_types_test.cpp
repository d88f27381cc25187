/*
 * Builds hero elements from layout text and checks that the properties reach the C++ fields, and
 * that a bad attack mode yields an error instead of an element. The result of instantiate_text
 * owns the element, so the typed pointers taken from it last only as long as that result.
 */
#include "game/heroes/hero_types.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/loading/layout_loader.hpp"
#include "game/heroes/hero_attack.hpp"
#include "game/heroes/skill_button.hpp"
#include "support/game_stage.hpp"

namespace {

TEST(HeroTypesTest, LayoutsSetTheAttackAndTheButton) {
    vk_test::GameStage game;
    auto made = game.layouts().instantiate_text(R"({"type": "HeroAttack", "props": {
        "attack_mode": "projectile", "range_px": 300, "damage": 3.5, "attack_interval": 1.5,
        "projectile_speed": 900, "projectile_color": [0.2, 0.4, 0.6, 1.0],
        "projectile_is_arrow": true}})",
                                                "attack");
    // Null both when the layout was refused and when it made another type; the loader's message
    // then tells which.
    auto* attack = dynamic_cast<game::HeroAttack*>(made.element.get());
    ASSERT_NE(attack, nullptr) << made.message;
    EXPECT_EQ(attack->attack_mode, game::AttackMode::PROJECTILE);
    EXPECT_DOUBLE_EQ(attack->range_px, 300.0);
    EXPECT_DOUBLE_EQ(attack->damage, 3.5);
    EXPECT_DOUBLE_EQ(attack->attack_interval, 1.5);
    EXPECT_DOUBLE_EQ(attack->projectile_speed, 900.0);
    EXPECT_EQ(attack->projectile_color, (engine::Rgba{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_TRUE(attack->projectile_is_arrow);

    auto button = game.layouts().instantiate_text(
        R"({"type": "SkillButton", "props": {"icon": "assets/ui/icon_home.png"}})", "button");
    auto* skill = dynamic_cast<game::SkillButton*>(button.element.get());
    ASSERT_NE(skill, nullptr) << button.message;
    EXPECT_EQ(skill->icon(), "assets/ui/icon_home.png");
    EXPECT_EQ(skill->size(), game::SkillButton::BUTTON_SIZE);
}

TEST(HeroTypesTest, AnAttackModeOutsideTheTwoIsRefused) {
    vk_test::GameStage game;
    // The raw strings keep their quotes, so the loader sees an unknown name, a bare number and a
    // name in capitals; names are matched by case, as the lower-case "projectile" above is
    // accepted.
    for (const char* mode : {R"("ranged")", "1", R"("MELEE")"}) {
        const std::string text =
            std::string(R"({"type": "HeroAttack", "props": {"attack_mode": )") + mode + "}}";
        auto made = game.layouts().instantiate_text(text, "mode");
        EXPECT_EQ(made.element, nullptr) << mode;
        EXPECT_EQ(made.error, engine::ScreenError::bad_property) << mode;
    }
}

}  // namespace
