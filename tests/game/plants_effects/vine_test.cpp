/*
 * Plants a pumpkin near walking or standing enemies, steps time and checks the damage, the hold
 * and the vines drawn. An attack hurts an enemy, sets its speed to zero for a second and adds a
 * vine as a child of the pumpkin, so the number of vine children tells how many are bound. From
 * level three a second enemy is bound as well. The last tests look at the vine's shape, which runs
 * from the plant to the enemy and is worked out anew as time passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.hpp"
#include "game/plants/pumpkin_attack.hpp"
#include "game/plants/vine_visual.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::PumpkinAttack;
using game::VineVisual;

class PumpkinTest : public EffectsFixture {
protected:
    // Returns the straight distance between start and end, which equals the way walked only on a
    // straight path. It moves the game on by the given seconds, so the order of calls matters.
    float walked(const game::EnemyBase& enemy, double seconds) {
        const Vec2 before = enemy.global_position();
        advance(seconds);
        return (enemy.global_position() - before).length();
    }
};

TEST_F(PumpkinTest, AVineHoldsItsEnemyStillForOneSecondWhileItIsShown) {
    // The goal is so far off that the enemy cannot arrive during the test, which would also look
    // like standing still.
    auto* enemy = walk({100, -150}, {100, 100000}, 100.0);
    auto* pumpkin = plant<PumpkinAttack>();
    advance(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(damage_taken(*enemy), 1.0);
    ASSERT_EQ(count_children<VineVisual>(*pumpkin), 1u);
    EXPECT_EQ(children_of<VineVisual>(*pumpkin).at(0)->layer(), VineVisual::DRAW_LAYER);
    EXPECT_NEAR(walked(*enemy, 0.9), 0.0f, 1e-3f);
    EXPECT_EQ(count_children<VineVisual>(*pumpkin), 1u);
    // Brings the time since the hit to 1.05 s, just past the hold. The half second walked next
    // ends at 1.55 s, before another attack is due to hold the enemy again.
    advance(0.15);
    EXPECT_EQ(count_children<VineVisual>(*pumpkin), 0u);
    EXPECT_NEAR(walked(*enemy, 0.5), 50.0f, 1.0f) << "full speed after the hold";
}

TEST_F(PumpkinTest, AttacksAtTheLevelRate) {
    struct LevelCase {
        int level;
        double damage;
        double interval;
    };
    const LevelCase cases[] = {{1, 1.0, 2.0}, {2, 1.0, 1.75}, {3, 1.5, 1.75}};
    for (const auto& c : cases) {
        enemies.clear();
        auto* enemy = stand({100, 0});
        auto* pumpkin = plant<PumpkinAttack>(c.level);
        // Attacks fall at the start and after one and two intervals, so level 3 strikes at 0, 1.75
        // and 3.5 s for 4.5 damage in all. The extra 0.05 s lets the third land.
        advance(c.interval * 2.0 + 0.05);
        EXPECT_DOUBLE_EQ(damage_taken(*enemy), 3.0 * c.damage) << "level " << c.level;
        enemy->remove_later();
        pumpkin->parent()->remove_later();
        advance(1.0 / 60.0);
    }
}

TEST_F(PumpkinTest, FlyingEnemiesAreVinedLikeAnyOther) {
    auto* fly = stand({100, 0}, true);
    plant<PumpkinAttack>();
    advance(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(damage_taken(*fly), 1.0);
    EXPECT_DOUBLE_EQ(fly->get_slow_multiplier(), 0.0);
}

TEST_F(PumpkinTest, FromLevelThreeASecondVineBindsTheEnemyNearestTheFirst) {
    struct LevelCase {
        int level;
        double near_first;
        size_t vines;
    };
    // At level 3 the second vine deals the full 1.5, not a share of it. near_first is about 95 px
    // from the first enemy and near_plant about 132 px, though near_plant is much closer to the
    // pumpkin.
    const LevelCase cases[] = {{3, 1.5, 2}, {2, 0.0, 1}};
    for (const auto& c : cases) {
        enemies.clear();
        auto* first = stand({60, 0});
        auto* near_plant = stand({-70, 20});  // second nearest the plant, far from the first
        auto* near_first = stand({150, 30});
        auto* pumpkin = plant<PumpkinAttack>(c.level);
        advance(1.0 / 60.0);
        EXPECT_GT(damage_taken(*first), 0.0);
        EXPECT_DOUBLE_EQ(damage_taken(*near_first), c.near_first) << "level " << c.level;
        EXPECT_DOUBLE_EQ(damage_taken(*near_plant), 0.0) << "level " << c.level;
        EXPECT_EQ(count_children<VineVisual>(*pumpkin), c.vines);
        for (auto* gone : {first, near_plant, near_first})
            gone->remove_later();
        pumpkin->parent()->remove_later();
        advance(1.0 / 60.0);
    }
}

TEST_F(PumpkinTest, AVineGoesAtOnceWhenItsEnemyLeavesTheMap) {
    auto* enemy = stand({100, 0});
    auto* pumpkin = plant<PumpkinAttack>();
    advance(1.0 / 60.0);
    ASSERT_EQ(count_children<VineVisual>(*pumpkin), 1u);
    // The list is emptied before the enemy goes, so the pumpkin is not offered an enemy that is
    // being removed.
    enemies.clear();
    enemy->remove_later();
    // Two frames are far less than the vine's second, so it can only have gone because its enemy
    // did.
    advance(2.0 / 60.0);
    EXPECT_EQ(count_children<VineVisual>(*pumpkin), 0u);
}

TEST_F(PumpkinTest, TheVineSwaysInATravellingWaveBetweenFixedEnds) {
    auto* enemy = stand({200, 0});
    auto* pumpkin = plant<PumpkinAttack>();
    advance(0.25);
    auto* vine = children_of<VineVisual>(*pumpkin).at(0);
    const auto points = vine->points();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), CENTER);
    EXPECT_EQ(points.back(), enemy->global_position());
    // The 200 px are split into four pieces of 50 px. Points 0 and 4 are the fixed ends, so only 1
    // to 3 sway.
    for (size_t i = 1; i < 4; ++i) {
        // Each point is one phase step further along the sine than the one before, which makes the
        // sway travel along the vine instead of lifting it as a whole.
        const float phase = static_cast<float>(vine->elapsed()) * VineVisual::SWAY_SPEED +
                            static_cast<float>(i) * VineVisual::SWAY_PHASE_STEP;
        // The line runs along +x, so its sideways direction is +y.
        EXPECT_NEAR(points[i].x, CENTER.x + 50.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(points[i].y, CENTER.y + std::sin(phase) * VineVisual::SWAY_AMPLITUDE, 1e-3f);
    }
    const Vec2 middle_before = points[2];
    advance(0.1);
    EXPECT_NE(vine->points()[2], middle_before);
    EXPECT_EQ(vine->points().front(), CENTER);
}

TEST_F(PumpkinTest, AVineOnAnEnemyAtItsRootKeepsItsLastShape) {
    auto* enemy = stand({100, 0});
    auto* pumpkin = plant<PumpkinAttack>();
    advance(1.0 / 60.0);
    auto* vine = children_of<VineVisual>(*pumpkin).at(0);
    // Copied into a vector of its own, because the vine's points are read again after the next
    // frame.
    const std::vector<Vec2> before(vine->points().begin(), vine->points().end());
    // Puts the enemy about 2 px from the root, too close to give the vine a direction. A vine that
    // was still being redrawn would have swayed on within the frame and differed.
    enemy->set_position(CENTER + Vec2{2, 1});
    advance(1.0 / 60.0);
    EXPECT_EQ(std::vector<Vec2>(vine->points().begin(), vine->points().end()), before);
}

}  // namespace
}  // namespace vk_test
