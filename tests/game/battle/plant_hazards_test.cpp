// Sleeping plants and beetle strikes on real battle maps: which levels have them, who the
// victim is, the tap that wakes, the three strikes that empty a cell, and battle time.
#include "game/battle/plant_hazards.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/timer.hpp"
#include "engine/core/handle.hpp"
#include "engine/data/value.hpp"
#include "game/battle/beetle_impact.hpp"
#include "game/battle/beetle_projectile.hpp"
#include "game/battle/levels.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/placement/placement_fixture.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/services/hand_over_store.hpp"

using game::BeetleProjectile;
using game::PlacedPlant;
using game::PlantHazards;

namespace {

// How far a shell flies in two fixed steps: the tick may come a frame early or late.
constexpr float TWO_STEPS = BeetleProjectile::FLIGHT_SPEED * 2.0f / 60.0f + 0.01f;

// Opens a level, plants without the picker, and looks up the attacks, shells and timers on its
// map. Each open brings a new map, so plants, shells and timers fetched earlier belong to the
// battle before and must be fetched again.
class PlantHazardsTest : public vk_test::PlacementFixture {
protected:
    // The level's own battle map, without enemies unless `with_enemies`.
    game::BattleMap* open_level(int level, bool with_enemies = false) {
        // The spawners are dropped in the setup callback and not after opening, because a running
        // battle may already have spawned its first enemy.
        return PlacementFixture::open(game::Levels::of(level).layout, level, {"pepper", "corn"},
                                      [with_enemies](game::BattleMap& m) {
                                          if (!with_enemies)
                                              drop_spawners(m);
                                      });
    }

    // Goes by name and skips a name the layout does not have, so one list serves the different
    // levels.
    static void drop_spawners(game::BattleMap& m) {
        for (const char* name :
             {"CaterpillarDemo", "CockroachDemo", "AntDemo", "SnailDemo", "BeetleDemo"}) {
            if (engine::Element* spawner = m.find(name))
                m.take_child(spawner);
        }
    }

    // Free plants on the first `count` cells.
    std::vector<PlacedPlant*> plant(size_t count) {
        // Follows the order of get_cells, so plants[i] stands on cell i. A map with fewer cells
        // than asked for gives a shorter list.
        std::vector<PlacedPlant*> plants;
        const auto cells = map->get_cells();
        for (size_t i = 0; i < count && i < cells.size(); ++i)
            plants.push_back(map->_place_plant_for_restore(cells[i], "pepper"));
        return plants;
    }

    // Searches the placement's attack components for the one whose parent is this plant. It throws
    // when there is none, so a missing attack ends the test with a message instead of a null
    // dereference.
    game::PlantAttackBase& attack_of(const PlacedPlant* plant) const {
        for (game::PlantAttackBase* attack : map->placement().attack_components()) {
            if (attack->parent() == plant)
                return *attack;
        }
        throw std::runtime_error("no attack on the plant");
    }

    // Reads through every pointer, so the list must not hold a plant that has already been
    // deleted.
    size_t asleep(const std::vector<PlacedPlant*>& plants) const {
        return static_cast<size_t>(std::count_if(
            plants.begin(), plants.end(), [](const PlacedPlant* p) { return p->is_sleeping(); }));
    }

    // Shells are direct children of the map. One that is marked for removal can still hang in the
    // tree for a while, and is left out.
    std::vector<BeetleProjectile*> shells() const {
        std::vector<BeetleProjectile*> found;
        for (const auto& child : map->children()) {
            auto* shell = dynamic_cast<BeetleProjectile*>(child.get());
            if (shell && !shell->is_removal_pending())
                found.push_back(shell);
        }
        return found;
    }

    // Null when the map has no such timer, which is how a test tells whether a level has the
    // hazard.
    const engine::Timer* timer(const char* name) const { return map->find_as<engine::Timer>(name); }
    double time_left(const char* name) const {
        return vk_test::found(timer(name), name).time_left();
    }
};

}  // namespace

TEST_F(PlantHazardsTest, OnlyLevelsSixAndSevenPutPlantsToSleepAndOnlyLevelFourThrowsShells) {
    for (const game::LevelDef& level : game::Levels::TABLE) {
        SCOPED_TRACE(level.number);
        // Level 7's beetles walk its map, but throw nothing.
        ASSERT_NE(open_level(level.number, true), nullptr);
        const bool sleeps = level.number == 6 || level.number == 7;
        const bool strikes = level.number == 4;
        EXPECT_EQ(timer("PlantSleepTimer") != nullptr, sleeps);
        EXPECT_EQ(timer("BeetleAttackTimer") != nullptr, strikes);

        const std::vector<PlacedPlant*> plants = plant(1);
        // A handle, because enemies are on the map here and the plant could go during the 30 s. A
        // raw pointer would not show that.
        const engine::Handle<PlacedPlant> watched(plants.front());
        // Just past the first tick at 20 s, so a sleeper has dropped off or a shell is in flight.
        game.advance(20.1);
        ASSERT_TRUE(watched);
        EXPECT_EQ(watched->is_sleeping(), sleeps);
        EXPECT_EQ(shells().size(), strikes ? 1u : 0u);
        // Long enough for the shell to land, yet the clock stops near 30 s, before the tick at 40
        // s. A struck plant therefore has exactly one hit.
        game.advance(10.0);
        // Testing the handle first makes a plant that is gone count as not struck, instead of
        // reading through an empty handle.
        EXPECT_EQ(watched && watched->get_beetle_hit_count() == 1, strikes);
        EXPECT_EQ(map->report()["beetle_hits"].size(), strikes ? 1u : 0u);
    }
}

TEST_F(PlantHazardsTest, EachSleepTickPutsOneMoreAwakePlantAndItsAttackToSleep) {
    ASSERT_NE(open_level(6), nullptr);
    const std::vector<PlacedPlant*> plants = plant(3);
    for (size_t expected = 1; expected <= 3; ++expected) {
        // Each round lasts 19.9 + 0.1 = 20 s, so the ticks fall at 20, 40 and 60 s. Checking on
        // both sides of a tick shows that it takes one plant and not more.
        game.advance(19.9);
        EXPECT_EQ(asleep(plants), expected - 1);
        game.advance(0.1);
        EXPECT_EQ(asleep(plants), expected);
    }
    // Nobody is left awake: later ticks change nothing.
    game.advance(40.0);
    EXPECT_EQ(asleep(plants), 3u);
    for (const PlacedPlant* p : plants) {
        EXPECT_EQ(p->tint(), PlacedPlant::SLEEP_TINT);
        EXPECT_TRUE(attack_of(p).is_sleeping);
    }
    // The names stand in cell order, whichever plant fell asleep first.
    EXPECT_EQ(map->report()["sleeping"], nlohmann::json({"Cell1", "Cell2", "Cell3"}));
}

TEST_F(PlantHazardsTest, TheVictimIsAnyAwakePlantAsOftenAndNeverASleepingOrEatenOne) {
    ASSERT_NE(open_level(7), nullptr);
    const std::vector<PlacedPlant*> plants = plant(5);
    // The plant-eating boss takes one without telling the battle; another sleeps already.
    plants[4]->remove_later();
    plants[0]->set_sleeping(true);
    constexpr int TICKS = 3000;
    std::map<const PlacedPlant*, int> picked;
    for (int i = 0; i < TICKS; ++i) {
        // Called directly and not through the timer, so 3000 draws take no game time. No frame
        // runs in between, which keeps the plant marked for removal in the tree as a candidate
        // that must be passed over.
        map->hazards().sleep_tick();
        for (PlacedPlant* p : {plants[1], plants[2], plants[3]}) {
            // Whoever sleeps after the tick was the victim. Waking it at once keeps the same three
            // candidates for the next draw.
            if (p->is_sleeping()) {
                ++picked[p];
                p->set_sleeping(false);
            }
        }
    }
    EXPECT_EQ(picked.size(), 3u);
    // An even draw gives 1000 picks each, and 150 either way are allowed. The standard deviation
    // of such a count is about 26, so chance alone hardly ever fails this.
    for (const auto& [p, count] : picked)
        EXPECT_NEAR(count, TICKS / 3, TICKS / 20);
    EXPECT_TRUE(plants[0]->is_sleeping());
    EXPECT_FALSE(plants[4]->is_sleeping());
}

TEST_F(PlantHazardsTest, ATapWakesThatPlantAloneWithoutOpeningThePickerWhichAnAwakeOneOpens) {
    struct Press {
        const char* how;
        engine::InputEvent down;
        engine::InputEvent up;
    };
    // Builds the three kinds of press for one point. The point is known once the plant stands, so
    // the loop below opens the level first and then picks its press by index.
    const auto presses = [](engine::Vec2 at) {
        using engine::InputEvent;
        return std::vector<Press>{
            {"left", InputEvent::mouse_button(at, InputEvent::left, true),
             InputEvent::mouse_button(at, InputEvent::left, false)},
            {"right", InputEvent::mouse_button(at, InputEvent::right, true),
             InputEvent::mouse_button(at, InputEvent::right, false)},
            {"touch", InputEvent::touch(at, 0, true), InputEvent::touch(at, 0, false)},
        };
    };
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_NE(open_level(6), nullptr);
        const std::vector<PlacedPlant*> plants = plant(2);
        // Two ticks, at 20 and 40 s, put one plant each to sleep.
        game.advance(40.0);
        ASSERT_EQ(asleep(plants), 2u);
        const Press press = presses(center_of(*plants[1]))[k];
        SCOPED_TRACE(press.how);
        int woken = 0;
        plants[1]->sleep_clicked.connect([&woken](PlacedPlant*) { ++woken; });

        // Press and release go into separate frames, so that each is handled on its own.
        game.stage().push_input(press.down);
        game.stage().frame(engine::Stage::STEP);
        game.stage().push_input(press.up);
        game.stage().frame(engine::Stage::STEP);
        // Once for the whole tap: the release must not count as a second click.
        EXPECT_EQ(woken, 1);
        EXPECT_FALSE(plants[1]->is_sleeping());
        EXPECT_EQ(plants[1]->tint(), engine::Rgba::white());
        EXPECT_FALSE(attack_of(plants[1]).is_sleeping);
        EXPECT_TRUE(plants[0]->is_sleeping());
        EXPECT_TRUE(attack_of(plants[0]).is_sleeping);
        // The tap that wakes is used up by the plant. If it also reached the cell below, the
        // picker would open or the cell would wait for a choice.
        EXPECT_FALSE(picker()->is_shown());
        EXPECT_EQ(map->placement().pending_cell(), nullptr);
        EXPECT_EQ(map->report()["sleeping"], nlohmann::json({"Cell1"}));
    }
    // Awake, the plant lets the tap through to its cell.
    click(center_of(*map->get_cells()[1]));
    game.advance(0.3);
    EXPECT_TRUE(picker()->is_shown());
    EXPECT_EQ(map->placement().pending_cell(), map->get_cells()[1]);
}

TEST_F(PlantHazardsTest, InEditModeAPressOnASleepingPlantDragsItsCellAndLeavesItAsleep) {
    ASSERT_NE(open_level(6), nullptr);
    PlacedPlant* sleeper = plant(1).front();
    // A little past the first tick at 20 s, so the only plant is asleep.
    game.advance(20.05);
    ASSERT_TRUE(sleeper->is_sleeping());
    game::PlantCell* cell = map->get_cells()[0];
    cell->set_editable(true);
    const engine::Vec2 start = cell->position();
    const engine::Vec2 from = center_of(*sleeper);
    const engine::Vec2 to = from + engine::Vec2{40.0f, 30.0f};
    using engine::InputEvent;
    // Press, move and release, one event per frame. The motion carries the new point as well as
    // the way from the old one, here (40, 30).
    for (const InputEvent& event : {InputEvent::mouse_button(from, InputEvent::left, true),
                                    InputEvent::mouse_motion(to, to - from),
                                    InputEvent::mouse_button(to, InputEvent::left, false)}) {
        game.stage().push_input(event);
        game.stage().frame(engine::Stage::STEP);
    }
    // The cell moves by exactly the pointer's way, with no jump to the point that was pressed.
    EXPECT_EQ(cell->position(), start + engine::Vec2(40.0f, 30.0f));
    EXPECT_TRUE(sleeper->is_sleeping());

    cell->set_editable(false);
    // With edit mode off, a click wakes the same plant. Its centre is worked out again because the
    // plant has moved along with its cell.
    click(center_of(*sleeper));
    EXPECT_FALSE(sleeper->is_sleeping());
}

TEST_F(PlantHazardsTest, AWokenPlantAttacksAgainAndFallsAsleepAgainAtALaterTick) {
    ASSERT_NE(open_level(6), nullptr);
    PlacedPlant* alone = plant(1).front();
    game.advance(20.05);
    ASSERT_TRUE(alone->is_sleeping());
    click(center_of(*alone));
    EXPECT_FALSE(attack_of(alone).is_sleeping);
    // The clock is now near 39.85 s, just short of the tick at 40 s, and the next 0.2 s carry it
    // over. Waking the plant gives it no extra time beyond that tick.
    game.advance(19.8);
    EXPECT_FALSE(alone->is_sleeping());
    game.advance(0.2);
    EXPECT_TRUE(alone->is_sleeping());
    EXPECT_TRUE(attack_of(alone).is_sleeping);
}

TEST_F(PlantHazardsTest, ThirdShellDestroysThePlantAndTheCellIsPlantedAgainAtTheEmptyPrice) {
    ASSERT_NE(open_level(4), nullptr);
    game::PlantCell* cell = map->get_cells()[2];
    // A handle, so that the test can see the plant's removal after the third strike.
    const engine::Handle<PlacedPlant> first(map->_place_plant_for_restore(cell, "pepper"));
    std::vector<int> counts;
    bool destroyed = false;
    first->beetle_hit_count_changed.connect([&counts](int hits) { counts.push_back(hits); });
    first->destroyed_by_beetle.connect([&destroyed](PlacedPlant*) { destroyed = true; });

    // No beetle on the map: the shell comes from the middle, straight at the plant's corner.
    game.advance(20.02);
    ASSERT_EQ(shells().size(), 1u);
    BeetleProjectile* shell = shells().front();
    EXPECT_EQ(shell->layer(), 18);
    EXPECT_EQ(shell->target(), first.get());
    const engine::Vec2 aim = first->global_position();
    const float start_gap = aim.distance_to(shell->global_position());
    // The gap is measured a moment after the throw, so the shell may already have flown up to two
    // steps.
    EXPECT_NEAR(start_gap, aim.distance_to(PlantHazards::FALLBACK_SHELL_START), TWO_STEPS);
    game.advance(0.5);
    // Half a second shortens the gap by about 260, which means some 520 per second. One step of
    // 1/60 s is then just under 9, and the tolerance of 10 covers it.
    EXPECT_NEAR(aim.distance_to(shell->global_position()), start_gap - 260.0f, 10.0f);
    const engine::Vec2 way = (aim - shell->global_position()).normalized();
    // The shell is turned along its way to the target.
    EXPECT_NEAR(shell->rotation(), way.angle(), 1e-3);

    // The clock reaches 59.52 s: the shells of 20 and 40 s have landed, and the third has not been
    // thrown.
    game.advance(39.0);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    // The nested braces build an object with the cell's name as key, because the inner pair starts
    // with a string.
    EXPECT_EQ(map->report()["beetle_hits"], nlohmann::json({{cell->name(), 2}}));
    EXPECT_FALSE(destroyed);
    // The third strike, 60 s after the start at the earliest.
    game.advance(2.0);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(destroyed);
    // The handle is empty once the plant is gone, so first must not be dereferenced from here on.
    EXPECT_FALSE(first);
    EXPECT_TRUE(plants_in(*cell).empty());
    EXPECT_EQ(map->report()["plants"].count(cell->name()), 0u);
    // The entry goes with the plant: the report keeps neither a 3 nor a 0 for the empty cell.
    EXPECT_EQ(map->report()["beetle_hits"], nlohmann::json::object());
    EXPECT_EQ(map->placement().attack_components().size(), 0u);
    EXPECT_NE(map->find("BeetleImpact"), nullptr);
    EXPECT_EQ(game.audio().play_count("plant_wreck.wav"), 1u);

    // Read just before planting, so the difference below is the price alone and not what the
    // battle earned before.
    const int coins = map->get_coins();
    ASSERT_TRUE(plant_through_picker(cell->name(), "corn"));
    EXPECT_EQ(map->get_coins(), coins - game::BattleMap::PLANT_COST);
    ASSERT_EQ(plants_in(*cell).size(), 1u);
    // Hits belong to the plant and not to its cell, so the new one starts at 0.
    EXPECT_EQ(plants_in(*cell).front()->get_beetle_hit_count(), 0);
}

TEST_F(PlantHazardsTest, AShellStartsAtTheFirstBeetleAndVanishesWhenItsTargetGoesFirst) {
    ASSERT_NE(open_level(4), nullptr);
    // Two elements bear the name Beetle. The nested one comes first and stands at 300 + 40 = 340
    // and 200 + 60 = 260, where the shell must start. The far one was added later and must be
    // ignored.
    auto* beetles = map->emplace_child<engine::Element>("Beetles");
    beetles->set_position({300.0f, 200.0f});
    beetles->emplace_child<engine::Element>("Beetle")->set_position({40.0f, 60.0f});
    map->emplace_child<engine::Element>("Beetle")->set_position({2000.0f, 900.0f});
    PlacedPlant* struck = plant(1).front();
    // With two hits taken, the shell in flight would be the third and deadly one. Hits carried
    // over to the next plant would show as well, since its count must be 0.
    struck->apply_beetle_hit();
    struck->apply_beetle_hit();

    game.advance(20.02);
    ASSERT_EQ(shells().size(), 1u);
    const engine::Handle<BeetleProjectile> shell(shells().front());
    EXPECT_LE(shell->global_position().distance_to({340.0f, 260.0f}), TWO_STEPS);
    // Replanted under the shell: the shell leaves, and the new plant is unhurt.
    PlacedPlant* replanted = map->_place_plant_for_restore(map->get_cells()[0], "corn");
    game.advance(engine::Stage::STEP * 2);
    EXPECT_FALSE(shell);
    // Longer than the flight, yet over before the tick at 40 s, so a hit found here could come
    // from the first shell alone.
    game.advance(10.0);
    EXPECT_EQ(replanted->get_beetle_hit_count(), 0);
    EXPECT_EQ(map->find("BeetleImpact"), nullptr);
}

TEST_F(PlantHazardsTest, TimersStandStillWhilePausedAndRunHalfAgainAsFastAtSpeed) {
    for (const auto& [level, name] : {std::pair{6, "PlantSleepTimer"}, {4, "BeetleAttackTimer"}}) {
        SCOPED_TRACE(name);
        ASSERT_NE(open_level(level), nullptr);
        const std::vector<PlacedPlant*> plants = plant(1);
        game.advance(5.0);
        game.stage().set_paused(true);
        game.advance(60.0);
        // 5 s of the 20 s period are used up and the 60 s of the pause do not count, which leaves
        // 15 s.
        EXPECT_NEAR(time_left(name), 15.0, 0.02);
        EXPECT_EQ(asleep(plants), 0u);
        EXPECT_TRUE(shells().empty());
        game.stage().set_paused(false);
        game.stage().set_time_scale(1.5);
        // At 1.5 times speed the remaining 15 s take 10 s. After 9.9 s the timer has run 14.85 s,
        // and 0.2 s more bring it to 15.15 s, past the tick.
        game.advance(9.9);
        // Each of the two levels has one of the hazards, so the sum serves both: it counts the
        // sleeper on level 6 and the shell on level 4.
        EXPECT_EQ(asleep(plants) + shells().size(), 0u);
        game.advance(0.2);
        EXPECT_EQ(asleep(plants) + shells().size(), 1u);
        // The time scale is set on the stage and not on the map, so it is put back before the next
        // level opens.
        game.stage().set_time_scale(1.0);
    }
}

TEST_F(PlantHazardsTest, ARestoredBattleStartsWithEveryPlantAwakeAndUnhit) {
    ASSERT_NE(open_level(6), nullptr);
    std::vector<PlacedPlant*> plants = plant(2);
    game.advance(20.0);
    // Struck by hand, because level 6 throws no shells. The save is then taken with one plant
    // asleep and one plant hit.
    plants[0]->apply_beetle_hit();
    ASSERT_EQ(asleep(plants), 1u);
    const engine::Value::Map snapshot = map->get_save_snapshot();

    // The save waits in the hand-over store, and the next battle to open restores itself from it.
    game.services().hand_over.put(game::HandOverStore::RESTORE_SAVE, engine::Value(snapshot));
    ASSERT_NE(open_level(6), nullptr);
    // The old pointers belong to the battle left behind. The restored plants are collected cell by
    // cell, and cells without a plant are skipped.
    plants.clear();
    for (game::PlantCell* cell : map->get_cells()) {
        if (PlacedPlant* p = map->placement().plant_on(cell))
            plants.push_back(p);
    }
    ASSERT_EQ(plants.size(), 2u);
    EXPECT_EQ(asleep(plants), 0u);
    EXPECT_EQ(plants[0]->get_beetle_hit_count(), 0);
    EXPECT_FALSE(attack_of(plants[0]).is_sleeping);
    EXPECT_FALSE(attack_of(plants[1]).is_sleeping);
    // The restored battle runs a full 20 s before its first sleep tick.
    game.advance(19.9);
    EXPECT_EQ(asleep(plants), 0u);
    game.advance(0.1);
    EXPECT_EQ(asleep(plants), 1u);
}
