/*
 * Checks the rules that plant attacks share through their base class: reach, choice of target,
 * order of the hooks, sleep and stun, cooldown, level rows and sound. The fixture plants a
 * RecordingAttack, which logs the hooks the base class calls on it. A test places enemies, runs
 * steps and compares the log, which take_calls empties, so that each comparison covers only what
 * came since the last one. The level and sound tests also plant blaster and area attacks.
 */
#include "game/plants/plant_attack_base.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "attack_field.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_player.hpp"
#include "game/plants/area_attack.hpp"
#include "game/plants/blaster_attack.hpp"

namespace vk_test {
namespace {

using engine::Rect;
using engine::Vec2;
using game::EnemyBase;
using game::PlantAttackBase;

constexpr double KILL = std::numeric_limits<double>::infinity();

// Writes down every hook call; with an interval it also fires by the cooldown rule.
class RecordingAttack : public PlantAttackBase {
public:
    std::vector<std::string> calls;
    // At 0 the cooldown is never asked, so fire_steps stays empty and only the hook calls are
    // logged.
    double interval = 0.0;
    std::vector<uint64_t> fire_steps;

    void _on_target_acquired(EnemyBase* target) override {
        calls.push_back("acquired " + target->name());
    }
    void _on_target_lost() override { calls.emplace_back("lost"); }
    void _on_idle(double) override { calls.emplace_back("idle"); }
    void _on_attack(EnemyBase* target, double dt, const game::EnemyList& valid) override {
        calls.push_back("attack " + target->name() + " of " + std::to_string(valid.size()));
        // _cooldown_allows is given the step's time here, so the cooldown moves on only in steps
        // that reach this hook.
        if (interval > 0.0 && _cooldown_allows(dt, interval))
            fire_steps.push_back(stage()->step_count());
    }
};

class PlantAttackBaseTest : public AttackField {
protected:
    // The base class is constructed before this member, so the cell and the plant picture that
    // plant() uses already exist.
    RecordingAttack* attack = plant(std::make_unique<RecordingAttack>());

    EnemyBase* named(const std::string& name, Vec2 at, bool flying = false) {
        EnemyBase* enemy = enemy_at(at, 50.0, 20.0, flying);
        enemy->set_name(name);
        return enemy;
    }
    std::vector<std::string> take_calls() { return std::exchange(attack->calls, {}); }
};

TEST_F(PlantAttackBaseTest, ReachGrowsTheCellRectangleByTheScaledExtents) {
    struct Case {
        Vec2 cell_at;
        Vec2 cell_size;
        double left, right, top, bottom, weather;
        Rect expected;
    };
    // Only the extents are scaled, never the cell. With 0.9 the left side grows by 160 x 0.9 =
    // 144, so x is -144 and the width 160 + 2 x 144 = 448. In the last row the extents halve to 5,
    // 20, 0 and 10, which gives a width of 80 + 5 + 20 = 105 and a height of 80 + 0 + 10 = 90.
    const Case cases[] = {
        {{0, 0}, {160, 160}, 160, 160, 120, 120, 1.0, {-160, -120, 480, 400}},
        {{0, 0}, {160, 160}, 160, 160, 120, 120, 0.9, {-144, -108, 448, 376}},
        {{300, 200}, {80, 80}, 200, 200, 150, 150, 1.0, {100, 50, 480, 380}},
        {{300, 200}, {80, 80}, 10, 40, 0, 20, 0.5, {295, 200, 105, 90}},
    };
    for (const Case& c : cases) {
        cell->set_position(c.cell_at);
        cell->set_size(c.cell_size);
        attack->range_left_px = c.left;
        attack->range_right_px = c.right;
        attack->range_top_px = c.top;
        attack->range_bottom_px = c.bottom;
        attack->weather_range_multiplier = c.weather;
        const Rect reach = attack->get_attack_rect();
        EXPECT_FLOAT_EQ(reach.left(), c.expected.left());
        EXPECT_FLOAT_EQ(reach.top(), c.expected.top());
        EXPECT_FLOAT_EQ(reach.right(), c.expected.right());
        EXPECT_FLOAT_EQ(reach.bottom(), c.expected.bottom());
    }
}

TEST_F(PlantAttackBaseTest, WithoutACellThereIsNoReachAndNoTarget) {
    auto loose = std::make_unique<RecordingAttack>();
    auto* idle = plant_picture->add_child(std::move(loose));
    idle->setup(nullptr, view());
    named("A", {80, 80});
    steps(3);
    EXPECT_EQ(idle->get_attack_rect(), Rect{});
    // Without a cell not even the idle hook is called, although an enemy stands right on the
    // plant.
    EXPECT_TRUE(idle->calls.empty());
}

TEST_F(PlantAttackBaseTest, AnEnemyMustOverlapTheReachWithArea) {
    // Default reach from (-160, -120) to (320, 280); in fog to (304, 268). Hit radius 20.
    struct Case {
        Vec2 at;
        double weather;
        bool target;
    };
    // Touching is not enough. At x = 340 the enemy's left side is at 320, exactly on the edge, and
    // at 339 it is 1 px inside. In fog the edge is at 304, so 320 - 20 = 300 is in reach and 325 -
    // 20 = 305 is not.
    const Case cases[] = {
        {{340, 80}, 1.0, false}, {{339, 80}, 1.0, true},   {{80, -140}, 1.0, false},
        {{80, -139}, 1.0, true}, {{-180, 80}, 1.0, false}, {{80, 300}, 1.0, false},
        {{320, 80}, 0.9, true},  {{325, 80}, 0.9, false},
    };
    for (const Case& c : cases) {
        EnemyBase* enemy = named("E", c.at);
        attack->weather_range_multiplier = c.weather;
        steps(1);
        EXPECT_EQ(attack->has_target(), c.target) << c.at.x << ", " << c.at.y;
        // Dying takes the enemy off the live list, and the step after it lets the attack give up
        // its target before the next case.
        enemy->apply_damage(KILL);
        steps(1);
    }
}

TEST_F(PlantAttackBaseTest, TargetIsTheAcceptedEnemyNearestTheCellFirstOnTies) {
    struct Spot {
        Vec2 at;
        bool flying;
    };
    struct Case {
        const char* what;
        std::vector<Spot> enemies;
        bool ground_only;
        int expected;  // index in registration order, -1 for none
    };
    // Distance is measured from the cell centre (80, 80). In the ties both enemies are equally far
    // away, 60 px in the first two and 100 px across the axes, and the one registered first wins.
    const Case cases[] = {
        {"nearest wins", {{{200, 80}, false}, {{100, 80}, false}}, false, 1},
        {"tie: first registered", {{{20, 80}, false}, {{140, 80}, false}}, false, 0},
        {"tie the other way round", {{{140, 80}, false}, {{20, 80}, false}}, false, 0},
        {"tie across axes", {{{80, 180}, false}, {{180, 80}, false}}, false, 0},
        {"ground only skips a nearer flyer", {{{90, 80}, true}, {{250, 80}, false}}, true, 1},
        {"ground only with a flyer alone", {{{90, 80}, true}}, true, -1},
        {"flyers count otherwise", {{{90, 80}, true}, {{250, 80}, false}}, false, 0},
    };
    for (const Case& c : cases) {
        // An enemy leaves the list by itself when it dies or arrives. Those of the last round were
        // just removed, so they are cleared by hand.
        live_enemies.clear();
        std::vector<EnemyBase*> made;
        for (size_t i = 0; i < c.enemies.size(); ++i)
            made.push_back(named("E" + std::to_string(i), c.enemies[i].at, c.enemies[i].flying));
        attack->ground_only = c.ground_only;
        steps(1);
        EnemyBase* expected = c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)];
        EXPECT_EQ(attack->current_target(), expected) << c.what;
        EXPECT_EQ(attack->has_target(), expected != nullptr) << c.what;
        for (EnemyBase* enemy : made)
            enemy->remove_later();
    }
}

TEST_F(PlantAttackBaseTest, HooksFollowTheNearestEnemyAsItChanges) {
    EnemyBase* far = named("Far", {250, 80});
    steps(1);
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"acquired Far", "attack Far of 1"}));

    EnemyBase* near = named("Near", {100, 80});
    steps(1);
    // A change of target reports the loss of the old one before the new one, and the attack on the
    // new one follows in the same step. The count covers both enemies, not just the target.
    EXPECT_EQ(take_calls(),
              (std::vector<std::string>{"lost", "acquired Near", "attack Near of 2"}));

    near->apply_damage(KILL);
    steps(1);
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"lost", "acquired Far", "attack Far of 1"}));

    far->apply_damage(KILL);
    steps(2);
    // Two steps give three calls: the first reports the loss and is already idle, the second is
    // idle again.
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"lost", "idle", "idle"}));
}

TEST_F(PlantAttackBaseTest, ACellThatGoesAwayDropsTheTarget) {
    named("A", {100, 80});
    steps(1);
    take_calls();
    auto* other = game.screen().emplace_child<engine::Element>("Elsewhere");
    // The picture carries the attack, so it moves to another parent first. Left under the cell, it
    // would go away with it and there would be no log to read.
    other->add_child(cell->take_child(plant_picture));
    cell->remove_later();  // gone at the end of this frame
    steps(2);
    // The cell still exists during the first step, so the attack goes on. In the second it is
    // gone: the target is lost, and no idle call follows.
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"attack A of 1", "lost"}));
    EXPECT_FALSE(attack->has_target());
}

TEST_F(PlantAttackBaseTest, SleepFreezesEverythingStunPausesTheAttack) {
    named("A", {100, 80});
    steps(1);
    take_calls();

    attack->is_sleeping = true;
    attack->apply_stun(5.0);
    steps(120);
    EXPECT_TRUE(take_calls().empty());
    // The 120 steps are two seconds, yet the stun has not run down, because sleep stops its timer
    // as well.
    EXPECT_DOUBLE_EQ(attack->stun_timer(), 5.0);

    attack->is_sleeping = false;
    steps(60);
    attack->apply_stun(2.0);  // shorter than the 4 s left: changes nothing
    EXPECT_NEAR(attack->stun_timer(), 4.0, 1e-9);
    // Exactly the four seconds that are left, so the attack is still held back in the last of
    // these steps.
    steps(240);
    EXPECT_TRUE(take_calls().empty());
    steps(1);
    // No new "acquired" appears: the target was kept through sleep and stun.
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"attack A of 1"}));
}

TEST_F(PlantAttackBaseTest, CooldownFiresAtOnceThenEveryIntervalOverTheSpeedMultiplier) {
    struct Case {
        double interval, speed;
        std::vector<uint64_t> fires;  // fixed steps, counted from 1
    };
    // At 60 steps a second 1.2 s are 72 steps, so the shots fall on 1, 73 and 145. Double speed
    // halves the wait to 36 steps.
    const Case cases[] = {
        {1.2, 1.0, {1, 73, 145}},
        {1.2, 2.0, {1, 37, 73, 109, 145}},
        {0.5, 1.0, {1, 31, 61, 91, 121}},
    };
    for (const Case& c : cases) {
        auto* timed = plant(std::make_unique<RecordingAttack>());
        timed->interval = c.interval;
        timed->attack_speed_multiplier = c.speed;
        EnemyBase* enemy = named("A", {100, 80});
        const uint64_t start = game.stage().step_count();
        steps(150);
        std::vector<uint64_t> relative;
        // During a step step_count() still gives the number of steps finished before it. A shot in
        // the first step therefore records start itself, and the 1 makes the count begin at 1.
        for (uint64_t step : timed->fire_steps)
            relative.push_back(step - start + 1);
        EXPECT_EQ(relative, c.fires) << c.interval << " / " << c.speed;
        timed->remove_later();
        enemy->remove_later();
        live_enemies.clear();
    }
}

TEST_F(PlantAttackBaseTest, CooldownOnlyRunsWhileThereIsATarget) {
    attack->interval = 1.0;
    EnemyBase* first = named("A", {100, 80});
    steps(31);  // fired at once; 0.5 s of cooldown left
    first->apply_damage(KILL);
    // Two seconds without a target would use up the remaining half second several times over if
    // the cooldown ran on. It does not, so B is fired at on the 30th step and not on the first.
    steps(120);
    ASSERT_EQ(attack->fire_steps.size(), 1u);
    named("B", {100, 80});
    steps(29);
    EXPECT_EQ(attack->fire_steps.size(), 1u);
    steps(1);
    EXPECT_EQ(attack->fire_steps.size(), 2u);
}

TEST_F(PlantAttackBaseTest, LevelPicksItsRowAndClampsOutsideOneToThree) {
    const PlantAttackBase::LevelTable rows{{{1.0, 1.5}, {2.0, 2.5}, {3.0, 3.5}}};
    struct Case {
        int level;
        double damage, interval;
    };
    // Levels below 1 take the first row and levels above 3 the last.
    const Case cases[] = {{-2, 1.0, 1.5}, {0, 1.0, 1.5}, {1, 1.0, 1.5},
                          {2, 2.0, 2.5},  {3, 3.0, 3.5}, {7, 3.0, 3.5}};
    for (const Case& c : cases) {
        auto blaster = std::make_unique<game::BlasterAttack>();
        // The rows have to be in place before plant(). No step is run before the checks, so damage
        // and interval are already taken from the row while the attack is being planted.
        blaster->level_stats = rows;
        auto* placed_blaster = plant(std::move(blaster), c.level);
        EXPECT_DOUBLE_EQ(placed_blaster->damage, c.damage) << c.level;
        EXPECT_DOUBLE_EQ(placed_blaster->attack_interval, c.interval) << c.level;

        auto area = std::make_unique<game::AreaAttack>();
        area->level_stats = rows;
        auto* placed_area = plant(std::move(area), c.level);
        EXPECT_DOUBLE_EQ(placed_area->damage, c.damage) << c.level;
        EXPECT_DOUBLE_EQ(placed_area->attack_interval, c.interval) << c.level;
    }
}

// The effect volume of the settings reaches the attack sounds through the effects bus.
TEST_F(PlantAttackBaseTest, EachKindSoundsItsOwnAttackQuieterOnTheEffectsBus) {
    struct Case {
        std::unique_ptr<PlantAttackBase> attack;
        const char* file;
    };
    // RecordingAttack names no sound of its own, so its row shows the one the base class uses.
    Case cases[] = {
        {std::make_unique<RecordingAttack>(), "hero_orb.wav"},
        {std::make_unique<game::BlasterAttack>(), "hero_arrow.wav"},
        {std::make_unique<game::AreaAttack>(), "onion_zap.wav"},
    };
    game.stage().mixer()->set_bus_volume_db(engine::Mixer::SFX, -20.0f);
    // Not const, because the attack is moved out of its case.
    for (Case& c : cases) {
        PlantAttackBase* placed = plant(std::move(c.attack));
        auto* sfx = placed->find_as<engine::SoundPlayer>("AttackSfx");
        ASSERT_NE(sfx, nullptr) << c.file;
        EXPECT_EQ(sfx->stream_path(), std::string("assets/sounds/") + c.file);
        // The sound player's own level stays at -8 dB whatever the bus is set to; the bus is added
        // only when the sound plays.
        EXPECT_FLOAT_EQ(sfx->volume_db(), -8.0f);
        ASSERT_TRUE(sfx->has_sound()) << c.file << " missing from the data folder";
        const size_t before = game.audio().play_count(c.file);
        placed->_play_attack_sfx();
        EXPECT_EQ(game.audio().play_count(c.file), before + 1);
        // The last record is the sound just started. Levels in decibels add up, so its gain is
        // that of -8 - 20 = -28 dB.
        EXPECT_NEAR(game.audio().gain_of(game.audio().records.back().voice),
                    engine::Mixer::gain_of_db(-8.0f - 20.0f), 1e-4)
            << c.file;
    }
}

}  // namespace
}  // namespace vk_test
