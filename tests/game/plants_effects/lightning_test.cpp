/*
 * Plants an onion among enemies set down at fixed offsets from the plant, steps time in frames and
 * checks the damage each enemy took and the bolts drawn. The onion picks its target from the
 * shared enemies list, strikes it, and from level three passes half the damage on to others in
 * reach. Bolts are children of the onion, so counting its children tells how many are showing.
 * Tests that loop over cases empty the list, ask for the old enemies and plant to be removed, and
 * run one frame so that the next case starts alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects_fixture.hpp"
#include "game/plants/lightning_bolt.hpp"
#include "game/plants/onion_attack.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::LightningBolt;
using game::OnionAttack;

class OnionTest : public EffectsFixture {
protected:
    std::vector<LightningBolt*> bolts(const OnionAttack& onion) const {
        return children_of<LightningBolt>(onion);
    }
};

TEST_F(OnionTest, StrikesAtTheLevelRateFromTheFirstStepWithATarget) {
    struct LevelCase {
        int level;
        double damage;
        double interval;
    };
    const LevelCase cases[] = {{1, 1.75, 1.0}, {2, 1.75, 0.75}, {3, 2.0, 0.5}};
    for (const auto& c : cases) {
        enemies.clear();
        auto* target = stand({100, 20});
        auto* onion = plant<OnionAttack>(c.level);
        advance(1.0 / 60.0);
        EXPECT_DOUBLE_EQ(damage_taken(*target), c.damage) << "level " << c.level;
        // The first strike falls on the first step, so the second is due one interval after 1/60
        // s. For level 1 this step stops at 59/60 s, still one strike, and the next 2/60 s reach
        // 61/60 s, where the second must have landed.
        advance(c.interval - 2.0 / 60.0);
        EXPECT_DOUBLE_EQ(damage_taken(*target), c.damage) << "level " << c.level;
        advance(2.0 / 60.0);
        EXPECT_DOUBLE_EQ(damage_taken(*target), 2.0 * c.damage) << "level " << c.level;
        target->remove_later();
        onion->parent()->remove_later();
        advance(1.0 / 60.0);
    }
}

TEST_F(OnionTest, LevelThreeChainsToTheTwoInReachNearestTheTargetForHalfDamage) {
    // The target is nearest the plant; the chain looks for the enemies nearest the target.
    auto* target = stand({60, 0});
    auto* near_target = stand({150, 0});
    auto* next_nearest = stand({60, 100});
    // About 73 px from the plant but 132 px from the target. The two that should be chained are 90
    // and 100 px from the target, yet farther from the plant than this one, so measuring from the
    // plant would pick the wrong pair.
    auto* near_plant_far_from_target = stand({-70, -20});
    auto* onion = plant<OnionAttack>(3);
    // The bonus joins the level's 2.0 before the chain halves it: 2.25 for the target and 1.125
    // for the others, not 1.0 + 0.25.
    onion->bonus_damage = 0.25;
    advance(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(damage_taken(*target), 2.25);
    EXPECT_DOUBLE_EQ(damage_taken(*near_target), 1.125);
    EXPECT_DOUBLE_EQ(damage_taken(*next_nearest), 1.125);
    EXPECT_DOUBLE_EQ(damage_taken(*near_plant_far_from_target), 0.0);

    const auto drawn = bolts(*onion);
    // An assert, because the checks below index into the list. The target's bolt comes first and
    // the chain's bolts follow.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_FLOAT_EQ(drawn[0]->width(), OnionAttack::BOLT_WIDTH);
    EXPECT_EQ(drawn[0]->color(), OnionAttack::BOLT_COLOR);
    for (size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_FLOAT_EQ(drawn[i]->width(), OnionAttack::CHAIN_BOLT_WIDTH);
        EXPECT_EQ(drawn[i]->color(), OnionAttack::CHAIN_BOLT_COLOR);
        // Every bolt leaves from the plant, not from the enemy before it.
        EXPECT_EQ(drawn[i]->points().front(), CENTER);
    }
}

TEST_F(OnionTest, TheChainTakesWhatIsInReachAndNothingBelowLevelThree) {
    // others and expected run in parallel: expected[i] is the damage due to others[i]. In the case
    // just outside the reach, the enemy at 266 has its hit box starting at 236, one pixel too far,
    // and is spared though it stands 66 px from the target. The one at -210 is 410 px from the
    // target but in reach, so it takes the chain.
    struct ChainCase {
        const char* what;
        int level;
        Vec2 target;
        std::vector<Vec2> others;
        std::vector<double> expected;
    };
    // The reach ends 235 px right of the centre; an enemy's hit box is 60 px wide.
    const ChainCase cases[] = {
        {"alone", 3, {20, 0}, {}, {}},
        {"one other", 3, {20, 0}, {{100, 60}}, {1.0}},
        {"just outside the reach, next to the target",
         3,
         {200, 0},
         {{266, 0}, {-210, 0}},
         {0.0, 1.0}},
        {"level 2 never chains", 2, {20, 0}, {{100, 60}, {120, 0}}, {0.0, 0.0}},
        {"level 1 never chains", 1, {20, 0}, {{100, 60}}, {0.0}},
    };
    for (const auto& c : cases) {
        enemies.clear();
        auto* target = stand(c.target);
        std::vector<game::EnemyBase*> others;
        for (Vec2 offset : c.others)
            others.push_back(stand(offset));
        auto* onion = plant<OnionAttack>(c.level);
        advance(1.0 / 60.0);
        // The damage expected of the others holds only if the intended enemy was the one targeted.
        // In the tightest case that rests on 200 px against 210 px from the plant.
        EXPECT_EQ(onion->current_target(), target) << c.what;
        EXPECT_GT(damage_taken(*target), 0.0) << c.what;
        for (size_t i = 0; i < others.size(); ++i)
            EXPECT_DOUBLE_EQ(damage_taken(*others[i]), c.expected[i]) << c.what << " #" << i;
        for (auto* other : others)
            other->remove_later();
        target->remove_later();
        onion->parent()->remove_later();
        advance(1.0 / 60.0);
    }
}

TEST_F(OnionTest, ABoltZigZagsWithinItsDriftAndFlickersOutAfterItsLifetime) {
    auto* target = stand({200, 0});
    auto* onion = plant<OnionAttack>();
    advance(1.0 / 60.0);
    auto drawn = bolts(*onion);
    ASSERT_EQ(drawn.size(), 1u);
    const auto& points = drawn[0]->points();
    EXPECT_EQ(points.front(), CENTER);
    EXPECT_EQ(points.back(), target->global_position());
    // The ends are pinned to plant and target, so only the inner points are checked. The bolt runs
    // along +x with a point every 40 px, and each may drift sideways by at most 0.15 of the 200 px
    // length, which is 30 px.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, CENTER.x + 40.0f * static_cast<float>(i), 1e-3f);
        EXPECT_LE(std::abs(points[i].y - CENTER.y), 0.15f * 200.0f + 1e-3f);
    }
    EXPECT_EQ(drawn[0]->layer(), LightningBolt::DRAW_LAYER);

    // Dim, bright again, out: sampled frame by frame.
    float dimmest = 1.0f;
    float brightest_after_dim = 0.0f;
    // Starts at one because the step that struck has already shown the bolt.
    int frames_shown = 1;
    // The bolt is looked up again before each read, since drawn[0] may be used only while the
    // onion still holds it. The limit of 60 ends the loop if the bolt never goes out.
    while (!bolts(*onion).empty() && frames_shown < 60) {
        const float opacity = drawn[0]->opacity();
        if (frames_shown <= 6)
            dimmest = std::min(dimmest, opacity);
        else if (frames_shown <= 12)
            brightest_after_dim = std::max(brightest_after_dim, opacity);
        advance(1.0 / 60.0);
        ++frames_shown;
    }
    EXPECT_NEAR(dimmest, 0.2f, 0.1f);
    EXPECT_GT(brightest_after_dim, 0.9f);
    EXPECT_NEAR(frames_shown / 60.0, LightningBolt::LIFETIME, 2.0 / 60.0);
}

// The target is about 6 px from the plant, too close for a bolt to be drawn. The damage must not
// depend on there being one.
TEST_F(OnionTest, ATargetOnThePlantIsStruckWithoutABolt) {
    auto* target = stand({5, 3});
    auto* onion = plant<OnionAttack>();
    advance(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(damage_taken(*target), 1.75);
    EXPECT_TRUE(bolts(*onion).empty());
}

// Level 3 covers both ways of being hit: the nearer flyer takes the full 2.0 and the other the
// chained half.
TEST_F(OnionTest, FlyingEnemiesAreStruckAndChained) {
    auto* target = stand({60, 0}, true);
    auto* other = stand({100, 40}, true);
    plant<OnionAttack>(3);
    advance(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(damage_taken(*target), 2.0);
    EXPECT_DOUBLE_EQ(damage_taken(*other), 1.0);
}

TEST_F(OnionTest, EveryStrikePlaysTheAttackSoundAndTheZap) {
    stand({100, 0});
    plant<OnionAttack>();
    advance(2.05);  // strikes at 0, 1 and 2 s
    EXPECT_EQ(game.audio().play_count("hero_orb.wav"), 3u);
    EXPECT_EQ(game.audio().play_count("onion_zap.wav"), 3u);
}

}  // namespace
}  // namespace vk_test
