/*
 * Exercises AreaAttack in its two modes: single-target shots that hurt an enemy directly and may
 * hang a mark on it, and area attacks that lay a GroundPatch where the target stands. Tests place
 * plants and enemies through the fixture, run a number of 1/60 s steps, then read health, status
 * timers and child elements. Flashes and patches are looked up under the attack, marks under the
 * enemy. Several patch tests skip the attack and hang a patch under plant_picture. Loops over
 * cases remove their elements and empty live_enemies, so that one case's enemy is not left as a
 * target for the next.
 */
#include "game/plants/area_attack.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "attack_field.hpp"
#include "engine/core/random_source.hpp"
#include "game/plants/attack_flash.hpp"
#include "game/plants/ground_patch.hpp"
#include "game/plants/sniper_mark.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::AreaAttack;
using game::AttackFlash;
using game::EnemyBase;
using game::GroundPatch;
using game::SniperMark;

constexpr double KILL = std::numeric_limits<double>::infinity();
// The enemy's own step may come right after the tick and count its timers down once.
constexpr double ONE_STEP = 1.0 / 60.0 + 1e-9;
constexpr const char* ICON = "assets/ui/sniper_icon.png";

template <class Kind>
std::vector<Kind*> children_of(const engine::Element& parent) {
    std::vector<Kind*> found;
    for (const auto& child : parent.children()) {
        auto* kind = dynamic_cast<Kind*>(child.get());
        // remove_later() leaves an element among its parent's children for a while, so those
        // already on their way out are skipped; otherwise a finished flash or mark could still be
        // counted.
        if (kind && !kind->is_removal_pending())
            found.push_back(kind);
    }
    return found;
}

// Its body is drawn above its feet, and so is its hit rectangle.
class RaisedEnemy : public EnemyBase {
public:
    engine::Rect get_hit_rect() const override {
        // The rectangle's centre lies 40 above global_position(): 60 up to the top edge, then 20
        // down to the middle. That gap lets a test tell which of the two points an attack uses.
        return {global_position() - Vec2{20.0f, 60.0f}, {40.0f, 40.0f}};
    }
};

class AreaAttackTest : public AttackField {
protected:
    AreaAttack* sniper(double damage, double interval, std::string icon = ICON) {
        auto made = std::make_unique<AreaAttack>();
        made->single_target = true;
        made->sniper_icon = std::move(icon);
        // The reach is wide enough for the targets used here, and the three level entries are
        // equal, so neither range nor plant level affects a result. Only a position such as (5000,
        // 5000) falls outside.
        made->range_left_px = made->range_right_px = 4000.0;
        made->range_top_px = made->range_bottom_px = 2000.0;
        made->level_stats = {{{damage, interval}, {damage, interval}, {damage, interval}}};
        return plant(std::move(made));
    }
    AreaAttack* tomato(double damage, double interval) {
        auto made = std::make_unique<AreaAttack>();
        made->level_stats = {{{damage, interval}, {damage, interval}, {damage, interval}}};
        return plant(std::move(made));
    }
    // A patch on its own under the plant picture, as an attack would lay it.
    GroundPatch* patch(Vec2 center, double damage, double tick, double lifetime,
                       double burn_dps = 0.0, double burn_duration = 0.0) {
        auto made = std::make_unique<GroundPatch>();
        made->setup(center, 55.0, damage, tick, lifetime, view(), {1, 0.4f, 0.15f, 0.9f}, burn_dps,
                    burn_duration);
        made->set_position(center);
        return plant_picture->add_child(std::move(made));
    }
};

TEST_F(AreaAttackTest, SniperShotHurtsMaybeSlowsAndFlashesAtThePlant) {
    struct Case {
        double slow;
        double expected_multiplier;
    };
    for (const Case& c : {Case{0.5, 0.5}, Case{1.0, 1.0}}) {
        AreaAttack* attack = sniper(4.0, 3.0);
        attack->slow_multiplier = c.slow;
        attack->slow_duration = 2.0;
        attack->bonus_damage = 0.5;
        EnemyBase* target = enemy_at({1500, 900});
        steps(1);
        EXPECT_DOUBLE_EQ(target->get_current_health(), 45.5);
        EXPECT_DOUBLE_EQ(target->get_slow_multiplier(), c.expected_multiplier);
        const std::vector<AttackFlash*> flashes = children_of<AttackFlash>(*attack);
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(flashes[0]->global_position(), CELL_CENTER);
        // Ten steps in all, about 0.17 s, bring the flash to roughly half opacity; after twenty it
        // must be gone. The pointer in flashes is not used after that.
        steps(9);
        EXPECT_NEAR(flashes[0]->opacity(), 0.5f, 0.06f);
        steps(10);
        EXPECT_TRUE(children_of<AttackFlash>(*attack).empty());
        attack->remove_later();
        target->remove_later();
        live_enemies.clear();
    }
}

TEST_F(AreaAttackTest, DoubleShotComesWhenTheRandomRealIsBelowTheChance) {
    struct Case {
        double chance;
    };
    for (const Case& c : {Case{0.25}, Case{0.0}}) {
        game.services().random.reseed(77);
        // A second source with the same seed predicts the attack's draws. The match holds only
        // while the attack draws exactly one real per attack when the chance is above zero, and
        // nothing else draws from the service in between.
        engine::RandomSource replay(77);
        AreaAttack* attack = sniper(1.0, 0.1);
        attack->double_shot_chance = c.chance;
        EnemyBase* target = enemy_at({600, 80}, 10000.0);
        int expected_hits = 0;
        for (int attack_number = 0; attack_number < 40; ++attack_number)
            expected_hits += (c.chance > 0.0 && replay.real() < c.chance) ? 2 : 1;
        // The first attack comes on step 1 and the fortieth on step 1 + 39 * 6 = 235, which is 40
        // * 6 - 5. Running further could let in a forty-first.
        steps(40 * 6 - 5);  // forty attacks, six steps apart
        EXPECT_DOUBLE_EQ(target->get_current_health(), 10000.0 - expected_hits) << c.chance;
        if (c.chance > 0.0) {
            EXPECT_GT(expected_hits, 45);  // the seed gives a few doubles, not all
            EXPECT_LT(expected_hits, 65);
        } else {
            // With a chance of zero no number may be drawn at all: the service's next real must
            // still be the first one of its seed.
            EXPECT_DOUBLE_EQ(game.services().random.real(), engine::RandomSource(77).real());
        }
        attack->remove_later();
        target->remove_later();
        live_enemies.clear();
    }
}

TEST_F(AreaAttackTest, ASecondShotAtAKilledTargetStillFlashes) {
    AreaAttack* attack = sniper(4.0, 3.0);
    attack->double_shot_chance = 1.0;
    EnemyBase* target = enemy_at({600, 80}, 3.0);
    std::vector<double> seen;
    target->health_changed.connect([&seen](double now, double) { seen.push_back(now); });
    steps(1);
    // The first shot takes health from 3 to 0, not to -1. The second finds the target dead and
    // changes no health, so there is one signal but two flashes.
    EXPECT_EQ(seen, (std::vector<double>{0.0}));
    EXPECT_EQ(children_of<AttackFlash>(*attack).size(), 2u);
}

TEST_F(AreaAttackTest, TheSniperMarkSitsOnTheTargetAndPulses) {
    sniper(1.0, 3.0);
    EnemyBase* target = enemy_at({600, 300});
    steps(1);
    const std::vector<SniperMark*> marks = children_of<SniperMark>(*target);
    ASSERT_EQ(marks.size(), 1u);
    const SniperMark* mark = marks[0];
    EXPECT_EQ(mark->position(), Vec2{});
    EXPECT_EQ(mark->layer(), SniperMark::LAYER);
    EXPECT_EQ(mark->global_position(), target->global_position());

    struct Phase {
        int steps;
        float opacity, width;
    };
    // Step counts add up, on top of the one step already run. Each 21 steps is 0.35 s, half a
    // pulse: opacity goes from 1 to 0.8 and back while the width goes from 0.07 to 0.066. The
    // height stays fixed.
    const Phase phases[] = {{21, 0.8f, 0.066f}, {21, 1.0f, 0.07f}, {21, 0.8f, 0.066f}};
    for (const Phase& phase : phases) {
        steps(phase.steps);
        EXPECT_NEAR(mark->icon_opacity(), phase.opacity, 0.015f);
        EXPECT_NEAR(mark->icon_scale().x, phase.width, 0.0005f);
        EXPECT_FLOAT_EQ(mark->icon_scale().y, SniperMark::ICON_SCALE);
    }
}

TEST_F(AreaAttackTest, TheMarkMovesToTheNextTargetWhenOneDies) {
    AreaAttack* attack = sniper(1.0, 3.0);
    EnemyBase* first = enemy_at({300, 80});
    EnemyBase* second = enemy_at({600, 80});
    steps(1);
    EXPECT_EQ(children_of<SniperMark>(*first).size(), 1u);
    EXPECT_TRUE(children_of<SniperMark>(*second).empty());

    // The next shot is due 3 s after the first, yet the mark must move within one step, so it
    // follows the choice of target and not the firing.
    first->apply_damage(KILL);
    steps(1);
    EXPECT_TRUE(children_of<SniperMark>(*first).empty());
    EXPECT_EQ(children_of<SniperMark>(*second).size(), 1u);
    EXPECT_EQ(attack->sniper_mark(), children_of<SniperMark>(*second).at(0));

    second->apply_damage(KILL);
    steps(1);
    EXPECT_TRUE(children_of<SniperMark>(*second).empty());
    EXPECT_EQ(attack->sniper_mark(), nullptr);
}

TEST_F(AreaAttackTest, OnlyASniperWithAnIconMarks) {
    struct Case {
        bool single_target;
        const char* icon;
        bool marked;
    };
    const Case cases[] = {{true, ICON, true}, {true, "", false}, {false, ICON, false}};
    for (const Case& c : cases) {
        AreaAttack* attack = sniper(1.0, 3.0, c.icon);
        // Changed after planting but before the first step, so the attack has not yet chosen a
        // target or made a mark.
        attack->single_target = c.single_target;
        EnemyBase* target = enemy_at({600, 80});
        steps(1);
        EXPECT_EQ(children_of<SniperMark>(*target).size(), c.marked ? 1u : 0u) << c.icon;
        attack->remove_later();
        target->remove_later();
        live_enemies.clear();
    }
}

TEST_F(AreaAttackTest, AsleepTheMarkStaysAndAPlantThatGoesTakesItAlong) {
    AreaAttack* attack = sniper(1.0, 3.0);
    EnemyBase* target = enemy_at({600, 80});
    steps(1);
    attack->is_sleeping = true;
    target->set_position({5000, 5000});  // out of reach; a sleeper does not notice
    steps(5);
    EXPECT_EQ(children_of<SniperMark>(*target).size(), 1u);

    // Back within reach, so that the mark's disappearance can only come from the plant's removal.
    target->set_position({600, 80});
    attack->remove_later();
    steps(1);
    EXPECT_TRUE(children_of<SniperMark>(*target).empty());
}

TEST_F(AreaAttackTest, AreaModeLaysAPatchAtTheTargetsPositionWithTheDamageOfThatMoment) {
    AreaAttack* attack = tomato(1.0, 3.0);
    attack->effect_radius = 75.0;
    attack->bonus_damage = 0.5;
    attack->slow_multiplier = 0.5;
    attack->slow_duration = 2.0;
    attack->burn_dps = 1.0;
    attack->burn_duration = 2.0;
    attack->ground_lifetime = 2.5;
    auto made = std::make_unique<RaisedEnemy>();
    made->waypoints = {{100, 120}};
    EnemyBase* raised = enlist(std::move(made));
    // Guards the checks below: if both points were the same, a patch laid at the hit rectangle's
    // centre would pass as well.
    ASSERT_NE(raised->get_hit_rect().center(), raised->global_position());
    steps(1);
    const std::vector<GroundPatch*> patches = children_of<GroundPatch>(*attack);
    ASSERT_EQ(patches.size(), 1u);
    const GroundPatch& laid = *patches[0];
    EXPECT_EQ(laid.center(), raised->global_position());
    EXPECT_EQ(laid.global_position(), raised->global_position());
    EXPECT_DOUBLE_EQ(laid.radius(), 75.0);
    EXPECT_DOUBLE_EQ(laid.damage(), 1.5);
    EXPECT_DOUBLE_EQ(laid.lifetime(), 2.5);
    EXPECT_DOUBLE_EQ(laid.burn_dps(), 1.0);
    EXPECT_DOUBLE_EQ(laid.burn_duration(), 2.0);
    EXPECT_TRUE(children_of<AttackFlash>(*attack).empty());
    // Laying the patch neither slows the target nor flashes, although a slow is configured.
    EXPECT_DOUBLE_EQ(raised->get_slow_multiplier(), 1.0);

    attack->bonus_damage = 5.0;
    EXPECT_DOUBLE_EQ(laid.damage(), 1.5);
}

TEST_F(AreaAttackTest, APatchTicksEveryIntervalUntilItsLifetimeEnds) {
    struct Case {
        double lifetime;
        std::vector<int> tick_steps;
        int gone_after;
    };
    // With a tick of 0.5 s, ticks fall every 30 steps. One that would coincide with the end does
    // not happen: a lifetime of 2.0 s ends on step 120 after ticks at 30, 60 and 90. A lifetime of
    // 0.3 s ends on step 18, before any tick.
    const Case cases[] = {
        {2.0, {30, 60, 90}, 120},
        {2.5, {30, 60, 90, 120}, 150},
        {0.3, {}, 18},
    };
    for (const Case& c : cases) {
        EnemyBase* enemy = enemy_at({500, 500}, 100.0);
        GroundPatch* laid = patch({500, 500}, 1.5, 0.5, c.lifetime);
        std::vector<int> ticks;
        int step = 0;
        enemy->health_changed.connect([&](double, double) { ticks.push_back(step); });
        // The handle turns false once the patch is gone, so the loop can notice the end without
        // touching a dead pointer.
        const engine::Handle<GroundPatch> alive(laid);
        int gone = -1;
        for (step = 1; step <= 200 && gone < 0; ++step) {
            steps(1);
            if (!alive)
                gone = step;
        }
        EXPECT_EQ(ticks, c.tick_steps) << c.lifetime;
        EXPECT_EQ(gone, c.gone_after) << c.lifetime;
        EXPECT_DOUBLE_EQ(enemy->get_current_health(),
                         100.0 - 1.5 * static_cast<double>(c.tick_steps.size()));
        enemy->remove_later();
        live_enemies.clear();
    }
}

TEST_F(AreaAttackTest, APatchHurtsWhateverMeetsItsSquare) {
    // Square from (445, 445) to (555, 555); hit radius 10.
    struct Case {
        Vec2 at;
        bool flying;
        bool hit;
    };
    // Contact must overlap, not just touch. At x = 564 the enemy reaches left to 554, inside the
    // edge at 555; at 565 it only meets the edge and is spared. The flier at y = 436 reaches down
    // to 446, past the top edge at 445, and is hit like a walker.
    const Case cases[] = {
        {{560, 560}, false, true},  // a corner, outside the round picture
        {{564, 500}, false, true},  {{565, 500}, false, false},  // touching the edge only
        {{500, 435}, false, false}, {{500, 436}, true, true},
    };
    for (const Case& c : cases) {
        EnemyBase* enemy = enemy_at(c.at, 50.0, 10.0, c.flying);
        patch({500, 500}, 1.0, 0.5, 1.0);
        steps(31);
        EXPECT_EQ(enemy->get_current_health() < 50.0, c.hit) << c.at.x << ", " << c.at.y;
        enemy->remove_later();
        live_enemies.clear();
        // Together with the 31 steps above this makes 71, past the patch's 60-step lifetime, so no
        // patch is left to hurt the next case's enemy.
        steps(40);
    }
}

TEST_F(AreaAttackTest, APatchSetsABurnThatOutlastsIt) {
    // Walking (slowly) keeps the enemy's status clocks running.
    EnemyBase* enemy = walker({{500, 500}, {500, 900}}, 1.0, 100.0, 10.0);
    patch({500, 500}, 1.0, 0.5, 0.6, 1.0, 2.0);
    steps(30);
    // The patch lives 36 steps and ticks once, on step 30, for 1 damage. The burn then takes 1 per
    // second for 2 s, giving 98 and 97, and the last 120 steps show that it has stopped.
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 99.0);
    EXPECT_DOUBLE_EQ(enemy->get_burn_dps(), 1.0);
    EXPECT_NEAR(enemy->get_burn_timer(), 2.0, ONE_STEP);
    steps(60);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 98.0);
    steps(60);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 97.0);
    EXPECT_DOUBLE_EQ(enemy->get_burn_timer(), 0.0);
    steps(120);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 97.0);
}

TEST_F(AreaAttackTest, StandingInThePatchKeepsTheBurnTimerFull) {
    EnemyBase* enemy = walker({{500, 500}, {500, 900}}, 1.0, 100.0, 10.0);
    patch({500, 500}, 1.0, 0.5, 2.0, 1.0, 2.0);
    for (int tick = 1; tick <= 3; ++tick) {
        steps(30);
        // Each tick must set the timer back to 2 s. Without that it would read about 1 s at the
        // third tick, which comes a second after the first.
        EXPECT_NEAR(enemy->get_burn_timer(), 2.0, ONE_STEP) << tick;
    }
}

TEST_F(AreaAttackTest, APatchOutlivesItsTargetAndHurtsWhoeverWalksIn) {
    // The 10 s interval rules out a second patch during the test, so the latecomer can only be
    // hurt by the one laid for the dead target. It covers its 320 units at 600 per second in about
    // 32 steps, leaving time for ticks.
    tomato(1.0, 10.0);
    EnemyBase* target = enemy_at({200, 80});
    steps(1);
    target->apply_damage(KILL);
    EnemyBase* late = walker({{200, 400}, {200, 80}}, 600.0);
    steps(60);
    EXPECT_LT(late->get_current_health(), 50.0);
}

TEST_F(AreaAttackTest, APatchFadesInHoldsAndFadesOut) {
    GroundPatch* laid = patch({500, 500}, 1.0, 0.5, 2.0);
    EXPECT_FLOAT_EQ(laid->opacity(), 0.0f);
    struct Moment {
        int steps;
        float opacity;
    };
    // Fade in over 0.15 s, hold 1.6 s, fade out over 0.25 s.
    const Moment moments[] = {{5, 0.5f}, {55, 1.0f}, {45, 1.0f}, {7, 0.5f}};
    // The counts add up to steps 5, 60, 105 and 112. Step 105 is 1.75 s, the very end of the hold;
    // step 112 is about 0.117 s into the fade out, where opacity is near 0.53.
    for (const Moment& moment : moments) {
        steps(moment.steps);
        EXPECT_NEAR(laid->opacity(), moment.opacity, 0.12f) << moment.steps;
    }
}

}  // namespace
}  // namespace vk_test
