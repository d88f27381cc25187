/*
 * Fires blaster attacks at placed enemies and checks the health they lose and how the bullets fly,
 * end and draw. A test sets up an attack, hands it to plant, makes its enemies and steps the
 * stage; what happened is then read from the enemies, the bullets, the sound counts or the canvas.
 * Tests that loop over cases share one map, so a round ends by removing its attack and enemies and
 * clearing live_enemies. Without that, the next attack could aim at enemies left from the round
 * before.
 */
#include "game/plants/blaster_attack.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "attack_field.hpp"
#include "engine/render/canvas.hpp"
#include "game/plants/blaster_bullet.hpp"
#include "game/plants/mist_cloud.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::BlasterAttack;
using game::BlasterBullet;
using game::EnemyBase;

// Infinite, so that one call ends an enemy however much health it has.
constexpr double KILL = std::numeric_limits<double>::infinity();

class BlasterAttackTest : public AttackField {
protected:
    // One volley and then a long wait, unless the test fires again itself.
    static std::unique_ptr<BlasterAttack> single_shot(double damage = 1.0) {
        auto attack = std::make_unique<BlasterAttack>();
        // A row is damage and then interval in seconds. All three levels get the same row, so the
        // level makes no difference, and 100 s is far longer than the 600 steps (10 s) that
        // steps_until_landed waits by default.
        attack->level_stats = {{{damage, 100.0}, {damage, 100.0}, {damage, 100.0}}};
        return attack;
    }

    // Bullets are children of the attack. One that is spent stays a child until its removal is
    // carried out, so pending ones are left out.
    static std::vector<BlasterBullet*> bullets_of(const BlasterAttack& attack) {
        std::vector<BlasterBullet*> found;
        for (const auto& child : attack.children()) {
            auto* bullet = dynamic_cast<BlasterBullet*>(child.get());
            if (bullet && !bullet->is_removal_pending())
                found.push_back(bullet);
        }
        return found;
    }

    // Steps until the attack has no bullet left in the air (at most `limit` steps).
    int steps_until_landed(const BlasterAttack& attack, int limit = 600) {
        // The step comes before the check because a newly planted attack has fired nothing yet and
        // would count as landed at once. The result is the number of steps taken, or -1 if a
        // bullet is still in the air after the last one.
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (attack.bullets_in_flight() == 0)
                return i;
        }
        return -1;
    }
};

TEST_F(BlasterAttackTest, BoomerangSweepsEveryEnemyOnceOutAndOnceBack) {
    auto made = std::make_unique<BlasterAttack>();
    made->boomerang = true;
    made->range_right_px = 200.0;
    BlasterAttack* attack = plant(std::move(made));
    const std::vector<EnemyBase*> line{enemy_at({130, 80}), enemy_at({180, 80}),
                                       enemy_at({230, 80})};

    steps(1);
    const std::vector<BlasterBullet*> launched = bullets_of(*attack);
    ASSERT_EQ(launched.size(), 1u);
    // No boomerang_range was set, so the flight length comes from the reach to the right, the 200
    // px given above.
    EXPECT_DOUBLE_EQ(launched[0]->boomerang_range(), 200.0);
    double furthest = 0.0;
    int in_air = 1;
    // The flight check comes first because launched[0] may be read only while the bullet is out.
    // The limit of 200 steps ends the loop if it never comes back.
    while (attack->bullets_in_flight() > 0 && in_air < 200) {
        furthest = std::max(furthest, launched[0]->distance_travelled());
        EXPECT_EQ(attack->bullets_in_flight(), 1);
        steps(1);
        ++in_air;
    }
    EXPECT_DOUBLE_EQ(furthest, 200.0);
    // At 640 px/s a step is about 10.7 px, so 200 px out and 200 px back take about 37.5 steps.
    // Two steps of slack cover the rounding at launch, turn and landing.
    EXPECT_NEAR(in_air * 640.0 / 60.0, 400.0, 2 * 640.0 / 60.0);
    // One hit of 2 on the way out and one on the way back: 50 - 2 - 2 = 46. A bullet that hit in
    // every step it overlapped an enemy would take more.
    for (const EnemyBase* enemy : line)
        EXPECT_DOUBLE_EQ(enemy->get_current_health(), 46.0);
    EXPECT_EQ(game.audio().play_count("hero_arrow.wav"), 1u);

    steps(1);  // the next one leaves at once
    EXPECT_EQ(attack->bullets_in_flight(), 1);
    EXPECT_EQ(game.audio().play_count("hero_arrow.wav"), 2u);
}

TEST_F(BlasterAttackTest, AFastBoomerangsWayBackSweepsItsWholePath) {
    // 50 px a step: out through 130 and 180 it never lands on the small enemy at 155, which
    // only the sweep of the segment from 180 to 130 on the way back finds.
    auto made = std::make_unique<BlasterAttack>();
    made->boomerang = true;
    made->homing = false;
    made->bullet_speed = 3000.0;
    made->boomerang_range = 200.0;
    BlasterAttack* attack = plant(std::move(made));
    EnemyBase* small = enemy_at({155, 80}, 50.0, 4.0);
    // Four steps are at most 4 x 50 = 200 px, the whole way out, so the return has not begun when
    // the health is first checked.
    steps(4);
    EXPECT_DOUBLE_EQ(small->get_current_health(), 50.0);
    steps_until_landed(*attack);
    EXPECT_DOUBLE_EQ(small->get_current_health(), 48.0);
}

TEST_F(BlasterAttackTest, TwoBoomerangsBothComeBackBeforeTheNextVolley) {
    auto made = std::make_unique<BlasterAttack>();
    made->boomerang = true;
    made->extra_projectiles = 1;
    BlasterAttack* attack = plant(std::move(made));
    enemy_at({250, 80}, 500.0);
    enemy_at({80, 250}, 500.0);  // the second one's target, reached sooner

    steps(1);
    EXPECT_EQ(attack->bullets_in_flight(), 2);
    bool one_back_one_out = false;
    for (int i = 0; i < 200 && attack->bullets_in_flight() > 0; ++i) {
        // The two bullets land in different steps, so for a while just one is out. The sound count
        // must stay at 1 during that time too, which shows that the next volley waits for the last
        // bullet and not for the first.
        one_back_one_out = one_back_one_out || attack->bullets_in_flight() == 1;
        EXPECT_EQ(game.audio().play_count("hero_arrow.wav"), 1u);
        steps(1);
    }
    EXPECT_TRUE(one_back_one_out);
    steps(1);
    EXPECT_EQ(attack->bullets_in_flight(), 2);
    EXPECT_EQ(game.audio().play_count("hero_arrow.wav"), 2u);
}

TEST_F(BlasterAttackTest, BoomerangRangeReachesTheRawReachEdgeAlongItsFlight) {
    struct Case {
        Vec2 direction;
        double fixed_range;
        double expected;
    };
    // The flight ends at whichever edge it meets first. For (0.6, 0.8) the right edge is 200 / 0.6
    // = 333.3 px away and the bottom edge 150 / 0.8 = 187.5 px, so 187.5 counts. A nearly straight
    // direction must give the same as a straight one, and a fixed range other than 0 replaces the
    // result, as the 600 does.
    const Case cases[] = {
        {{1, 0}, 0, 200},        {{-1, 0}, 0, 100},        {{0, 1}, 0, 150},
        {{0, -1}, 0, 50},        {{0.6f, 0.8f}, 0, 187.5}, {{-0.8f, -0.6f}, 0, 83.333},
        {{0.00005f, -1}, 0, 50}, {{1, 0.00005f}, 0, 200},  {{-0.6f, 0.8f}, 600, 600},
    };
    auto made = std::make_unique<BlasterAttack>();
    made->range_right_px = 200;
    made->range_left_px = 100;
    made->range_top_px = 50;
    made->range_bottom_px = 150;
    made->weather_range_multiplier = 0.5;  // fog does not shorten the flight
    BlasterAttack* attack = plant(std::move(made));
    for (const Case& c : cases) {
        attack->boomerang_range = c.fixed_range;
        EXPECT_NEAR(attack->boomerang_range_for(c.direction), c.expected, 0.001)
            << c.direction.x << ", " << c.direction.y;
    }
}

TEST_F(BlasterAttackTest, ExecuteRulesKillWhatIsLeftLow) {
    struct Case {
        double execute_hp, execute_ratio, bonus, max_health, health;
        std::vector<double> health_seen;  // after the pre-damage
        bool killed;
    };
    // The execute_hp limit is tested after the normal hit: 2 - 1 = 1 is not above 1.5, so a second
    // change to 0 follows, while 3 - 1 = 2 lives. The ratio is tested before the hit: 20 of 80 is
    // exactly a quarter and dies at once, but 21 only drops to 20 and lives. Bonus damage is part
    // of the normal hit: 2.2 - 1.5 = 0.7.
    const Case cases[] = {
        {1.5, 0.0, 0.0, 10.0, 2.0, {1.0, 0.0}, true},
        {1.5, 0.0, 0.0, 10.0, 3.0, {2.0}, false},
        {1.5, 0.0, 0.0, 10.0, 1.5, {0.5, 0.0}, true},
        {1.5, 0.0, 0.0, 10.0, 1.0, {0.0}, true},
        {1.5, 0.0, 0.5, 10.0, 2.2, {0.7, 0.0}, true},
        {0.0, 0.25, 0.0, 80.0, 20.0, {0.0}, true},  // no normal damage first
        {0.0, 0.25, 0.0, 80.0, 21.0, {20.0}, false},
        {0.0, 0.0, 0.0, 10.0, 1.5, {0.5}, false},
    };
    for (const Case& c : cases) {
        auto made = single_shot(1.0);
        made->execute_hp = c.execute_hp;
        made->execute_ratio = c.execute_ratio;
        made->bonus_damage = c.bonus;
        BlasterAttack* attack = plant(std::move(made));
        EnemyBase* enemy = enemy_at({250, 80}, c.max_health);
        if (c.health < c.max_health)
            enemy->apply_damage(c.max_health - c.health);
        std::vector<double> seen;
        // Connected after the damage that sets the starting health, so only changes made by the
        // bullet are recorded.
        enemy->health_changed.connect([&seen](double now, double) { seen.push_back(now); });

        steps_until_landed(*attack);
        ASSERT_EQ(seen.size(), c.health_seen.size()) << c.health;
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.health_seen[i], 1e-9) << c.health;
        EXPECT_EQ(enemy->is_dying(), c.killed) << c.health;
        attack->remove_later();
        enemy->remove_later();
        live_enemies.clear();
    }
}

TEST_F(BlasterAttackTest, PiercingLetsABulletHitThatManyMoreEnemies) {
    struct Case {
        int piercing;
        std::vector<double> health;
        bool still_flying;
    };
    // A piercing of n allows n + 1 hits. With 2 the third enemy uses the bullet up, and with 3 one
    // hit is left over, so it flies on.
    const Case cases[] = {
        {0, {49, 50, 50}, false},
        {1, {49, 49, 50}, false},
        {2, {49, 49, 49}, false},
        {3, {49, 49, 49}, true},
    };
    for (const Case& c : cases) {
        auto made = single_shot(1.0);
        made->piercing = c.piercing;
        BlasterAttack* attack = plant(std::move(made));
        const std::vector<EnemyBase*> line{enemy_at({160, 80}), enemy_at({220, 80}),
                                           enemy_at({280, 80})};
        // About 427 px of flight, which takes the bullet past the last enemy at 280 but leaves it
        // well short of the three seconds after which it would go anyway.
        steps(40);
        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_DOUBLE_EQ(line[i]->get_current_health(), c.health[i])
                << "piercing " << c.piercing << ", enemy " << i;
        EXPECT_EQ(attack->bullets_in_flight() == 1, c.still_flying) << c.piercing;
        attack->remove_later();
        for (EnemyBase* enemy : line)
            enemy->remove_later();
        live_enemies.clear();
    }
}

TEST_F(BlasterAttackTest, HomingCatchesAWalkingTargetAStraightShotMissesIt) {
    struct Case {
        bool homing;
        double health;
    };
    for (const Case& c : {Case{true, 49.0}, Case{false, 50.0}}) {
        auto made = single_shot(1.0);
        made->homing = c.homing;
        BlasterAttack* attack = plant(std::move(made));
        // The walker starts about 234 px from the plant, some 22 steps of flight. In that time it
        // moves about 73 px down, far more than its 20 px radius, so a shot at its old place
        // misses.
        EnemyBase* walking = walker({{300, 0}, {300, 400}}, 200.0);
        steps(60);
        EXPECT_DOUBLE_EQ(walking->get_current_health(), c.health) << c.homing;
        attack->remove_later();
        walking->remove_later();
        live_enemies.clear();
    }
}

TEST_F(BlasterAttackTest, ANeedleTurnsAlongItsFlightAnOrbKeepsItsLaunchAngle) {
    for (bool needle : {true, false}) {
        auto made = single_shot(1.0);
        made->needle = needle;
        BlasterAttack* attack = plant(std::move(made));
        EnemyBase* walking = walker({{300, 0}, {300, 400}}, 200.0);
        steps(1);
        // at() throws when nothing was fired, where [] would read past the end of an empty vector.
        BlasterBullet* bullet = bullets_of(*attack).at(0);
        const float launch_angle = bullet->rotation();
        // Fifteen steps are 160 px, enough for the bullet to turn visibly but too few to reach the
        // walker, so it is still there to be read.
        steps(15);
        ASSERT_EQ(attack->bullets_in_flight(), 1);
        // Makes sure that the flight direction really changed. Otherwise both expected angles
        // would be the same and the check below would prove nothing.
        EXPECT_GT(std::abs(bullet->direction().angle() - launch_angle), 0.05f);
        const float expected = needle ? bullet->direction().angle() : launch_angle;
        EXPECT_FLOAT_EQ(bullet->rotation(), expected) << needle;
        attack->remove_later();
        walking->remove_later();
        live_enemies.clear();
    }
}

TEST_F(BlasterAttackTest, AHomingBulletIsUsedUpOnItsFadingTarget) {
    BlasterAttack* attack = plant(single_shot(1.0));
    EnemyBase* target = enemy_at({200, 80});
    // Its circle begins at x = 195, inside the target's 180 to 220, so a bullet that flew on
    // through the fading target would hit this one.
    EnemyBase* behind = enemy_at({215, 80}, 50.0, 20.0);
    // At most 32 px of flight, so the bullet is in the air but has not reached the target.
    steps(3);
    target->apply_damage(KILL);  // leaves the battle's list but fades out for a while
    ASSERT_EQ(live_enemies.size(), 1u);
    steps(20);
    EXPECT_EQ(attack->bullets_in_flight(), 0);
    EXPECT_DOUBLE_EQ(behind->get_current_health(), 50.0);
}

TEST_F(BlasterAttackTest, ABulletPassesAnEnemyKilledByItsTwinInTheSameStep) {
    auto made = single_shot(1.0);
    made->homing = false;
    made->extra_projectiles = 1;
    made->spread_angle = 0.0;  // both fly the same line
    BlasterAttack* attack = plant(std::move(made));
    EnemyBase* first = enemy_at({200, 80}, 1.0);
    EnemyBase* behind = enemy_at({300, 80});
    steps(40);
    EXPECT_TRUE(first->is_dying());
    // One twin is spent on the single point of health of the first enemy. The other must not be
    // used up on the dying enemy in the same place, so it flies on and takes 1 from the 50 here.
    EXPECT_DOUBLE_EQ(behind->get_current_health(), 49.0);
    EXPECT_EQ(attack->bullets_in_flight(), 0);
}

TEST_F(BlasterAttackTest, ABulletOfAGroundOnlyAttackHitsAFlyerInItsWay) {
    auto made = single_shot(2.0);
    made->ground_only = true;
    BlasterAttack* attack = plant(std::move(made));
    EnemyBase* fly = kind_at("scenes/fly", {160, 80});
    ASSERT_NE(fly, nullptr);
    ASSERT_TRUE(fly->is_flying);
    EnemyBase* ground = enemy_at({280, 80});
    steps(1);
    // ground_only limits which enemy is aimed at, not which one a bullet can hit. The nearer flyer
    // is passed over as a target, yet it stands in the line of fire and takes the damage, so the
    // ground enemy keeps its 50.
    EXPECT_EQ(attack->current_target(), ground);
    steps(30);
    EXPECT_DOUBLE_EQ(fly->get_current_health(), fly->max_health - 2.0);
    EXPECT_DOUBLE_EQ(ground->get_current_health(), 50.0);
    EXPECT_EQ(attack->bullets_in_flight(), 0);
}

TEST_F(BlasterAttackTest, ABulletThatHitsNothingLeavesAfterThreeSeconds) {
    auto made = single_shot(1.0);
    made->homing = false;
    BlasterAttack* attack = plant(std::move(made));
    EnemyBase* target = enemy_at({250, 80});
    steps(1);
    // Moved only after the launch: the attack needs a target in reach to fire, and the straight
    // shot then finds nothing in its way.
    target->set_position({250, 2000});
    // Three seconds are 180 steps. The bullet is still there after 1 + 172 = 173 and must be gone
    // after 181.
    steps(172);
    EXPECT_EQ(attack->bullets_in_flight(), 1);
    steps(8);
    EXPECT_EQ(attack->bullets_in_flight(), 0);
}

TEST_F(BlasterAttackTest, BuffsReachBulletsInFlight) {
    BlasterAttack* attack = plant(single_shot(1.0));
    EnemyBase* target = enemy_at({300, 80});
    steps(2);
    // Set while the bullet is already flying. The damage is worked out at the hit and not at
    // launch, so the target loses 1 + 1.5 and ends at 47.5.
    attack->bonus_damage = 1.5;
    steps_until_landed(*attack);
    EXPECT_DOUBLE_EQ(target->get_current_health(), 47.5);
}

TEST_F(BlasterAttackTest, ExtraBulletsFanOutAtTheNextNearestEnemyOrTheTarget) {
    struct Case {
        bool second_enemy;
        std::vector<float> angles;
    };
    // The y axis points down, so an enemy below the plant lies at a positive quarter turn.
    const float down = std::atan2(1.0f, 0.0f);
    // The first bullet goes straight at the target. The extra ones spread by 0.2 to either side of
    // the line to the next nearest enemy, or of the line to the target when there is no other.
    const Case cases[] = {
        {true, {0.0f, down + 0.2f, down - 0.2f}},
        {false, {0.0f, 0.2f, -0.2f}},
    };
    for (const Case& c : cases) {
        auto made = single_shot(1.0);
        made->homing = false;
        made->extra_projectiles = 2;
        BlasterAttack* attack = plant(std::move(made));
        std::vector<EnemyBase*> made_enemies{enemy_at({250, 80})};
        if (c.second_enemy)
            made_enemies.push_back(enemy_at({80, 270}));
        // The count runs on from round to round, so the test compares with its value before the
        // volley. Three bullets together make one sound.
        const size_t sounds = game.audio().play_count("hero_arrow.wav");
        steps(1);
        const std::vector<BlasterBullet*> fired = bullets_of(*attack);
        ASSERT_EQ(fired.size(), 3u);
        for (size_t i = 0; i < fired.size(); ++i)
            EXPECT_NEAR(fired[i]->direction().angle(), c.angles[i], 1e-5) << i;
        EXPECT_EQ(game.audio().play_count("hero_arrow.wav"), sounds + 1);
        attack->remove_later();
        for (EnemyBase* enemy : made_enemies)
            enemy->remove_later();
        live_enemies.clear();
    }
}

TEST_F(BlasterAttackTest, EachLookDrawsOnTheBulletLayerTheMistOneAbove) {
    struct Case {
        bool mist, boomerang, needle;
        BlasterBullet::Look look;
        int layer;
        size_t shapes;
    };
    // When several flags are set, mist wins over boomerang and boomerang over needle, which is why
    // the later rows leave the weaker flags on.
    const Case cases[] = {
        {false, false, false, BlasterBullet::Look::orb, 15, 2},
        // Needles and boomerangs: body, dark outline, shine.
        {false, false, true, BlasterBullet::Look::needle, 15, 3},
        {false, true, true, BlasterBullet::Look::boomerang, 15, 3},
        {true, true, true, BlasterBullet::Look::mist, 16, 5},
    };
    for (const Case& c : cases) {
        auto made = single_shot(1.0);
        made->mist = c.mist;
        made->boomerang = c.boomerang;
        made->needle = c.needle;
        BlasterAttack* attack = plant(std::move(made));
        EnemyBase* target = enemy_at({300, 80});
        steps(1);
        const BlasterBullet* bullet = bullets_of(*attack).at(0);
        EXPECT_EQ(bullet->look(), c.look);
        const engine::Element* cloud = bullet->find("Mist");
        EXPECT_EQ(cloud != nullptr, c.mist);
        size_t shapes = 0;
        for (const engine::DrawCommand& command : game.stage().canvas().commands()) {
            // The canvas holds the drawing of the whole stage. The mist cloud is an element of its
            // own below the bullet, so its shapes are counted along with the bullet's.
            if (command.source != bullet && (!cloud || command.source != cloud))
                continue;
            ++shapes;
            EXPECT_EQ(command.layer, c.layer);
        }
        EXPECT_EQ(shapes, c.shapes);
        attack->remove_later();
        target->remove_later();
        live_enemies.clear();
    }
}

}  // namespace
}  // namespace vk_test
