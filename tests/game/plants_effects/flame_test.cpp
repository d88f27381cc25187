/*
 * Tests the pepper's flame, first as plain geometry and then as an attack on the map. The zone
 * tests build a FlameZone from a root and an aim and check its length, its taper and the drawn
 * tongues. The PepperTest cases place enemies through the fixture, step simulated time and read
 * damage, vulnerability, sound records and layer shapes. Having a target lights the flame, runs
 * the sound loop and fills the tick accumulator; losing it fades the flame and pauses the count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.hpp"
#include "game/plants/flame_layer.hpp"
#include "game/plants/flame_zone.hpp"
#include "game/plants/pepper_attack.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::FlameZone;
using game::PepperAttack;

// --- the zone on its own ---

struct LengthCase {
    // Offset from the root, which the test puts at (50, 50) so that a zone measured from the
    // origin would fail.
    Vec2 aim;
    float length;
    Vec2 axis;
};

TEST(FlameZoneTest, ReachesFortyPixelsPastTheAimAndNoFurtherThanFourHundred) {
    // The length is the aim distance plus 40, capped at 400: 100 gives 140, 380 would give 420 and
    // is cut, and 360 reaches the cap exactly.
    const LengthCase cases[] = {
        {{100, 0}, 140.0f, {1, 0}},
        {{0, -380}, 400.0f, {0, -1}},
        {{360, 0}, 400.0f, {1, 0}},
        {{0, 0}, 40.0f, {1, 0}},  // aim on the root: points right
    };
    for (const auto& c : cases) {
        const FlameZone zone = FlameZone::toward({50, 50}, Vec2{50, 50} + c.aim);
        EXPECT_FLOAT_EQ(zone.length(), c.length) << c.aim.x << "," << c.aim.y;
        EXPECT_FLOAT_EQ(zone.axis().x, c.axis.x);
        EXPECT_FLOAT_EQ(zone.axis().y, c.axis.y);
    }
}

struct CoverCase {
    const char* what;
    Vec2 point;
    bool covered;
};

TEST(FlameZoneTest, CoversATaperedStripFromTheRootToTheTip) {
    // Aim 200 px down-right at 45 degrees: the strip is 240 px long.
    const Vec2 root{10, 20};
    const Vec2 axis = Vec2{1, 1}.normalized();
    const Vec2 side = axis.perpendicular();
    const FlameZone zone = FlameZone::toward(root, root + axis * 200.0f);
    // The half-width falls in a straight line from 26 at the root to 0.4 of that at the tip, 10.4,
    // which makes 18.2 at 120 of 240 px.
    const CoverCase cases[] = {
        {"on the root", root, true},
        {"behind the root", root - axis * 1.0f, false},
        {"25 off near the root", root + axis * 1.0f + side * 25.0f, true},
        {"30 off near the root", root + axis * 1.0f + side * 30.0f, false},
        {"17.5 off halfway (18.2 allowed)", root + axis * 120.0f - side * 17.5f, true},
        {"19 off halfway", root + axis * 120.0f - side * 19.0f, false},
        {"39 past the aim", root + axis * 239.0f, true},
        {"41 past the aim", root + axis * 241.0f, false},
        {"10 off at the tip (10.4 allowed)", root + axis * 239.9f + side * 10.0f, true},
        {"11 off at the tip", root + axis * 239.9f + side * 11.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zone.covers(c.point), c.covered) << c.what;
    EXPECT_FLOAT_EQ(zone.half_width_at(0.0f), 26.0f);
    EXPECT_FLOAT_EQ(zone.half_width_at(120.0f), 18.2f);
    EXPECT_FLOAT_EQ(zone.half_width_at(240.0f), 10.4f);
}

TEST(FlameZoneTest, ATongueNarrowsToTheShrunkTipAndOnlyTheTipJitters) {
    const FlameZone zone = FlameZone::toward({0, 0}, {100, 0});
    // The first two corners are the root and the last two the tip. A root half-width of 16 shrinks
    // to 16 x 0.4 = 6.4 at the tip, 140 px out.
    const auto still = zone.tongue(16.0f, {});
    EXPECT_EQ(still[0], (Vec2{0, 16}));
    EXPECT_EQ(still[1], (Vec2{0, -16}));
    EXPECT_NEAR(still[2].x, 140.0f, 1e-4f);
    EXPECT_NEAR(still[2].y, -6.4f, 1e-4f);
    EXPECT_NEAR(still[3].y, 6.4f, 1e-4f);
    const auto shaken = zone.tongue(16.0f, {2, -3});
    EXPECT_EQ(shaken[0], still[0]);
    EXPECT_EQ(shaken[1], still[1]);
    // The jitter of (2, -3) is added to the tip corners: 140 + 2 = 142 and 6.4 - 3 = 3.4.
    EXPECT_NEAR(shaken[2].x, 142.0f, 1e-4f);
    EXPECT_NEAR(shaken[3].y, 3.4f, 1e-4f);
    // Drawn from further out, the root moves along the axis, but never past half the flame.
    EXPECT_EQ(zone.tongue(16.0f, {}, 50.0f)[0], (Vec2{50, 16}));
    // The 500 px start is held to half of 140, which is 70, while the tip stays at 140.
    EXPECT_EQ(zone.tongue(16.0f, {}, 500.0f)[1], (Vec2{70, -16}));
    EXPECT_NEAR(zone.tongue(16.0f, {}, 500.0f)[2].x, 140.0f, 1e-4f);
}

// --- the pepper on the map ---

class PepperTest : public EffectsFixture {};

TEST_F(PepperTest, BurnsOnlyTheEnemiesInReachThatStandOnTheFlame) {
    // The target stands 100 px right of the cell centre, so the flame is 140 px long and
    // 10.4 + 15.6 x 10 / 140 = 11.5 px half-wide at 130 px.
    struct Probe {
        const char* what;
        Vec2 offset;
        bool burnt;
    };
    // Each probe stands more than 100 px from the plant, so the enemy at 100 px stays the target
    // and fixes the flame's shape.
    const Probe probes[] = {
        {"on the axis 39 px past the target", {139, 0}, true},
        {"on the axis 41 px past the target", {141, 0}, false},
        {"11 px off the axis near the tip", {130, 11}, true},
        {"12 px off the axis near the tip", {130, -12}, false},
        {"behind the plant", {-120, 0}, false},
    };
    for (const auto& probe : probes) {
        enemies.clear();
        auto* target = stand({100, 0});
        auto* other = stand(probe.offset);
        auto* pepper = plant<PepperAttack>();
        // Long enough for the tick at 0.5 s and short of the one at 1.0 s.
        advance(0.55);
        EXPECT_DOUBLE_EQ(damage_taken(*target), 1.0) << probe.what;
        EXPECT_DOUBLE_EQ(damage_taken(*other), probe.burnt ? 1.0 : 0.0) << probe.what;
        // Removal is deferred, so the loop runs one more step to keep this case's enemies and
        // pepper out of the next.
        for (auto* gone : {static_cast<engine::Element*>(target),
                           static_cast<engine::Element*>(other), pepper->parent()})
            gone->remove_later();
        advance(1.0 / 60.0);
    }
}

TEST_F(PepperTest, TicksAtTheLevelRateAfterOneFullInterval) {
    struct LevelCase {
        int level;
        double per_tick;
        double interval;
    };
    const LevelCase cases[] = {{1, 1.0, 0.5}, {2, 1.25, 0.5}, {3, 1.5, 0.25}};
    for (const auto& c : cases) {
        enemies.clear();
        auto* target = stand({120, 30});
        auto* pepper = plant<PepperAttack>(c.level);
        EXPECT_DOUBLE_EQ(pepper->damage_per_tick, c.per_tick);
        EXPECT_DOUBLE_EQ(pepper->attack_interval, c.interval);
        // The flame is lit in the first step; the tick comes a full interval later.
        advance(c.interval - 1.0 / 60.0);
        EXPECT_DOUBLE_EQ(damage_taken(*target), 0.0) << "level " << c.level;
        advance(1.0 / 60.0);
        EXPECT_DOUBLE_EQ(damage_taken(*target), c.per_tick) << "level " << c.level;
        advance(c.interval);
        // The first level 3 tick deals 1.5 and then marks the target, so the second deals 1.5 x
        // 1.1 = 1.65, which makes 3.15 in total.
        const double second = c.level >= 3 ? c.per_tick * 1.1 : c.per_tick;  // now vulnerable
        EXPECT_NEAR(damage_taken(*target), c.per_tick + second, 1e-9) << "level " << c.level;
        target->remove_later();
        pepper->parent()->remove_later();
        advance(1.0 / 60.0);
    }
}

TEST_F(PepperTest, LevelThreeTicksLeaveTheBurntVulnerableAfterTheirDamage) {
    auto* target = stand({120, 0});
    auto* pepper = plant<PepperAttack>(3);
    pepper->bonus_damage = 0.5;
    advance(0.27);
    // Level 3 deals 1.5 and the bonus adds 0.5. A plain 2.0 shows that the first tick gains
    // nothing from the vulnerability it leaves; the second deals 2.2, for 4.2 in total.
    EXPECT_DOUBLE_EQ(damage_taken(*target), 2.0);
    EXPECT_DOUBLE_EQ(target->get_vulnerability_multiplier(),
                     PepperAttack::VULNERABILITY_MULTIPLIER);
    EXPECT_DOUBLE_EQ(target->get_vulnerability_timer(), PepperAttack::VULNERABILITY_DURATION);
    advance(0.27);
    EXPECT_NEAR(damage_taken(*target), 2.0 + 2.0 * 1.1, 1e-9);
}

TEST_F(PepperTest, BelowLevelThreeNothingTurnsVulnerable) {
    auto* target = stand({120, 0});
    plant<PepperAttack>(2);
    // Time for two ticks at 0.5 s, so damage has been dealt when the multiplier is read.
    advance(1.1);
    EXPECT_DOUBLE_EQ(target->get_vulnerability_multiplier(), 1.0);
}

TEST_F(PepperTest, FlyingEnemiesAreNeitherTargetedNorBurntEvenWithoutGroundOnly) {
    auto* fly = stand({100, 0}, true);
    auto* pepper = plant<PepperAttack>(1, [](PepperAttack& p) { p.ground_only = false; });
    advance(1.0);
    EXPECT_FALSE(pepper->has_target());
    EXPECT_FALSE(pepper->is_flame_sounding());
    EXPECT_FALSE(pepper->flame_layer(0)->visible());
    // The flame toward this enemy is 180 px long and covers the flyer at 100 px, which is also
    // nearer, so both targeting and burning must pass over it.
    auto* ground = stand({140, 0});
    advance(0.55);
    EXPECT_EQ(pepper->current_target(), ground);
    EXPECT_DOUBLE_EQ(damage_taken(*ground), 1.0);
    EXPECT_DOUBLE_EQ(damage_taken(*fly), 0.0);
}

TEST_F(PepperTest, TheFlameLoopSoundsWhileThereIsATargetAndRestartsOnASwitch) {
    auto& audio = game.audio();
    auto* pepper = plant<PepperAttack>();
    advance(0.2);
    EXPECT_EQ(audio.sounding_count("pepper_flame.wav"), 0u);

    auto* far = stand({200, 0});
    advance(0.1);
    EXPECT_TRUE(pepper->is_flame_sounding());
    EXPECT_EQ(audio.play_count("pepper_flame.wav"), 1u);
    advance(2.0);  // it loops: still one voice, started once
    EXPECT_EQ(audio.sounding_count("pepper_flame.wav"), 1u);
    EXPECT_EQ(audio.play_count("pepper_flame.wav"), 1u);

    stand({60, 0});  // nearer: the target switches
    // The switch stops the old voice and starts a new one: two plays on record, one still
    // sounding.
    advance(0.05);
    EXPECT_EQ(audio.play_count("pepper_flame.wav"), 2u);
    EXPECT_EQ(audio.sounding_count("pepper_flame.wav"), 1u);

    enemies.clear();
    advance(0.05);
    EXPECT_FALSE(pepper->is_flame_sounding());
    EXPECT_EQ(audio.sounding_count("pepper_flame.wav"), 0u);
    (void)far;
}

TEST_F(PepperTest, FlameVolumeAndTheTickSound) {
    auto& audio = game.audio();
    stand({120, 0});
    plant<PepperAttack>();
    advance(1.05);  // ticks at 0.5 s and 1.0 s
    EXPECT_EQ(audio.play_count("hero_orb.wav"), 2u);
    for (const auto& record : audio.records) {
        if (record.kind != engine::RecordingAudioDevice::Record::Kind::play)
            continue;
        if (audio.file_of(record.sound).filename() == "pepper_flame.wav") {
            EXPECT_TRUE(record.loop);
            // The loop plays at -10 dB, a gain of 10 to the power -0.5, or about 0.316.
            EXPECT_NEAR(record.gain, std::pow(10.0f, -10.0f / 20.0f), 1e-3f);
        }
    }
}

TEST_F(PepperTest, TheFlameFadesInAlongTheTargetAndFadesOutInItsLastShape) {
    auto* target = stand({100, 0});
    auto* pepper = plant<PepperAttack>();
    advance(1.0 / 60.0);
    EXPECT_NEAR(pepper->flame_opacity(), 0.2f, 1e-4f);
    // Opacity rises by 0.2 a step, so six steps in total would pass the full value and must stop
    // at 1.
    advance(5.0 / 60.0);
    EXPECT_FLOAT_EQ(pepper->flame_opacity(), 1.0f);
    for (size_t i = 0; i < 3; ++i) {
        const auto* layer = pepper->flame_layer(i);
        EXPECT_TRUE(layer->visible());
        EXPECT_EQ(layer->color(), PepperAttack::FLAME_COLORS[i]);
        // Root corners sit at the layer's half-width at the pepper's mouth: every layer's round
        // root keeps clear of the face around the cell centre.
        EXPECT_NEAR(layer->corners()[0].y - CENTER.y, PepperAttack::FLAME_HALF_WIDTHS[i], 1e-3f);
        EXPECT_NEAR(layer->corners()[0].x, pepper->flame_layer(0)->corners()[0].x, 1e-3f);
        EXPECT_GE(layer->corners()[0].x - PepperAttack::FLAME_HALF_WIDTHS[i], CENTER.x + 28.0f);
        // The tip jitters at most 3 px around 140 px out.
        EXPECT_NEAR(layer->corners()[2].x, CENTER.x + 140.0f, 3.0f + 1e-3f);
    }
    // The narrowest layer is drawn on top: later in the tree, same drawing layer.
    EXPECT_LT(pepper->flame_layer(0)->index_in_parent(), pepper->flame_layer(2)->index_in_parent());

    // Taken before the target goes, since the fading flame must keep these exact corners, jitter
    // included.
    const auto last_shape = pepper->flame_layer(1)->corners();
    target->remove_later();
    enemies.clear();
    advance(2.0 / 60.0);
    // Two steps down from 1.0 at 0.2 each leave 0.6; four more reach zero, where the layer is
    // hidden.
    EXPECT_NEAR(pepper->flame_opacity(), 0.6f, 1e-4f);
    EXPECT_EQ(pepper->flame_layer(1)->corners(), last_shape);
    advance(4.0 / 60.0);
    EXPECT_FLOAT_EQ(pepper->flame_opacity(), 0.0f);
    EXPECT_FALSE(pepper->flame_layer(1)->visible());
}

TEST_F(PepperTest, APartTickCarriesOverToTheNextTarget) {
    auto* first = stand({120, 0});
    auto* pepper = plant<PepperAttack>();
    advance(0.3);
    first->remove_later();
    enemies.clear();
    advance(1.0);  // idle: the accumulator waits
    EXPECT_NEAR(pepper->tick_accumulator(), 0.3, 0.02);
    auto* second = stand({0, 100});
    // The 0.3 s kept from the first target plus 0.25 s passes the 0.5 s interval. Without the
    // carry, 0.25 s alone would bring no tick.
    advance(0.25);
    EXPECT_DOUBLE_EQ(damage_taken(*second), 1.0);
}

TEST_F(PepperTest, AsleepTheFlameAndItsLoopStayAsTheyWere) {
    auto* target = stand({100, 0});
    auto* pepper = plant<PepperAttack>();
    advance(0.3);
    pepper->is_sleeping = true;
    const auto shape = pepper->flame_layer(2)->corners();
    enemies.clear();
    target->remove_later();
    // An awake pepper would fade out within a few steps of losing its target, so a full second
    // shows that nothing moves during sleep.
    advance(1.0);
    EXPECT_TRUE(pepper->is_flame_sounding());
    EXPECT_FLOAT_EQ(pepper->flame_opacity(), 1.0f);
    EXPECT_EQ(pepper->flame_layer(2)->corners(), shape);
    pepper->is_sleeping = false;
    // Twelve steps are more than the five the fade needs, so waking lets the delayed loss of the
    // target run its course.
    advance(0.2);
    EXPECT_FALSE(pepper->is_flame_sounding());
    EXPECT_FLOAT_EQ(pepper->flame_opacity(), 0.0f);
}

}  // namespace
}  // namespace vk_test
