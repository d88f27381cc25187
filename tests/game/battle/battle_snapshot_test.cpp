// Saving a running battle as a snapshot and continuing it: what comes back, what falls back
// to its default, what is skipped with a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/data/value.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/services/hand_over_store.hpp"
#include "game/services/save_game.hpp"
#include "game/services/saved_battle.hpp"
#include "headless/enemy_crowd.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using engine::Value;
using engine::Vec2;
using game::BattleMap;
using game::EnemyBase;
using game::SavedBattle;
using game::SaveGame;

namespace {

// Builds a route in the form a snapshot keeps under "waypoints": a list of points in walking
// order, which matters because "target_index" counts into it.
Value points(const std::vector<Vec2>& route) {
    Value::List list;
    for (const Vec2 p : route)
        list.emplace_back(p);
    return list;
}

std::string text_of(const BattleMap& map, const char* label) {
    return vk_test::found_at<engine::Label>(map, label).text();
}

const game::WaveManager& waves_of(const BattleMap& map) {
    return vk_test::found_at<game::WaveManager>(map, "WaveManager");
}

// Keeps the texts in the order they were logged, so comparing the whole vector also catches a
// warning too many or one out of turn. Lines of other levels, such as the info line that sums up a
// restore, are left out.
std::vector<std::string> restore_warnings(const vk_test::LogCapture& log) {
    std::vector<std::string> warnings;
    for (const auto& line : log.lines()) {
        if (line.level == spdlog::level::warn && line.text.starts_with("[BattleMap] restore"))
            warnings.push_back(line.text);
    }
    return warnings;
}

// The report of a battle without its counts since the battle began, which start anew.
nlohmann::json lasting_report(const BattleMap& map) {
    nlohmann::json report = map.report();
    report.erase("kills");
    report.erase("arrivals");
    return report;
}

// Adds the continue path to the battle fixture: the snapshot travels through the hand-over store,
// and the battle picks it up while it is being opened. Tests can therefore check restored values
// straight after continue_with returns, before a frame has run.
class BattleSnapshotTest : public vk_test::BattleFixture {
protected:
    // A battle started the way the start screen's continue starts one.
    BattleMap* continue_with(const Value::Map& snapshot,
                             std::string_view layout = "scenes/battle_map", int level = 1,
                             const Tweak& before_set_up = {}) {
        // The snapshot has to be in the store before open, because the battle is restored by the
        // time open returns.
        game.services().hand_over.put(game::HandOverStore::RESTORE_SAVE, Value(snapshot));
        return open(layout, level, before_set_up);
    }
};

}  // namespace

TEST_F(BattleSnapshotTest, AContinuedBattleHoldsTheSavedWaveWalletCastleAndEnemiesOnly) {
    // The caterpillar below stands exactly on the second point, index 1, and its target index 2
    // sends it on to (1900, 450). Its x must therefore grow from 1520 once frames run, which the
    // last check of this test relies on.
    const std::vector<Vec2> route{{1200, 500}, {1520, 500}, {1900, 450}, {2300, 600}};
    const Value::Map snapshot{
        {"selected_level", 1},
        {"current_wave", 3},
        {"wave_time_left", 42.5},
        {"coins", 12},
        {"diamonds", 2},
        {"castle_hp", 9},
        {"placed_plants", Value::List{}},
        {"enemies", Value::List{Value::Map{{"scene", "scenes/green_caterpillar"},
                                           {"parent", "CaterpillarDemo"},
                                           {"waypoints", points(route)},
                                           {"position", Vec2{1520, 500}},
                                           {"target_index", 2},
                                           {"health", 6.0},
                                           {"slow_multiplier", 0.5},
                                           {"slow_timer", 3.0}},
                                Value::Map{{"scene", "scenes/fly"},
                                           {"parent", "CaterpillarDemo"},
                                           {"waypoints", points(route)},
                                           {"position", Vec2{1610, 400}},
                                           {"target_index", 2},
                                           {"health", 4.0}}}},
    };
    // The capture has to exist before the battle opens, since the restore logs its summary during
    // the opening.
    vk_test::LogCapture log;
    // No hero to fight the two on their way.
    BattleMap* map = continue_with(snapshot, "scenes/battle_map", 1,
                                   [](BattleMap& m) { drop_child(m, "HeroLayer"); });
    ASSERT_NE(map, nullptr);

    EXPECT_EQ(waves_of(*map).get_current_wave(), 3);
    EXPECT_DOUBLE_EQ(waves_of(*map).get_time_left(), 42.5);
    EXPECT_EQ(text_of(*map, "WaveLabel"), "3/15");
    EXPECT_EQ(text_of(*map, "CoinLabel"), "12");
    EXPECT_EQ(text_of(*map, "DiamondLabel"), "2");
    EXPECT_EQ(text_of(*map, "HpLabel"), "9");
    EXPECT_TRUE(
        log.contains(spdlog::level::info,
                     "[BattleMap] 已恢复存档: 波次 3, 金币 12, 血量 9, 已放植物 0 棵, 敌人 2 只"));

    // The enemies come back in the order of the saved list, so index 0 is the caterpillar and
    // index 1 the fly. The size is asserted first because both are then reached by index.
    const auto enemies = map->get_enemies();
    ASSERT_EQ(enemies.size(), 2u);
    const EnemyBase& caterpillar = *enemies[0];
    EXPECT_EQ(caterpillar.kind_name(), "GreenCaterpillar");
    EXPECT_EQ(caterpillar.parent()->name(), "CaterpillarDemo");
    EXPECT_EQ(caterpillar.position(), (Vec2{1520, 500}));
    EXPECT_EQ(caterpillar.get_target_index(), 2);
    EXPECT_DOUBLE_EQ(caterpillar.get_current_health(), 6.0);
    EXPECT_DOUBLE_EQ(caterpillar.get_slow_multiplier(), 0.5);
    EXPECT_DOUBLE_EQ(caterpillar.get_slow_timer(), 3.0);
    const EnemyBase& fly = *enemies[1];
    EXPECT_EQ(fly.kind_name(), "Fly");
    EXPECT_EQ(fly.position(), (Vec2{1610, 400}));
    EXPECT_DOUBLE_EQ(fly.get_current_health(), 4.0);
    // The fly's entry has no slow fields, so it walks at the neutral multiplier 1.0, while the
    // caterpillar keeps its saved 0.5.
    EXPECT_DOUBLE_EQ(fly.get_slow_multiplier(), 1.0);

    // The resumed wave spawns no batch: the two walk on alone.
    game.advance(4.0);
    // Four seconds leave 42.5 - 4 = 38.5 s on the wave's clock, so no new wave can be the source
    // of further enemies. A third enemy here would mean that the resumed wave had started its own
    // batch again.
    EXPECT_EQ(map->get_enemies().size(), 2u);
    EXPECT_EQ(waves_of(*map).get_current_wave(), 3);
    EXPECT_GT(caterpillar.position().x, 1520.0f);
}

TEST_F(BattleSnapshotTest, WalletAndCastleTakeTheSavedValuesWithinTheirLimitsAndEmitNothing) {
    // The maximum is the one the hero set-up made, never the saved one.
    struct Case {
        // One row: what is saved, under which hero, and what the battle must hold afterwards. The
        // label is spelled out separately because a shield changes its form: health 7 with shield
        // 3 reads "7(+3)", while a shield of 0 leaves the bare health.
        const char* what;
        const char* hero;
        Value::Map saved;
        int coins, diamonds, hp, shield, maximum;
        const char* hp_label;
    };
    // Castle health is held between 0 and the hero's maximum: a saved 15 becomes 10 for the carrot
    // and 12 for the broccoli, and -3 becomes 0. Wallet values must be whole, so "many" and 2.5
    // fall back to the starting 10 coins and 0 diamonds, whereas 40.0 counts as 40. A negative
    // amount, such as -5 diamonds, ends at 0.
    const std::vector<Case> cases = {
        {"nothing saved", "carrot", {}, 10, 0, 10, 0, 10, "10"},
        {"above the carrot's maximum", "carrot", {{"castle_hp", 15}}, 10, 0, 10, 0, 10, "10"},
        {"above the broccoli's maximum", "broccoli", {{"castle_hp", 15}}, 10, 0, 12, 0, 12, "12"},
        {"below zero", "carrot", {{"castle_hp", -3}, {"castle_shield", -2}}, 10, 0, 0, 0, 10, "0"},
        {"with a shield",
         "carrot",
         {{"castle_hp", 7}, {"castle_shield", 3}},
         10,
         0,
         7,
         3,
         10,
         "7(+3)"},
        {"saved maximum not read back",
         "carrot",
         {{"castle_hp", 25}, {"max_castle_hp", 7}},
         10,
         0,
         10,
         0,
         10,
         "10"},
        {"not whole numbers",
         "carrot",
         {{"coins", "many"}, {"diamonds", 2.5}},
         10,
         0,
         10,
         0,
         10,
         "10"},
        {"whole reals, a negative wallet",
         "carrot",
         {{"coins", 40.0}, {"diamonds", -5}},
         40,
         0,
         10,
         0,
         10,
         "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hero comes from the run state, since the rows save none; it decides the maximum that
        // the saved health is cut to.
        game.services().run_state.selected_character = c.hero;
        int events = 0;
        // The counters are connected before set-up, so a signal sent while the saved values are
        // put in place would be counted. Connecting after open would miss it and the check for 0
        // events would prove nothing.
        BattleMap* map = continue_with(c.saved, "scenes/battle_map", 1, [&events](BattleMap& m) {
            m.coins_changed.connect([&events](int) { ++events; });
            m.diamonds_changed.connect([&events](int) { ++events; });
            m.castle_hp_changed.connect([&events](int) { ++events; });
        });
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->get_coins(), c.coins);
        EXPECT_EQ(map->get_diamonds(), c.diamonds);
        EXPECT_EQ(map->get_castle_hp(), c.hp);
        EXPECT_EQ(map->get_castle_shield(), c.shield);
        EXPECT_EQ(map->get_max_castle_hp(), c.maximum);
        EXPECT_EQ(text_of(*map, "HpLabel"), c.hp_label);
        EXPECT_EQ(text_of(*map, "CoinLabel"), std::to_string(c.coins));
        EXPECT_EQ(events, 0);
    }
}

TEST_F(BattleSnapshotTest, BadEntriesAreSkippedWithAWarningAndTheRestIsRestored) {
    // The saved plant entries carry no level, so the 3 expected on the restored corn can come only
    // from here.
    game.services().run_state.owned_plants = {{"corn", 3}};
    // Each list mixes broken entries with usable ones, and the usable plant comes last, so a
    // restore that stopped at the first bad entry would lose it. Of the enemies, the ant, the
    // cockroach and the caterpillar can be restored; the caterpillar names no parent at all.
    const Value::Map snapshot{
        {"placed_plants",
         Value::List{Value::Map{{"cell", "Cell99"}, {"plant_id", "pepper"}},
                     Value::Map{{"cell", "Cell2"}, {"plant_id", "banana"}}, Value(7),
                     Value::Map{{"cell", ""}, {"plant_id", "corn"}}, Value::Map{{"cell", "Cell4"}},
                     Value::Map{{"cell", "Cell3"}, {"plant_id", "corn"}}}},
        {"enemies",
         Value::List{Value::Map{{"parent", "CaterpillarDemo"}},
                     Value::Map{{"scene", "scenes/no_such_enemy"}},
                     Value::Map{{"scene", "scenes/plant_cell"}},
                     Value::Map{{"scene", "scenes/ant"},
                                {"parent", "NoSuchSpawner"},
                                {"position", Vec2{300, 400}}},
                     Value::Map{{"scene", "scenes/cockroach"}, {"parent", "CockroachDemo"}},
                     Value::Map{{"scene", "scenes/green_caterpillar"}}, Value("not an enemy")}},
    };
    vk_test::LogCapture log;
    BattleMap* map = continue_with(snapshot);
    ASSERT_NE(map, nullptr);

    // Not every bad entry earns a warning. An entry that is no map, an empty cell name and a
    // missing plant id are passed over silently, as is the text among the enemies. The ant's
    // unknown parent does warn, yet the ant is kept and hung under the map.
    EXPECT_EQ(restore_warnings(log),
              (std::vector<std::string>{
                  "[BattleMap] restore: 找不到 cell 'Cell99',跳过。",
                  "[BattleMap] restore: 未知植物 'banana',跳过。",
                  "[BattleMap] restore: 敌人快照缺 scene 字段,跳过。",
                  "[BattleMap] restore: 无法加载敌人场景 'scenes/no_such_enemy',跳过。",
                  "[BattleMap] restore: 'scenes/plant_cell' 实例不是 EnemyBase,跳过。",
                  "[BattleMap] restore: 找不到挂载节点 'NoSuchSpawner',改挂 BattleMap。",
              }));
    // The summary counts the entries in the saved lists, not what was restored: 6 and 7 here,
    // although one plant and three enemies come back.
    EXPECT_TRUE(log.contains(spdlog::level::info, "已放植物 6 棵, 敌人 7 只"));

    // The corn takes the level the run state holds now.
    EXPECT_EQ(map->placement().plants_by_cell(),
              (std::map<std::string, std::string>{{"Cell3", "corn"}}));
    const auto attacks = map->placement().attack_components();
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks.front()->level, 3);

    // Pairs of kind and parent show both which enemies survived and where they hang. The
    // caterpillar without a saved parent lands under CaterpillarDemo, and no warning is logged for
    // it.
    std::vector<std::pair<std::string, std::string>> kinds_and_parents;
    for (const auto& enemy : map->get_enemies())
        kinds_and_parents.emplace_back(enemy->kind_name(), enemy->parent()->name());
    EXPECT_EQ(kinds_and_parents, (std::vector<std::pair<std::string, std::string>>{
                                     {"Ant", "BattleMap"},
                                     {"Cockroach", "CockroachDemo"},
                                     {"GreenCaterpillar", "CaterpillarDemo"}}));
    // Read in the map's own coordinates, since it hangs under the map.
    EXPECT_EQ(map->get_enemies().front()->global_position(), (Vec2{300, 400}));
}

TEST_F(BattleSnapshotTest, TheSnapshotHoldsTheRunStateStandingPlantsInCellOrderAndActiveEnemies) {
    auto& run = game.services().run_state;
    // Set before the battle opens, as the snapshot has to carry these run choices along with the
    // state of the map.
    run.selected_difficulty = 2;
    run.selected_character = "carrot";
    run.selected_loadout = {"pepper", "", "corn", ""};
    BattleMap* map = open("scenes/battle_map_2", 2);
    ASSERT_NE(map, nullptr);
    game.advance(3.0);
    auto enemies = map->get_enemies();
    ASSERT_EQ(enemies.size(), 2u);
    // Far more damage than the enemy has health, so it is no longer active when the snapshot is
    // taken. That leaves one of the two enemies to be saved.
    enemies.back()->apply_damage(1e9);
    EnemyBase& walker = *enemies.front();
    // No frame runs between this call and the snapshot, so the timer is expected back at its full
    // 2.5 s.
    walker.apply_vulnerability(1.2, 2.5);
    auto cell = [map](const char* name) { return map->_cells_by_name(name); };
    // Planted in the order Cell3, Cell1 on purpose: the snapshot must list Cell1 first, which
    // shows that it follows the cells and not the order of planting.
    map->_place_plant_for_restore(cell("Cell3"), "corn");
    map->_place_plant_for_restore(cell("Cell1"), "pepper");
    // Gone without a word to the battle, as the dinosaur eats: a dead entry.
    game::PlacedPlant* eaten = map->_place_plant_for_restore(cell("Cell2"), "onion");
    eaten->parent()->take_child(eaten);

    const Value::Map snapshot = map->get_save_snapshot();
    EXPECT_TRUE(SaveGame::is_valid(snapshot));
    const auto& wave_manager = waves_of(*map);
    const Value::Map expected_head{
        {"selected_level", 2},
        {"selected_difficulty", 2},
        {"selected_character", "carrot"},
        {"selected_loadout", Value::List{"pepper", "", "corn", ""}},
        {"current_wave", 1},
        {"wave_time_left", wave_manager.get_time_left()},
        {"coins", map->get_coins()},  // the kill may have dropped some
        {"diamonds", map->get_diamonds()},
        {"castle_hp", 10},
        {"castle_shield", 0},
        {"max_castle_hp", 10},
        {"placed_plants", Value::List{Value::Map{{"cell", "Cell1"}, {"plant_id", "pepper"}},
                                      Value::Map{{"cell", "Cell3"}, {"plant_id", "corn"}}}},
    };
    // Compares just the keys listed above; the enemies are checked on their own below, because
    // their values depend on how far the walker has come.
    for (const auto& [key, value] : expected_head)
        EXPECT_EQ(snapshot.at(key), value) << key;
    EXPECT_EQ(map->placement().plants_by_cell().count("Cell2"), 0u);

    const Value::List& saved_enemies = snapshot.at("enemies").as_list();
    ASSERT_EQ(saved_enemies.size(), 1u);
    Value::List route;
    for (const Vec2 p : walker.waypoints)
        route.emplace_back(p);
    // The whole map is compared, so a field too many or too few fails as well. The slow fields are
    // written even at their neutral values 1.0 and 0.0, though this enemy was never slowed.
    EXPECT_EQ(saved_enemies.front(), Value(Value::Map{{"scene", "scenes/green_caterpillar"},
                                                      {"parent", "CaterpillarDemo"},
                                                      {"waypoints", route},
                                                      {"position", walker.position()},
                                                      {"target_index", walker.get_target_index()},
                                                      {"health", walker.get_current_health()},
                                                      {"slow_multiplier", 1.0},
                                                      {"slow_timer", 0.0},
                                                      {"vulnerability_multiplier", 1.2},
                                                      {"vulnerability_timer", 2.5}}));
}

TEST_F(BattleSnapshotTest, ACrowdedBattleSavedToItsFileComesBackAsItWas) {
    vk_test::TempDir user;
    auto& services = game.services();
    // Points the save file into the temporary folder, so the test neither reads nor overwrites a
    // real save.
    services.user_dir = user.path();
    // A fixed seed keeps the random part of the battle the same from run to run.
    services.random.reseed(7);
    services.run_state.selected_character = "broccoli";
    services.run_state.selected_loadout = {"pepper", "corn", "onion", "tomato"};
    BattleMap* map = open("scenes/battle_map_7", 7);
    ASSERT_NE(map, nullptr);
    for (const char* name : {"Cell1", "Cell3", "Cell5", "Cell6"})
        map->_place_plant_for_restore(map->_cells_by_name(name), "pepper");
    map->_place_plant_for_restore(map->_cells_by_name("Cell2"), "corn");
    ASSERT_EQ(EnemyCrowd::add_every_kind(game.layouts(), *map, 50), 50u);
    game.advance(0.5);  // mid-route, plants firing, timers running
    // Snapshot and report are taken with no frame between them, so both describe the same instant
    // and can be held against the restored battle.
    const Value::Map saved = map->get_save_snapshot();
    const nlohmann::json report = lasting_report(*map);
    ASSERT_TRUE(services.save_game().save(saved));

    const auto loaded = SavedBattle::load(services.save_game());
    ASSERT_TRUE(loaded);
    // Besides returning the layout, this puts the saved choices into the run state, so it must
    // come before open, which reads the selected level from there.
    const std::string layout = SavedBattle::hand_over(services, *loaded);
    EXPECT_EQ(layout, "scenes/battle_map_7");
    BattleMap* restored = open(layout, services.run_state.selected_level);
    ASSERT_NE(restored, nullptr);

    // Compared before the restored battle runs a frame; one step would already move enemies and
    // timers away from the saved instant.
    EXPECT_EQ(lasting_report(*restored), report);
    // Taken again at once, the continued battle gives back what was saved, enemy by enemy:
    // kind, parent, route, position, target, health and timed statuses.
    const Value::Map again = restored->get_save_snapshot();
    EXPECT_EQ(again, saved);
    const Value::List& enemies = again.at("enemies").as_list();
    // Some of the 50 may fall during the half second of fire, so the bound leaves room for that
    // while still demanding a crowd.
    EXPECT_GE(enemies.size(), 45u);
    std::set<std::string> scenes;
    for (const Value& entry : enemies)
        scenes.insert(entry.as_map().at("scene").as_text());
    // Counting distinct scenes makes sure that every kind took part in the round trip, so a kind
    // that cannot be saved or restored does not go unnoticed.
    EXPECT_EQ(scenes.size(), EnemyCrowd::EVERY_KIND_COUNT);
}

TEST_F(BattleSnapshotTest, DamagedSaveFilesAreRefusedOrContinueOnDefaultsWithoutHarm) {
    vk_test::TempDir user;
    auto& services = game.services();
    services.user_dir = user.path();
    const SaveGame saves = services.save_game();
    auto write_file = [&saves](const std::string& text) {
        // Truncating removes the previous case's text. The stream is a temporary that closes at
        // the end of the statement, so the file is complete before it is loaded.
        std::ofstream(saves.save_path(), std::ios::binary | std::ios::trunc) << text;
    };
    const std::string head = "[meta]\nversion = 1\n[snapshot]\n";
    // The hero, level and loadout that a save needs to be continued. The difficulty is left out,
    // and the last two cases continue without it.
    const std::string run_state =
        "selected_character = \"cabbage\"\nselected_level = 2\n"
        "selected_loadout = [\"pepper\", \"\", \"\", \"\"]\n";

    struct Case {
        const char* what;
        std::string file;
        bool continues;
    };
    // A save is refused when its version is missing or not 1, when its text breaks off inside a
    // value, or when the hero or loadout is missing or of the wrong kind. Damage further in, such
    // as text where a list belongs or nan in a waypoint, does not stop it from continuing.
    const std::vector<Case> cases = {
        {"another version", "[meta]\nversion = 2\n[snapshot]\n" + run_state, false},
        {"no version", "[snapshot]\n" + run_state, false},
        {"cut inside a line", head + "selected_character = \"cab", false},
        {"cut before the loadout", head + "selected_character = \"cabbage\"\nselected_level = 2\n",
         false},
        {"a hero that is no text",
         head + "selected_character = 5\nselected_level = 2\n"
                "selected_loadout = [\"pepper\"]\n",
         false},
        {"a loadout that is no list",
         head + "selected_character = \"cabbage\"\nselected_level = 2\nselected_loadout = "
                "\"pepper\"\n",
         false},
        {"lists of the wrong kind",
         head + run_state + "placed_plants = \"Cell1\"\nenemies = 5\ncurrent_wave = \"three\"\n",
         true},
        {"entries of the wrong kind",
         head + run_state +
             "placed_plants = [{\"cell\": 3, \"plant_id\": [1]}]\n"
             "enemies = [{\"scene\": \"scenes/ant\", \"parent\": 4, \"position\": \"here\", "
             "\"waypoints\": [1, (10.0, 20.0), \"x\", (nan, 5.0)], \"health\": \"full\", "
             "\"target_index\": 2.5, \"slow_multiplier\": inf, \"slow_timer\": nan}]\n"
             "wave_time_left = -5.0\ncoins = 99999999999\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(c.file);
        const auto loaded = SavedBattle::load(saves);
        ASSERT_EQ(loaded.has_value(), c.continues);
        if (!loaded)
            continue;
        BattleMap* map = open(SavedBattle::hand_over(services, *loaded), 2);
        ASSERT_NE(map, nullptr);
        // Neither damaged plant list yields a plant: one is a text instead of a list, the other
        // holds an entry whose cell is a number and whose plant id is a list.
        EXPECT_TRUE(map->placement().plants_by_cell().empty());
        game.advance(1.0);
        for (const auto& enemy : map->get_enemies()) {
            // A nan or inf taken over from the file would spread into the position as the enemy
            // walks, so this is checked after a second of frames and not right after opening.
            EXPECT_TRUE(std::isfinite(enemy->position().x) && std::isfinite(enemy->position().y));
            EXPECT_GE(enemy->get_current_health(), 0.0);
        }
    }
}

TEST_F(BattleSnapshotTest, ContinuingPutsTheRunStateBackAndHandsTheSnapshotOver) {
    auto& run = game.services().run_state;
    // Talent and owned plants are not part of the snapshots below; the checks after the loop show
    // that handing over leaves them as they were.
    run.selected_talent = "tough_shield";
    run.owned_plants = {{"pepper", 3}};
    struct Case {
        Value::Map snapshot;
        int level, difficulty;
        const char* layout;
    };
    // The first row saves no difficulty and the run ends up on 1. In the second, level 8 leads to
    // the plain "scenes/battle_map" layout, and a loadout of one slot stays one slot long instead
    // of being filled up to four.
    const std::vector<Case> cases = {
        {{{"selected_level", 2},
          {"selected_character", "carrot"},
          {"selected_loadout", Value::List{"corn", "", "", ""}}},
         2,
         1,
         "scenes/battle_map_2"},
        {{{"selected_level", 8},
          {"selected_difficulty", 2},
          {"selected_character", "broccoli"},
          {"selected_loadout", Value::List{"onion"}}},
         8,
         2,
         "scenes/battle_map"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedBattle::hand_over(game.services(), c.snapshot), c.layout);
        EXPECT_EQ(run.selected_level, c.level);
        EXPECT_EQ(run.selected_difficulty, c.difficulty);
        EXPECT_EQ(run.selected_character, c.snapshot.at("selected_character").as_text());
        std::vector<std::string> loadout;
        for (const Value& slot : c.snapshot.at("selected_loadout").as_list())
            loadout.push_back(slot.as_text());
        EXPECT_EQ(run.selected_loadout, loadout);
        // The store holds the snapshot whole, not just the run choices taken from it, and the
        // second round replaces what the first one put there.
        EXPECT_EQ(game.services().hand_over.get(game::HandOverStore::RESTORE_SAVE),
                  Value(c.snapshot));
    }
    EXPECT_EQ(run.selected_talent, "tough_shield");
    EXPECT_EQ(run.owned_plants.at("pepper"), 3);
}
