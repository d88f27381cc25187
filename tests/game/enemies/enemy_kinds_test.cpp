/*
 * Pins down the values of the enemy kinds and how they combine with the data files. The
 * parameterised test loads a kind's scene, puts the enemy on a route and compares its fields,
 * picture and health bar with a row of expected values. Two further tests cover the seam between
 * code and data: which values a layout can override, and whether each kind record names a scene
 * that produces that same record.
 */
#include "game/enemies/enemy_kinds.hpp"

#include <gtest/gtest.h>

#include <string>

#include "enemy_fixture.hpp"

namespace vk_test {
namespace {

// Rows are filled by position, so a new field has to go into the same place in all of them.
struct KindCase {
    const char* scene;
    const char* kind;
    double move_speed;
    double max_health;
    bool flying;
    double hit_radius;
    const char* walk_anim;
    const char* death_anim;
    bool boss;
    double coin_chance;
    int coin_amount;
    double diamond_chance;
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class EnemyKindTest : public EnemyFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EnemyKindTest, ItsDataFileMakesTheKindWithItsValues) {
    const auto& c = GetParam();
    auto* enemy = make(std::string("scenes/") + c.scene, {{0, 0}, {1000, 0}});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->kind_name(), c.kind);
    EXPECT_EQ(enemy->scene_path(), std::string("scenes/") + c.scene);
    EXPECT_DOUBLE_EQ(enemy->move_speed, c.move_speed);
    EXPECT_DOUBLE_EQ(enemy->max_health, c.max_health);
    // A new enemy starts at full health.
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), c.max_health);
    EXPECT_EQ(enemy->is_flying, c.flying);
    EXPECT_DOUBLE_EQ(enemy->hit_radius_px, c.hit_radius);
    EXPECT_EQ(enemy->walk_anim, c.walk_anim);
    EXPECT_EQ(enemy->death_anim, c.death_anim);
    EXPECT_EQ(enemy->is_boss(), c.boss);
    EXPECT_DOUBLE_EQ(enemy->coin_drop_chance, c.coin_chance);
    EXPECT_EQ(enemy->coin_drop_amount, c.coin_amount);
    EXPECT_DOUBLE_EQ(enemy->diamond_drop_chance, c.diamond_chance);

    // The walk animation must already be playing once the enemy is made, and the picture must
    // exist before it is asked.
    auto* picture = sprite_of(*enemy);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->animation(), c.walk_anim);
    auto* bar = bar_of(*enemy);
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->position().y, 0.0f) << "the bar sits above the picture";
}

// Test names come from the scene because they need plain ASCII, which several animation names are
// not. The dinosaur's kind is called DinosaurBoss, yet its is_boss() is expected to be false.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyKindTest,
    ::testing::Values(
        KindCase{"ant", "Ant", 150, 17, false, 26, "蚂蚁行动", "蚂蚁死亡", false, 0.8, 2, 0.0},
        KindCase{"beetle", "Beetle", 150, 25, false, 32, "小甲虫", "小甲虫死亡动画", false, 0.8, 3,
                 0.05},
        KindCase{"beetle_boss", "BeetleBoss", 70, 80, false, 55, "小甲虫", "小甲虫死亡动画", true,
                 1.0, 8, 0.5},
        KindCase{"boss", "Boss", 70, 80, false, 60, "boss_walk", "boss_death", true, 1.0, 8, 0.5},
        KindCase{"cockroach", "Cockroach", 175, 10, false, 30, "蟑螂行动", "蟑螂死亡", false, 0.8,
                 2, 0.0},
        KindCase{"fly", "Fly", 150, 8, true, 28, "苍蝇行动", "苍蝇死亡动画", false, 0.8, 2, 0.0},
        KindCase{"green_caterpillar", "GreenCaterpillar", 120, 10, false, 30, "青虫行动动画",
                 "青虫死亡动画", false, 0.9, 2, 0.0},
        KindCase{"snail", "Snail", 96, 20, false, 34, "海螺", "海螺死亡动画", false, 1.0, 3, 0.1},
        KindCase{"dinosaur", "DinosaurBoss", 105, 75, false, 45, "dino_walk", "dino_death", false,
                 1.0, 10, 1.0}),
    [](const auto& test_case) { return std::string(test_case.param.scene); });

// The layout gives four values and the outcome is split. Speed and health belong to the kind, so
// 999 and 1 are replaced by 120 and 10. The coin chance of 0.25 and the fade time of 2.0 are kept
// from the layout.
TEST_F(EnemyFixture, AKindsOwnValuesReplaceWhatALayoutGivesForThem) {
    auto made = game.layouts().instantiate_text(
        R"({"type": "GreenCaterpillar", "props": {"move_speed": 999, "max_health": 1,
            "coin_drop_chance": 0.25, "fade_out_time": 2.0}})",
        "test");
    ASSERT_TRUE(made.element) << made.message;
    auto* enemy = game.add(std::move(made.element));
    auto* caterpillar = dynamic_cast<game::EnemyBase*>(enemy);
    ASSERT_NE(caterpillar, nullptr);
    EXPECT_DOUBLE_EQ(caterpillar->move_speed, 120.0);
    EXPECT_DOUBLE_EQ(caterpillar->max_health, 10.0);
    EXPECT_DOUBLE_EQ(caterpillar->coin_drop_chance, 0.25);
    EXPECT_DOUBLE_EQ(caterpillar->fade_out_time, 2.0);
}

// A new record must name a data file that makes an enemy of that very kind.
TEST_F(EnemyFixture, EveryKindRecordsDataFileMakesAnEnemyOfThatRecord) {
    // The loop variable is a reference because the check below compares addresses: the enemy must
    // point at this very record, and a copy would never match.
    for (const game::EnemyKindDef& kind : game::EnemyKinds::all()) {
        auto* enemy = make(kind.scene, {{0, 0}, {1000, 0}});
        ASSERT_NE(enemy, nullptr) << kind.kind;
        EXPECT_EQ(enemy->kind(), &kind) << kind.kind;
    }
}

}  // namespace
}  // namespace vk_test
