/*
 * Tests what a player sees when an enemy is hit or killed: a short flash on its picture and a
 * burst where it falls. A caterpillar is put on a very long route, damaged, and the clock advanced
 * by frames. The flash is then read from the sprite and from the recorded draw commands, the burst
 * from the enemy's children. Both effects are also checked under pause, because they follow battle
 * time and not real time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemy_fixture.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/canvas.hpp"
#include "game/enemies/death_puff.hpp"
#include "game/enemies/hit_flash.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::DeathPuff;
using game::EnemyBase;
using game::HitFlash;

// At the caterpillar's speed of 120 this route takes about 833 seconds, so arrival never
// interferes with a test.
const std::vector<Vec2> LONG_ROUTE{{0, 0}, {100000, 0}};

class EnemyHitLookTest : public EnemyFixture {
protected:
    EnemyBase* caterpillar() { return make("scenes/green_caterpillar", LONG_ROUTE); }

    // The pictures the sprite recorded in the last drawing, additive or not.
    std::vector<bool> sprite_pictures(const EnemyBase& enemy) {
        // The canvas holds the last drawing, so it is redrawn first. Commands are matched to the
        // enemy by their source, which leaves out its health bar and other elements.
        game.stage().redraw();
        std::vector<bool> additive;
        for (const engine::DrawCommand& command : game.stage().canvas().commands()) {
            if (command.source == sprite_of(enemy))
                additive.push_back(command.additive);
        }
        return additive;
    }
    static int puffs_on(const EnemyBase& enemy) {
        int count = 0;
        for (const auto& child : enemy.children())
            count += dynamic_cast<const DeathPuff*>(child.get()) ? 1 : 0;
        return count;
    }
};

// The flash runs on battle time: it stands still while paused and runs out sooner at 1.5x.
TEST_F(EnemyHitLookTest, AHitLightsThePictureForATenthOfABattleSecondOverItsTint) {
    // Frames are sixtieths of a second and the flash lasts 0.1 battle seconds: 4 frames are 0.067
    // and still lit, 7 are 0.117 and dark. At 1.5x, 3 frames count as 0.075 and 5 as 0.125.
    struct Case {
        const char* what;
        double time_scale;
        bool paused;
        int frames;
        bool lit;
    };
    for (const Case c :
         {Case{"at the hit", 1.0, false, 0, true}, Case{"4 frames on", 1.0, false, 4, true},
          Case{"7 frames on", 1.0, false, 7, false},
          Case{"3 frames on at 1.5x", 1.5, false, 3, true},
          Case{"5 frames on at 1.5x", 1.5, false, 5, false},
          Case{"paused for 2 s", 1.0, true, 120, true}}) {
        SCOPED_TRACE(c.what);
        EnemyBase* enemy = caterpillar();
        // The slow tints the picture before the hit and outlasts every case, so the tint check
        // below shows that the flash leaves the tint alone.
        enemy->apply_slow(0.5, 10.0);
        game.stage().set_time_scale(c.time_scale);
        game.stage().set_paused(c.paused);
        enemy->apply_damage(1.0);
        game.advance(c.frames / 60.0);

        const float flash = sprite_of(*enemy)->flash();
        EXPECT_EQ(flash > 0.0f, c.lit);
        EXPECT_LE(flash, HitFlash::PEAK);
        if (c.paused) {
            EXPECT_FLOAT_EQ(flash, HitFlash::PEAK);
        }
        EXPECT_EQ(sprite_of(*enemy)->tint(), EnemyBase::SLOW_TINT);
        // Lit, the frame is drawn once more over itself, adding its light.
        EXPECT_EQ(sprite_pictures(*enemy),
                  c.lit ? (std::vector<bool>{false, true}) : (std::vector<bool>{false}));

        // Undo the pause and the time scale, then remove the enemy, so the next case starts at
        // normal speed with a fresh one.
        game.stage().set_paused(false);
        game.stage().set_time_scale(1.0);
        enemy->remove_later();
        game.advance(1.0 / 60.0);
    }
}

TEST_F(EnemyHitLookTest, OnlyAcceptedDamageLightsThePictureAndEachHitStartsItOver) {
    EnemyBase* enemy = caterpillar();
    // Zero damage, negative damage and healing must all leave the picture dark.
    enemy->apply_damage(0.0);
    enemy->apply_damage(-3.0);
    enemy->heal(1.0);
    EXPECT_FALSE(enemy->hit_flash().is_lit());

    enemy->apply_damage(1.0);
    game.advance(4.0 / 60.0);
    const float fading = sprite_of(*enemy)->flash();
    EXPECT_LT(fading, HitFlash::PEAK);
    enemy->apply_damage(1.0);
    EXPECT_FLOAT_EQ(sprite_of(*enemy)->flash(), HitFlash::PEAK);

    // A burn's whole points are hits too.
    game.advance(0.2);
    // 0.2 seconds is twice the flash's length, so the light seen below can only come from the
    // burn. It is read 0.05 seconds after the first full second, while that flash still burns.
    ASSERT_FALSE(enemy->hit_flash().is_lit());
    enemy->apply_burn(1.0, 2.0);
    game.advance(1.05);
    EXPECT_TRUE(enemy->hit_flash().is_lit());
}

// The burst comes with the kill, plays over the death animation and is gone before the enemy
// is; an enemy that reaches the castle bursts into nothing.
TEST_F(EnemyHitLookTest, AKillBurstsWhereTheEnemyFallsAndTheBurstGoesBeforeTheEnemy) {
    EnemyBase* enemy = caterpillar();
    // The handle tells whether the enemy still exists; it is checked before the enemy is touched
    // again after the burst.
    const engine::Handle<EnemyBase> handle(enemy);
    game.advance(0.5);
    EXPECT_EQ(puffs_on(*enemy), 0);
    enemy->apply_damage(1000.0);
    ASSERT_EQ(puffs_on(*enemy), 1);
    const auto* puff = &found_at<DeathPuff>(*enemy, "DeathPuff");
    // A zero position relative to its parent puts the burst on the enemy itself.
    EXPECT_EQ(puff->position(), Vec2{});

    game.stage().set_paused(true);
    game.advance(2.0);
    EXPECT_FLOAT_EQ(puff->progress(), 0.0f);
    game.stage().set_paused(false);
    game.advance(DeathPuff::DURATION / 2.0);
    // Half the duration should give about 0.5; the wide bounds allow for whole frames.
    EXPECT_GT(puff->progress(), 0.3f);
    EXPECT_LT(puff->progress(), 0.7f);
    // The two extra frames leave room for the burst to end and be removed. The puff pointer must
    // not be used after this.
    game.advance(DeathPuff::DURATION / 2.0 + 2.0 / 60.0);
    ASSERT_TRUE(handle);
    EXPECT_EQ(puffs_on(*enemy), 0);

    EnemyBase* walker = make_plain({{0, 0}, {12, 0}});
    game.advance(0.2);
    ASSERT_TRUE(walker->has_arrived());
    EXPECT_EQ(puffs_on(*walker), 0);
}

}  // namespace
}  // namespace vk_test
