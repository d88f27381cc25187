/*
 * Drives a hero's attack in fixed 1/60 s steps and checks whom it hits, when, for how much, and
 * what it shows and plays. Each test puts a hero at FEET and enemies at offsets from it; a step
 * lets the attack pick from live_enemies, and the fixture logs each shot in attack_times. Slashes
 * and projectiles are looked up as children of the attack itself.
 */
#include "game/heroes/hero_attack.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "game/heroes/hero_projectile.hpp"
#include "game/heroes/slash_fx.hpp"
#include "hero_field.hpp"

using engine::Vec2;
using game::HeroAttack;
using game::HeroProjectile;
using game::SlashFX;
using vk_test::HeroField;

namespace {

// Skips children already waiting for removal, so an effect counts as gone once it has asked to
// leave. The pointers are borrowed from the parent, so list again after steps that may end an
// effect.
template <class T>
std::vector<T*> children_of(const engine::Element& parent) {
    std::vector<T*> found;
    for (const auto& child : parent.children())
        if (auto* typed = dynamic_cast<T*>(child.get()); typed && !typed->is_removal_pending())
            found.push_back(typed);
    return found;
}

}  // namespace

TEST_F(HeroField, ReachIsACircleAroundTheFeetOfTheHerosOwnRadius) {
    struct Case {
        const char* hero;
        Vec2 offset;  // of the enemy's hit-rectangle centre from the feet
        bool attacked;
    };
    // Each component is about 317.5, which puts the point 449 from the feet although the two add
    // up to 635.
    const float diagonal = 449.0f / std::sqrt(2.0f);
    // The points bracket the radius: broccoli hits at 349 and not at 351, carrot at 449 and not at
    // 451. With its hit radius of 10 an enemy at 351 would still overlap the circle, so its centre
    // is what counts.
    for (const Case c :
         {Case{"broccoli", {351.0f, 0.0f}, false}, Case{"broccoli", {0.0f, -349.0f}, true},
          Case{"carrot", {-449.0f, 0.0f}, true}, Case{"carrot", {diagonal, diagonal}, true},
          Case{"carrot", {0.0f, 451.0f}, false}, Case{"cabbage", {449.0f, 0.0f}, true}}) {
        SCOPED_TRACE(std::string(c.hero) + " at " + std::to_string(c.offset.x) + ", " +
                     std::to_string(c.offset.y));
        HeroAttack* attack = hero(c.hero);
        game::EnemyBase* enemy = enemy_at(FEET + c.offset);
        attack_times.clear();
        steps(1);
        EXPECT_EQ(attack_times.size(), c.attacked ? 1u : 0u);
        EXPECT_EQ(attack->current_target(), c.attacked ? enemy : nullptr);
        attack->remove_later();
        enemy->remove_later();
        // The fixture drops an enemy from this list only on its died signal, so one that is merely
        // removed is taken off by hand.
        live_enemies.clear();
        steps(1);
    }
}

TEST_F(HeroField, AttacksAtOnceThenEveryTwoSecondsAndAtOnceAfterAnIdleSpell) {
    hero("carrot");
    steps(30);  // nothing in reach: no attack, the cooldown stays run down
    EXPECT_TRUE(attack_times.empty());

    game::EnemyBase* first = enemy_at(FEET + Vec2{200.0f, 0.0f});
    // Runs from 0.5 s to 7.0 s, so shots fall at 0.5, 2.5, 4.5 and 6.5; a fifth would be due at
    // 8.5.
    seconds(6.5);
    ASSERT_EQ(attack_times.size(), 4u);
    for (size_t i = 0; i < attack_times.size(); ++i)
        EXPECT_NEAR(attack_times[i], 0.5 + 2.0 * static_cast<double>(i), 1e-9) << i;

    // Out of reach for longer than the interval, then a new enemy comes: attacked at once.
    first->remove_later();
    live_enemies.clear();
    // The last attack came at 6.5 s and the clock now goes on to 10 s, so the cooldown ends with
    // nobody in reach.
    seconds(3.0);
    attack_times.clear();
    const double arrival = now;
    enemy_at(FEET + Vec2{0.0f, 100.0f});
    steps(1);
    ASSERT_EQ(attack_times.size(), 1u);
    EXPECT_DOUBLE_EQ(attack_times[0], arrival);
}

TEST_F(HeroField, TheNearestActiveEnemyIsTheTargetAndTheEarlierOneOnATie) {
    HeroAttack* attack = hero("broccoli");
    game::EnemyBase* dying = enemy_at(FEET + Vec2{10.0f, 0.0f}, 1.0);
    // This enemy and the next both stand 120 px from the feet; the one made first wins, and its
    // 998 left shows a base damage of 2.
    game::EnemyBase* tied_first = enemy_at(FEET + Vec2{0.0f, 120.0f});
    enemy_at(FEET + Vec2{-120.0f, 0.0f});
    enemy_at(FEET + Vec2{300.0f, 0.0f});
    dying->apply_damage(5.0);  // dies, and stays on the map while it fades
    steps(1);
    EXPECT_EQ(attack->current_target(), tied_first);
    EXPECT_DOUBLE_EQ(tied_first->get_current_health(), 998.0);
}

TEST_F(HeroField, AMeleeStrikeHurtsAtOnceAndSlashesTowardTheTarget) {
    HeroAttack* attack = hero("broccoli");
    attack->bonus_damage = 1.5;
    game::EnemyBase* enemy = enemy_at(FEET + Vec2{0.0f, -300.0f});
    steps(1);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 1000.0 - 3.5);
    EXPECT_EQ(game.audio().play_count("hero_slash.wav"), 1u);

    const auto slashes = children_of<SlashFX>(*attack);
    ASSERT_EQ(slashes.size(), 1u);
    EXPECT_EQ(slashes[0]->global_position(), FEET + Vec2(0.0f, -HeroAttack::BODY_CENTER_HEIGHT));
    // From the feet to the target: straight up.
    EXPECT_NEAR(slashes[0]->direction().x, 0.0f, 1e-6f);
    EXPECT_NEAR(slashes[0]->direction().y, -1.0f, 1e-6f);
    seconds(0.1);
    EXPECT_GT(slashes[0]->scale().x, 1.0f);
    EXPECT_LT(slashes[0]->opacity(), 1.0f);
    seconds(0.15);
    EXPECT_TRUE(children_of<SlashFX>(*attack).empty());
}

TEST_F(HeroField, AShotFollowsItsTargetAndCarriesTheDamageOfItsLaunch) {
    HeroAttack* attack = hero("carrot");
    game::EnemyBase* enemy = enemy_at(FEET + Vec2{400.0f, -100.0f});
    // The path starts where the enemy stands, so the shot leaves at a distance of about 412,
    // inside carrot's reach.
    enemy->waypoints = {enemy->position(), enemy->position() + Vec2{0.0f, 400.0f}};
    enemy->move_speed = 60.0;
    steps(1);
    const auto shots = children_of<HeroProjectile>(*attack);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0]->is_arrow());
    EXPECT_EQ(game.audio().play_count("hero_arrow.wav"), 1u);
    attack->bonus_damage = 5.0;  // too late for the arrow in flight
    steps(1);
    // An arrow faces its aim point.
    const Vec2 to_aim = enemy->get_hit_rect().center() - shots[0]->global_position();
    EXPECT_NEAR(shots[0]->rotation(), to_aim.angle(), 0.05f);
    // The next shot is due two seconds after the first, so only one arrow can have landed by now.
    seconds(1.0);
    EXPECT_DOUBLE_EQ(enemy->get_current_health(), 998.0);
    EXPECT_TRUE(children_of<HeroProjectile>(*attack).empty());
}

TEST_F(HeroField, AShotWhoseTargetIsGoneLeavesWithoutEffect) {
    HeroAttack* attack = hero("cabbage");
    game::EnemyBase* target = enemy_at(FEET + Vec2{420.0f, 0.0f});
    // Ten pixels beyond the target and in reach too, so a shot that flew on or chose anew would
    // hurt it.
    game::EnemyBase* bystander = enemy_at(FEET + Vec2{430.0f, 0.0f});
    steps(1);
    EXPECT_EQ(game.audio().play_count("hero_orb.wav"), 1u);
    ASSERT_EQ(children_of<HeroProjectile>(*attack).size(), 1u);
    target->remove_later();
    steps(2);
    EXPECT_TRUE(children_of<HeroProjectile>(*attack).empty());
    EXPECT_DOUBLE_EQ(bystander->get_current_health(), 1000.0);
}

TEST_F(HeroField, HeroSoundsGoThroughTheEffectsBus) {
    game.stage().mixer()->set_bus_volume_db(engine::Mixer::SFX, engine::Mixer::SILENCE_DB);
    hero("broccoli");
    enemy_at(FEET + Vec2{50.0f, 0.0f});
    steps(1);
    ASSERT_EQ(game.audio().play_count("hero_slash.wav"), 1u);
    ASSERT_FALSE(game.audio().records.empty());
    EXPECT_EQ(game.audio().records.back().gain, 0.0f);
}
