/*
 * Opens every level in the level table and checks that its cells and enemies carry the night tint
 * when the level is marked as night, and plain white otherwise. The fixture builds each map, cell
 * panels are read straight away, and enemies are read after half a second of play. A second test
 * slows an enemy at night and reads the tint its sprite ends up with.
 */
#include "game/battle/night_light.hpp"

#include <gtest/gtest.h>

#include "engine/anim/animated_picture.hpp"
#include "engine/ui/panel.hpp"
#include "game/battle/levels.hpp"
#include "game/enemies/enemy_base.hpp"
#include "placement_fixture.hpp"
#include "support/found.hpp"

namespace {

using vk_test::PlacementFixture;

TEST_F(PlacementFixture, OnlyTheNightLevelTintsItsCellsAndEnemies) {
    for (const game::LevelDef& level : game::Levels::TABLE) {
        SCOPED_TRACE(level.number);
        open(level.layout, level.number, {"pepper", "corn", "onion", "cactus"});
        const engine::Rgba light = level.night ? game::NightLight::TINT : engine::Rgba::white();
        for (game::PlantCell* c : map->get_cells())
            EXPECT_EQ(vk_test::found_at<engine::Panel>(*c, "Panel").tint(), light);
        game.advance(0.5);
        const auto enemies = map->get_enemies();
        // An empty list would let the loop below pass without checking a single enemy.
        ASSERT_FALSE(enemies.empty());
        for (const auto& enemy : enemies)
            EXPECT_EQ(enemy->light_tint(), light);
    }
}

TEST_F(PlacementFixture, AtNightAStatusTintIsDarkenedToo) {
    const game::LevelDef& night = game::Levels::of(7);
    ASSERT_TRUE(night.night);
    open(night.layout, night.number, {"pepper", "corn", "onion", "cactus"});
    game.advance(0.5);
    game::EnemyBase* enemy = map->get_enemies().at(0).get();
    enemy->apply_slow(0.5, 5.0);
    const auto& sprite = vk_test::found_at<engine::AnimatedPicture>(*enemy, "Sprite");
    // The two tints are multiplied, so neither the slow nor the night light replaces the other.
    EXPECT_EQ(sprite.tint(), game::EnemyBase::SLOW_TINT * game::NightLight::TINT);
}

}  // namespace
