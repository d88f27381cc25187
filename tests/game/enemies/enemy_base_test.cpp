/*
 * Covers the behaviour of EnemyBase: walking a route, timed statuses, damage and healing, death,
 * arrival and restoring a saved state. Tests that need exact numbers use make_plain(), whose enemy
 * has chosen speed and health (120 px/s and 100 unless given); the green caterpillar from the data
 * file serves where its name or its death animation matters. Statuses are applied directly and
 * then run down by game.advance(), and results are read from getters, signals, the picture's tint
 * and the health bar. Where an enemy is removed, a Handle taken earlier tells whether it still
 * exists.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "engine/core/handle.hpp"
#include "support/log_capture.hpp"

namespace vk_test {
namespace {

using engine::Rgba;
using engine::Vec2;
using game::EnemyBase;

// A route long enough that nothing arrives while a test watches its statuses.
const std::vector<Vec2> LONG_ROUTE{{0, 0}, {100000, 0}};

class EnemyBaseTest : public EnemyFixture {};

TEST_F(EnemyBaseTest, SetUpPutsTheEnemyOnItsFirstWaypointAtFullHealth) {
    auto* enemy = make_plain({{40, 50}, {400, 50}}, 120.0, 30.0);
    EXPECT_EQ(enemy->position(), (Vec2{40, 50}));
    // The enemy already stands on waypoint 0, so it heads for index 1 from the start.
    EXPECT_EQ(enemy->get_target_index(), 1);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 30.0);
    EXPECT_DOUBLE_EQ(bar_of(*enemy)->ratio(), 1.0);
    EXPECT_TRUE(enemy->is_active());
}

TEST_F(EnemyBaseTest, WalksStraightLinesFromWaypointToWaypointAndArrivesOnce) {
    // The route is 180 px, or 1.5 s at 120 px/s. After 1.25 s it has walked 150 px, 30 of them
    // down the second leg.
    auto* enemy = make_plain({{0, 0}, {120, 0}, {120, 60}}, 120.0);
    int arrivals = 0;
    enemy->reached_castle.connect([&](EnemyBase* who) {
        EXPECT_EQ(who, enemy);
        ++arrivals;
    });

    game.advance(0.5);
    EXPECT_NEAR(enemy->position().x, 60.0f, 1e-3f);
    EXPECT_NEAR(enemy->position().y, 0.0f, 1e-3f);
    game.advance(0.75);
    EXPECT_EQ(enemy->get_target_index(), 2);
    EXPECT_NEAR(enemy->position().x, 120.0f, 1e-3f);
    // The wide tolerance leaves room for a step cut short at the corner; at 60 frames per second
    // one step is 2 px.
    EXPECT_NEAR(enemy->position().y, 30.0f, 2.1f);
    // 1.43 s is just short of the arrival and 1.53 s just past it, which pins the signal to the
    // end of the route.
    game.advance(0.18);
    EXPECT_EQ(arrivals, 0);
    game.advance(0.1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(enemy->position(), (Vec2{120, 60}));
    EXPECT_FALSE(enemy->is_active());
    EXPECT_TRUE(enemy->has_arrived());
}

TEST_F(EnemyBaseTest, SpeedIsScaledBySlowAndWeather) {
    auto* enemy = make_plain(LONG_ROUTE, 120.0);
    enemy->weather_speed_multiplier = 1.5;
    // The two factors multiply: 120 * 0.5 * 1.5 = 90 px in one second.
    enemy->apply_slow(0.5, 10.0);
    game.advance(1.0);
    EXPECT_NEAR(enemy->position().x, 90.0f, 1e-2f);
}

TEST_F(EnemyBaseTest, PictureFacesTheWaypointItWalksTo) {
    // The first two legs take about 0.83 s each, so the looks at 0.3 s, 1.3 s and 2.3 s fall on
    // the way left, down and right.
    auto* enemy = make_plain({{200, 0}, {100, 0}, {100, 100}, {300, 100}});
    game.advance(0.3);
    EXPECT_TRUE(sprite_of(*enemy)->mirrored());
    game.advance(1.0);  // straight down: the facing stays
    EXPECT_EQ(enemy->get_target_index(), 2);
    EXPECT_TRUE(sprite_of(*enemy)->mirrored());
    game.advance(1.0);
    EXPECT_EQ(enemy->get_target_index(), 3);
    EXPECT_FALSE(sprite_of(*enemy)->mirrored());
}

TEST_F(EnemyBaseTest, WithoutWaypointsTheEnemyWarnsAndStaysPut) {
    LogCapture log;
    // Uses the caterpillar because the warning starts with the enemy's name. With no waypoint to
    // place it, the position set by hand must survive.
    auto* enemy = make("scenes/green_caterpillar", {});
    enemy->set_position({70, 80});
    game.advance(2.0);
    EXPECT_TRUE(log.contains(spdlog::level::warn,
                             "[GreenCaterpillar] waypoints is empty — enemy stays put"));
    EXPECT_EQ(enemy->position(), (Vec2{70, 80}));
    EXPECT_TRUE(enemy->is_active());
    // Standing without a route does not protect the enemy: it can still be killed.
    enemy->apply_damage(100.0);
    EXPECT_TRUE(enemy->is_dying());
}

TEST_F(EnemyBaseTest, VulnerabilityMultipliesDamageAndDoesNotStack) {
    auto* enemy = make_plain(LONG_ROUTE);
    enemy->apply_vulnerability(1.1, 2.0);
    enemy->apply_vulnerability(1.1, 5.0);
    // 2.0 * 1.1 = 2.2; stacked factors would give 1.21 and take 2.42. The second call still
    // lengthens the timer to 5 s.
    enemy->apply_damage(2.0);
    EXPECT_NEAR(enemy->get_current_health(), 100.0 - 2.2, 1e-9);
    EXPECT_DOUBLE_EQ(enemy->get_vulnerability_multiplier(), 1.1);
    EXPECT_DOUBLE_EQ(enemy->get_vulnerability_timer(), 5.0);
}

TEST_F(EnemyBaseTest, StatusesKeepTheStrongerValueAndTheLongerTimer) {
    auto* enemy = make_plain(LONG_ROUTE);
    // Value and timer are kept separately, so two calls can combine. For slow the smaller
    // multiplier is the stronger one: 0.5 stays from the first call while the 4 s come from the
    // second. The burn ends up as 3 per second for 2 s, more than either call alone. No time
    // passes here, so the timers can be compared exactly.
    enemy->apply_slow(0.5, 1.0);
    enemy->apply_slow(0.8, 4.0);
    enemy->apply_burn(3.0, 1.0);
    enemy->apply_burn(1.0, 2.0);
    enemy->apply_stun(2.0);
    enemy->apply_stun(1.0);
    EXPECT_DOUBLE_EQ(enemy->get_slow_multiplier(), 0.5);
    EXPECT_DOUBLE_EQ(enemy->get_slow_timer(), 4.0);
    EXPECT_DOUBLE_EQ(enemy->get_burn_dps(), 3.0);
    EXPECT_DOUBLE_EQ(enemy->get_burn_timer(), 2.0);
    EXPECT_DOUBLE_EQ(enemy->get_stun_timer(), 2.0);
}

struct IgnoredStatus {
    const char* what;
    // A plain function pointer, so the lambdas in the table below cannot capture anything.
    void (*apply)(EnemyBase&);
};

class IgnoredStatusTest : public EnemyFixture,
                          public ::testing::WithParamInterface<IgnoredStatus> {};

TEST_P(IgnoredStatusTest, LeavesTheEnemyAsItWas) {
    auto* enemy = make_plain(LONG_ROUTE);
    int changes = 0;
    // Counting the signal also catches a call that leaves health alone but still reports it.
    enemy->health_changed.connect([&](double, double) { ++changes; });
    GetParam().apply(*enemy);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 100.0);
    EXPECT_DOUBLE_EQ(enemy->get_slow_multiplier(), 1.0);
    EXPECT_DOUBLE_EQ(enemy->get_slow_timer(), 0.0);
    EXPECT_DOUBLE_EQ(enemy->get_vulnerability_multiplier(), 1.0);
    EXPECT_DOUBLE_EQ(enemy->get_burn_dps(), 0.0);
    EXPECT_DOUBLE_EQ(enemy->get_stun_timer(), 0.0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(sprite_of(*enemy)->tint(), Rgba::white());
}

// The inputs sit on or beyond the point where a status stops having an effect: a factor of 1, a
// burn, stun or damage of 0, and values past these. `what` becomes part of the test name, so it
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EnemyBase, IgnoredStatusTest,
    ::testing::Values(IgnoredStatus{"slow_of_one", [](EnemyBase& e) { e.apply_slow(1.0, 3.0); }},
                      IgnoredStatus{"slow_above_one", [](EnemyBase& e) { e.apply_slow(1.5, 3.0); }},
                      IgnoredStatus{"vulnerability_of_one",
                                    [](EnemyBase& e) { e.apply_vulnerability(1.0, 3.0); }},
                      IgnoredStatus{"vulnerability_below_one",
                                    [](EnemyBase& e) { e.apply_vulnerability(0.5, 3.0); }},
                      IgnoredStatus{"burn_of_zero", [](EnemyBase& e) { e.apply_burn(0.0, 3.0); }},
                      IgnoredStatus{"negative_burn", [](EnemyBase& e) { e.apply_burn(-1.0, 3.0); }},
                      IgnoredStatus{"stun_of_zero", [](EnemyBase& e) { e.apply_stun(0.0); }},
                      IgnoredStatus{"damage_of_zero", [](EnemyBase& e) { e.apply_damage(0.0); }},
                      IgnoredStatus{"negative_damage", [](EnemyBase& e) { e.apply_damage(-5.0); }},
                      IgnoredStatus{"negative_heal", [](EnemyBase& e) { e.heal(-1.0); }}),
    [](const auto& test_case) { return std::string(test_case.param.what); });

TEST_F(EnemyBaseTest, BurnDealsWholePointsAsTheyAccumulateThenEnds) {
    auto* enemy = make_plain(LONG_ROUTE);
    // At 1 point per second nothing is taken at 0.9 s, one point at 1.1 s and the second by 2.1 s.
    // That last point falls due just as the burn runs out and must not be lost.
    enemy->apply_burn(1.0, 2.0);
    // The tint changes inside apply_burn itself, before any frame has run.
    EXPECT_EQ(sprite_of(*enemy)->tint(), EnemyBase::BURN_TINT);
    game.advance(0.9);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 100.0);
    game.advance(0.2);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 99.0);
    game.advance(1.0);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 98.0);
    EXPECT_DOUBLE_EQ(enemy->get_burn_dps(), 0.0);
    EXPECT_DOUBLE_EQ(enemy->get_burn_timer(), 0.0);
    EXPECT_EQ(sprite_of(*enemy)->tint(), Rgba::white());
    // One more second shows that no burn damage follows after the end.
    game.advance(1.0);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 98.0);
}

TEST_F(EnemyBaseTest, BurnDamageIsMultipliedByVulnerability) {
    auto* enemy = make_plain(LONG_ROUTE);
    enemy->apply_vulnerability(1.5, 10.0);
    enemy->apply_burn(2.0, 1.0);
    game.advance(1.1);
    // The burn deals 2 points in its one second, each taken as 1.5, so 97 are left.
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 100.0 - 2.0 * 1.5);
}

TEST_F(EnemyBaseTest, SlowOfZeroHoldsTheEnemyUntilTheSlowRunsOut) {
    auto* enemy = make_plain(LONG_ROUTE, 120.0);
    enemy->apply_slow(0.5, 3.0);
    // The stronger value 0 joins the longer timer of 3 s, so the enemy stands still for 3 s and
    // not for 1 s.
    enemy->apply_slow(0.0, 1.0);
    game.advance(2.9);
    EXPECT_EQ(enemy->position(), (Vec2{0, 0}));
    EXPECT_EQ(sprite_of(*enemy)->tint(), EnemyBase::SLOW_TINT);
    game.advance(0.2);
    EXPECT_DOUBLE_EQ(enemy->get_slow_multiplier(), 1.0);
    EXPECT_EQ(sprite_of(*enemy)->tint(), Rgba::white());
    // The slow ended about 0.1 s ago and the enemy has already moved a little, so the full speed
    // is measured from here and not from 0.
    const float held_until = enemy->position().x;
    game.advance(1.0);
    EXPECT_NEAR(enemy->position().x - held_until, 120.0f, 1e-2f);
}

TEST_F(EnemyBaseTest, StunFreezesMovementAndEveryStatusTimer) {
    auto* enemy = make_plain(LONG_ROUTE, 120.0);
    enemy->apply_slow(0.5, 2.0);
    enemy->apply_vulnerability(1.5, 2.0);
    enemy->apply_burn(3.0, 2.0);
    enemy->apply_stun(1.0);
    // Just before the stun ends the other timers still read 2.0 exactly. The burn has dealt
    // nothing either; running, it would have taken 2 points by now.
    game.advance(0.95);
    EXPECT_EQ(enemy->position(), (Vec2{0, 0}));
    EXPECT_DOUBLE_EQ(enemy->get_slow_timer(), 2.0);
    EXPECT_DOUBLE_EQ(enemy->get_vulnerability_timer(), 2.0);
    EXPECT_DOUBLE_EQ(enemy->get_burn_timer(), 2.0);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 100.0);
    game.advance(0.55);
    EXPECT_DOUBLE_EQ(enemy->get_stun_timer(), 0.0);
    EXPECT_GT(enemy->position().x, 0.0f);
    // 1.5 s have passed, of which 1.0 were stunned, so the timers have lost only 0.5. The
    // tolerance allows for frames that do not end exactly with the stun.
    EXPECT_NEAR(enemy->get_slow_timer(), 1.5, 0.05);
    EXPECT_NEAR(enemy->get_vulnerability_timer(), 1.5, 0.05);
}

// One row for TintTest: the statuses to apply and the picture tint that must result.
struct TintCase {
    const char* what;
    void (*apply)(EnemyBase&);
    Rgba expected;
};

class TintTest : public EnemyFixture, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TintTest, TheStrongestStatusColoursOnlyThePicture) {
    auto* enemy = make_plain(LONG_ROUTE);
    GetParam().apply(*enemy);
    EXPECT_EQ(sprite_of(*enemy)->tint(), GetParam().expected);
    // The bar and the enemy element stay white; a status colours the picture child alone.
    EXPECT_EQ(bar_of(*enemy)->tint(), Rgba::white());
    EXPECT_EQ(enemy->tint(), Rgba::white());
}

// Vulnerability hides burn and burn hides slow, while a stun has no colour of its own.
INSTANTIATE_TEST_SUITE_P(
    EnemyBase, TintTest,
    ::testing::Values(
        TintCase{"vulnerable_wins",
                 [](EnemyBase& e) {
                     e.apply_slow(0.5, 5.0);
                     e.apply_burn(1.0, 5.0);
                     e.apply_vulnerability(1.2, 5.0);
                 },
                 EnemyBase::VULNERABLE_TINT},
        TintCase{"burn_over_slow",
                 [](EnemyBase& e) {
                     e.apply_slow(0.5, 5.0);
                     e.apply_burn(1.0, 5.0);
                 },
                 EnemyBase::BURN_TINT},
        TintCase{"slow", [](EnemyBase& e) { e.apply_slow(0.5, 5.0); }, EnemyBase::SLOW_TINT},
        TintCase{"stun_has_none", [](EnemyBase& e) { e.apply_stun(5.0); }, Rgba::white()}),
    [](const auto& test_case) { return std::string(test_case.param.what); });

TEST_F(EnemyBaseTest, WhenTheVulnerabilityEndsABurnShows) {
    auto* enemy = make_plain(LONG_ROUTE);
    enemy->apply_burn(0.5, 5.0);
    enemy->apply_vulnerability(1.2, 1.0);
    EXPECT_EQ(sprite_of(*enemy)->tint(), EnemyBase::VULNERABLE_TINT);
    // Only the vulnerability has run out; the burn has almost 4 s left, so the tint must be chosen
    // again from what remains.
    game.advance(1.1);
    EXPECT_EQ(sprite_of(*enemy)->tint(), EnemyBase::BURN_TINT);
}

TEST_F(EnemyBaseTest, HealingIsCappedAtFullHealth) {
    auto* enemy = make_plain(LONG_ROUTE, 120.0, 20.0);
    std::vector<double> reported;
    enemy->health_changed.connect([&](double current, double) { reported.push_back(current); });
    enemy->apply_damage(5.0);
    enemy->heal(2.0);
    enemy->heal(10.0);
    // 20 - 5 = 15, then 17; healing by 10 would give 27 but stops at 20, and the signal carries
    // the capped value.
    EXPECT_EQ(reported, (std::vector<double>{15.0, 17.0, 20.0}));
    EXPECT_DOUBLE_EQ(bar_of(*enemy)->ratio(), 1.0);
}

TEST_F(EnemyBaseTest, AKillRunsHealthDiedAnimationFadeAndRemovalInOrder) {
    auto* enemy = make("scenes/green_caterpillar", LONG_ROUTE);
    const engine::Handle<EnemyBase> handle(enemy);
    // Read before the kill, since the waits below are measured against this length.
    const double animation = sprite_of(*enemy)->animation_length(enemy->death_anim);
    ASSERT_GT(animation, 0.0) << "the caterpillar's sheet has its death animation";

    std::vector<std::string> events;
    enemy->health_changed.connect([&](double current, double maximum) {
        events.push_back("health " + std::to_string(current) + "/" + std::to_string(maximum));
    });
    enemy->died.connect([&](EnemyBase*) { events.push_back("died"); });
    enemy->death_animation_finished.connect(
        [&](EnemyBase*) { events.push_back("animation finished"); });

    // Health goes from 10 to 6 and then to 0, not below. The three calls after the fatal hit must
    // leave no event and no slow.
    enemy->apply_damage(4.0);
    enemy->apply_damage(100.0);
    enemy->apply_damage(1.0);
    enemy->heal(5.0);
    enemy->apply_slow(0.5, 1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"health 6.000000/10.000000",
                                                "health 0.000000/10.000000", "died"}));
    // The bar is hidden and the death animation chosen at once, inside apply_damage.
    EXPECT_FALSE(bar_of(*enemy)->visible());
    EXPECT_EQ(sprite_of(*enemy)->animation(), "青虫死亡动画");
    EXPECT_DOUBLE_EQ(enemy->get_slow_multiplier(), 1.0);

    const Vec2 where = enemy->position();
    // Stops 0.05 s short of the animation's end: the enemy has not moved and nothing new was sent.
    // The next 0.1 s crosses the end.
    game.advance(animation - 0.05);
    EXPECT_EQ(enemy->position(), where);
    EXPECT_EQ(events.size(), 3u);
    game.advance(0.1);
    EXPECT_EQ(events.back(), "animation finished");
    game.advance(enemy->fade_out_time / 2.0);
    // Half way through the fade the opacity should be near 0.5; the bounds leave room for the 0.05
    // s overrun and for frame steps.
    EXPECT_LT(enemy->opacity(), 0.7f);
    EXPECT_GT(enemy->opacity(), 0.3f);
    // fade_out_time is read before advance() starts, while the enemy still exists; after the call
    // `enemy` must not be used.
    game.advance(enemy->fade_out_time / 2.0 + 0.05);
    EXPECT_FALSE(handle);
}

TEST_F(EnemyBaseTest, AnInfiniteHitKills) {
    auto* enemy = make_plain(LONG_ROUTE);
    int deaths = 0;
    enemy->died.connect([&](EnemyBase*) { ++deaths; });
    // 100 minus infinity is minus infinity, so the check for 0 shows that health is held at its
    // lower limit.
    enemy->apply_damage(std::numeric_limits<double>::infinity());
    EXPECT_EQ(deaths, 1);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 0.0);
}

TEST_F(EnemyBaseTest, AnArrivedEnemyIgnoresDamageKeepsItsBarAndFadesAway) {
    auto* enemy = make_plain({{0, 0}, {12, 0}});
    const engine::Handle<EnemyBase> handle(enemy);
    int deaths = 0;
    enemy->died.connect([&](EnemyBase*) { ++deaths; });
    // The 12 px take 0.1 s, so the enemy has arrived and is about 0.1 s into its fade.
    game.advance(0.2);
    ASSERT_TRUE(enemy->has_arrived());
    // Five times its health, yet there is no death and no loss: arrival ends damage and healing.
    enemy->apply_damage(500.0);
    enemy->heal(1.0);
    EXPECT_EQ(deaths, 0);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 100.0);
    EXPECT_TRUE(bar_of(*enemy)->visible());
    // Brings the fade to about 0.05 s before its end, where the enemy must still exist and be
    // faintly visible; the next 0.2 s takes it past the end.
    game.advance(enemy->fade_out_time - 0.15);
    EXPECT_TRUE(handle);
    EXPECT_GT(enemy->opacity(), 0.0f);
    game.advance(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(EnemyBaseTest, DeathAndFadeStandStillWhileTheGameIsPaused) {
    auto* enemy = make_plain({{0, 0}, {12, 0}});
    const engine::Handle<EnemyBase> handle(enemy);
    game.advance(0.2);
    game.stage().set_paused(true);
    // A wait of 5 s while paused must not use up any of the fade that began on arrival.
    game.advance(5.0);
    EXPECT_TRUE(handle);
    game.stage().set_paused(false);
    game.advance(enemy->fade_out_time + 0.1);
    EXPECT_FALSE(handle);
}

// One row for RestoreStateTest: the values handed to restore_state, then the values expected back.
// Rows are filled by position, so a new or moved field means changing all of them.
struct RestoreCase {
    const char* what;
    int target_index;
    double health;
    double slow_multiplier;
    double slow_timer;
    double vulnerability_multiplier;
    double vulnerability_timer;
    int expected_index;
    double expected_health;
    double expected_slow;
    double expected_slow_timer;
    double expected_vulnerability;
    double expected_vulnerability_timer;
};

class RestoreStateTest : public EnemyFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreStateTest, ClampsEveryValueToItsRange) {
    const auto& c = GetParam();
    auto* enemy = make_plain({{0, 0}, {100, 0}, {100, 100}}, 120.0, 40.0);
    int changes = 0;
    enemy->health_changed.connect([&](double, double) { ++changes; });
    // Burn and stun are not among the restored values; they are set here to show that restoring
    // wipes them.
    enemy->apply_burn(5.0, 9.0);
    enemy->apply_stun(9.0);
    enemy->restore_state({30, 40}, c.target_index, c.health, c.slow_multiplier, c.slow_timer,
                         c.vulnerability_multiplier, c.vulnerability_timer);
    EXPECT_EQ(enemy->position(), (Vec2{30, 40}));
    EXPECT_EQ(enemy->get_target_index(), c.expected_index);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), c.expected_health);
    EXPECT_DOUBLE_EQ(enemy->get_slow_multiplier(), c.expected_slow);
    EXPECT_DOUBLE_EQ(enemy->get_slow_timer(), c.expected_slow_timer);
    EXPECT_DOUBLE_EQ(enemy->get_vulnerability_multiplier(), c.expected_vulnerability);
    EXPECT_DOUBLE_EQ(enemy->get_vulnerability_timer(), c.expected_vulnerability_timer);
    EXPECT_DOUBLE_EQ(enemy->get_burn_dps(), 0.0);
    EXPECT_DOUBLE_EQ(enemy->get_stun_timer(), 0.0);
    // The bar follows the restored health although health_changed is not sent.
    EXPECT_DOUBLE_EQ(bar_of(*enemy)->ratio(), c.expected_health / 40.0);
    EXPECT_EQ(changes, 0);
}

// With three waypoints the target index is held between 1 and 3, where 3 lies one past the last
// point. Health is held between 0 and the maximum of 40, so -3 becomes 0 and 99 becomes 40.
// Negative timers and slow factors become 0, and a vulnerability below 1 becomes 1.
INSTANTIATE_TEST_SUITE_P(EnemyBase, RestoreStateTest,
                         ::testing::Values(RestoreCase{"as_saved", 2, 25.0, 0.5, 1.5, 1.2, 2.5, 2,
                                                       25.0, 0.5, 1.5, 1.2, 2.5},
                                           RestoreCase{"index_zero_and_low_values", 0, -3.0, -0.5,
                                                       -1.0, 0.5, -2.0, 1, 0.0, 0.0, 0.0, 1.0, 0.0},
                                           RestoreCase{"index_past_the_end_and_high_health", 9,
                                                       99.0, 1.0, 0.0, 1.0, 0.0, 3, 40.0, 1.0, 0.0,
                                                       1.0, 0.0}),
                         [](const auto& test_case) { return std::string(test_case.param.what); });

TEST_F(EnemyBaseTest, RestoredSlowShowsItsTintAndWalkingGoesOnFromTheRestoredPoint) {
    auto* enemy = make_plain({{0, 0}, {100, 0}, {100, 100}}, 60.0);
    // Leaves out the two vulnerability arguments. The enemy is put 40 px down the second leg and
    // keeps walking to waypoint 2.
    enemy->restore_state({100, 40}, 2, 50.0, 0.5, 5.0);
    EXPECT_EQ(sprite_of(*enemy)->tint(), EnemyBase::SLOW_TINT);
    game.advance(1.0);
    // 60 * 0.5 = 30 px in one second takes y from 40 to 70, still short of the waypoint at 100.
    EXPECT_NEAR(enemy->position().y, 70.0f, 1e-2f);
}

}  // namespace
}  // namespace vk_test
