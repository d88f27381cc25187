/*
 * Tests the corn attack from the throw of its butter through the homing flight to the hit, which
 * damages the enemy, slows or holds it and leaves a splash. The fixture places attack and enemies;
 * the tests step simulated time, then read enemy state, child elements and sound counts. Clearing
 * the enemy list after a hit stops further throws, so that a single slow can be timed. Seeding
 * must come before the throw, since the hold roll draws from the game's shared random source.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "effects_fixture.hpp"
#include "engine/core/random_source.hpp"
#include "game/plants/butter_projectile.hpp"
#include "game/plants/butter_splash.hpp"
#include "game/plants/corn_attack.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::ButterProjectile;
using game::ButterSplash;
using game::CornAttack;

class CornTest : public EffectsFixture {
protected:
    // Seeds the game's random source so that the first hold roll comes out as asked.
    void seed_for_hold(bool holds) {
        // A separate probe tries seeds 1, 2, 3 and so on until its first draw falls on the wanted
        // side of STUN_CHANCE. The game's source is then reseeded and left undrawn, so the hold
        // roll has to be the first draw after this call.
        for (uint64_t seed = 1;; ++seed) {
            engine::RandomSource probe(seed);
            if ((probe.real() < CornAttack::STUN_CHANCE) == holds) {
                game.services().random.reseed(seed);
                return;
            }
        }
    }
    // Runs until the first butter has landed (at most `limit` seconds).
    void advance_until_hit(const game::EnemyBase& enemy, double limit = 2.0) {
        // Zero damage means no hit yet, so the enemy must start unhurt. Running out of time is not
        // reported here; the caller's own expectations have to catch it.
        for (double t = 0.0; t < limit && damage_taken(enemy) == 0.0; t += 1.0 / 60.0)
            advance(1.0 / 60.0);
    }
    // Pixels the enemy walks in the next `seconds`.
    float walked(const game::EnemyBase& enemy, double seconds) {
        const Vec2 before = enemy.global_position();
        advance(seconds);
        return (enemy.global_position() - before).length();
    }
};

TEST_F(CornTest, AHitDamagesAndSlowsToHalfSpeedForThreeSeconds) {
    auto* enemy = walk({100, 0}, {100, 100000});
    plant<CornAttack>();
    advance_until_hit(*enemy);
    enemies.clear();  // no further throws
    EXPECT_DOUBLE_EQ(damage_taken(*enemy), 1.0);
    EXPECT_DOUBLE_EQ(enemy->get_slow_multiplier(), 0.5);
    EXPECT_NEAR(walked(*enemy, 1.0), 50.0f, 1.0f);
    // One second has passed since the hit, and 2.1 more go beyond the 3 s slow. Full speed then
    // gives 100 x 0.5 = 50 px in half a second.
    advance(2.1);
    EXPECT_NEAR(walked(*enemy, 0.5), 50.0f, 1.0f);
}

TEST_F(CornTest, AtLevelThreeAHoldRollKeepsTheEnemyStillForThreeSecondsThenFullSpeed) {
    struct RollCase {
        bool holds;
        float walked_in_first_two_seconds;
    };
    // A held enemy covers nothing; a slowed one covers 100 px/s x 0.5 x 2 s = 100 px.
    const RollCase cases[] = {{true, 0.0f}, {false, 100.0f}};
    for (const auto& c : cases) {
        enemies.clear();
        seed_for_hold(c.holds);
        auto* enemy = walk({100, 0}, {100, 100000});
        auto* corn = plant<CornAttack>(3);
        advance_until_hit(*enemy);
        enemies.clear();
        EXPECT_DOUBLE_EQ(damage_taken(*enemy), 1.5);
        EXPECT_DOUBLE_EQ(enemy->get_slow_multiplier(), c.holds ? 0.0 : 0.5);
        EXPECT_NEAR(walked(*enemy, 2.0), c.walked_in_first_two_seconds, 1.0f) << c.holds;
        advance(1.1);
        EXPECT_NEAR(walked(*enemy, 0.5), 50.0f, 1.0f) << "full speed after the slow";
        // Removal is deferred, so one more step clears the enemy and the plant picture with its
        // attack before the next case.
        enemy->remove_later();
        corn->parent()->remove_later();
        advance(1.0 / 60.0);
    }
}

TEST_F(CornTest, SteadyLevelThreeFireKeepsAHeldEnemyStill) {
    seed_for_hold(true);
    auto* enemy = walk({100, 0}, {100, 100000}, 60.0);
    plant<CornAttack>(3);
    advance_until_hit(*enemy);
    const Vec2 held_at = enemy->global_position();
    advance(8.0);  // throws every 1.25 s, each renewing the 3 s slot
    EXPECT_EQ(enemy->global_position(), held_at);
    EXPECT_DOUBLE_EQ(enemy->get_slow_multiplier(), 0.0);
    // A renewal about every 1.25 s leaves the 3 s timer near 1.75 s at its lowest; 1.5 allows for
    // uneven flight and steps.
    EXPECT_GT(enemy->get_slow_timer(), 1.5);
}

TEST_F(CornTest, FlyingEnemiesAreIgnoredEvenWithoutGroundOnly) {
    auto* fly = stand({100, 0}, true);
    auto* corn = plant<CornAttack>(1, [](CornAttack& c) { c.ground_only = false; });
    advance(2.0);
    EXPECT_FALSE(corn->has_target());
    EXPECT_EQ(count_children<ButterProjectile>(*corn), 0u);
    EXPECT_EQ(game.audio().play_count("corn_throw.wav"), 0u);
    EXPECT_DOUBLE_EQ(damage_taken(*fly), 0.0);
}

TEST_F(CornTest, TheButterLeavesAboveTheCellAndFlightSoundsPlay) {
    auto* enemy = stand({150, 100});
    auto* corn = plant<CornAttack>();
    advance(1.0 / 60.0);
    const auto butters = children_of<ButterProjectile>(*corn);
    ASSERT_EQ(butters.size(), 1u);
    EXPECT_EQ(butters[0]->layer(), ButterProjectile::DRAW_LAYER);
    // One stride already flown from 14 px above the middle of the cell's top edge.
    const Vec2 start{CENTER.x, CELL_POSITION.y - 14.0f};
    const Vec2 flown = butters[0]->global_position() - start;
    EXPECT_NEAR(flown.length(), 620.0f / 60.0f, 1e-2f);
    // The cross product of two unit vectors is zero when they are parallel, so the butter heads
    // straight for the enemy.
    EXPECT_NEAR(flown.normalized().cross((enemy->global_position() - start).normalized()), 0.0f,
                1e-4f);
    EXPECT_NEAR(butters[0]->rotation(), 7.0f / 60.0f, 1e-5f);
    EXPECT_GT(butters[0]->lob_height(), 0.0f);
    EXPECT_EQ(game.audio().play_count("hero_orb.wav"), 1u);
    EXPECT_EQ(game.audio().play_count("corn_throw.wav"), 1u);

    advance_until_hit(*enemy);
    EXPECT_EQ(game.audio().play_count("butter_splat.wav"), 1u);
    EXPECT_EQ(count_children<ButterProjectile>(*corn), 0u);
}

TEST_F(CornTest, TheButterHomesOnAMovingTargetAndSplashesWhereItIs) {
    auto* enemy = walk({200, -150}, {200, 100000}, 240.0);
    Vec2 position_at_hit;
    // The enemy keeps walking after the hit, so its position is caught at the moment its health
    // changes.
    enemy->health_changed.connect(
        [&](double, double) { position_at_hit = enemy->global_position(); });
    auto* corn = plant<CornAttack>();
    advance_until_hit(*enemy);
    enemies.clear();
    const auto splashes = children_of<ButterSplash>(*corn);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]->global_position(), position_at_hit);
    EXPECT_EQ(splashes[0]->layer(), ButterSplash::DRAW_LAYER);
    // The enemy walked down a good way while the butter chased it.
    EXPECT_GT(position_at_hit.y, CENTER.y - 100.0f);

    advance(CornAttack::SPLASH_LIFETIME + 2.0 / 60.0);
    EXPECT_EQ(count_children<ButterSplash>(*corn), 0u);
}

TEST_F(CornTest, AButterWhoseTargetIsGoneVanishesWithoutASplash) {
    auto* enemy = stand({200, 150});
    auto* corn = plant<CornAttack>();
    advance(1.0 / 60.0);
    ASSERT_EQ(count_children<ButterProjectile>(*corn), 1u);
    enemies.clear();
    enemy->remove_later();
    advance(2.0 / 60.0);
    EXPECT_EQ(count_children<ButterProjectile>(*corn), 0u);
    EXPECT_EQ(count_children<ButterSplash>(*corn), 0u);
    EXPECT_EQ(game.audio().play_count("butter_splat.wav"), 0u);
}

TEST_F(CornTest, ADyingTargetTakesNothingButTheSplashAndSoundStillCome) {
    auto* enemy = stand({120, 0});
    auto* corn = plant<CornAttack>();
    enemy->apply_damage(HEALTH);
    ASSERT_TRUE(enemy->is_dying());
    // Calling the hit handler directly skips throw and flight. The enemy has lost its full health
    // but still exists, and a multiplier of 1.0 means no slow was put on it.
    corn->_on_butter_hit(enemy);
    EXPECT_DOUBLE_EQ(enemy->get_slow_multiplier(), 1.0);
    EXPECT_EQ(count_children<ButterSplash>(*corn), 1u);
    EXPECT_EQ(game.audio().play_count("butter_splat.wav"), 1u);
}

}  // namespace
}  // namespace vk_test
