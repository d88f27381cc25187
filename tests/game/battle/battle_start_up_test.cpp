/*
 * Opens whole battles from their layouts and checks what the start-up leaves behind: the run
 * state, the first wave, the readouts and the warnings in the log. What the start-up reads, such
 * as the owned plants, the talent or a RESTORE_SAVE entry, has to be in the services before open
 * is called, and a log capture has to stand before it too. A fresh start resets plant levels and
 * spawns an enemy, while a resumed one does neither, and the tests tell the two paths apart by
 * that. The last test goes the other way and checks what the stage keeps after the battle is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/data/value.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/services/hand_over_store.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using game::BattleMap;
using game::HandOverStore;
using vk_test::BattleFixture;

namespace {

std::string text_of(const BattleMap& map, const char* label) {
    return vk_test::found_at<engine::Label>(map, label).text();
}

}  // namespace

TEST_F(BattleFixture, FreshStartUpPlaysBattleMusicStartsWaveOneAndFillsTheHud) {
    // Filled before open, because the start-up changes both: the plants' levels and the chosen
    // talent.
    auto& run = game.services().run_state;
    run.owned_plants = {{"pepper", 3}, {"corn", 2}};
    run.selected_talent = "power_strike";
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);

    EXPECT_EQ(game.audio().sounding_count("battle.mp3"), 1u);
    // Levels 3 and 2 go in and both come out as 1: a fresh battle keeps which plants are owned but
    // not how far they had grown.
    EXPECT_EQ(run.owned_plants, (std::map<std::string, int>{{"corn", 1}, {"pepper", 1}}));
    EXPECT_TRUE(run.selected_talent.empty());

    // Wave 1 began within the start-up and its first caterpillar is already on the list.
    const auto* waves = &vk_test::found_at<game::WaveManager>(*map, "WaveManager");
    EXPECT_EQ(waves->get_current_wave(), 1);
    const auto enemies = map->get_enemies();
    // An ASSERT, since front() on an empty list would be undefined.
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies.front()->kind_name(), "GreenCaterpillar");
    EXPECT_EQ(text_of(*map, "WaveLabel"), "1/15");

    // The default hero, broccoli, defends a castle of 12.
    EXPECT_EQ(map->get_castle_hp(), 12);
    EXPECT_EQ(map->get_max_castle_hp(), 12);
    EXPECT_EQ(map->get_castle_shield(), 0);
    EXPECT_EQ(map->get_coins(), 10);
    EXPECT_EQ(map->get_diamonds(), 0);
    // The readouts have to match the values above without any change to the castle or the purse
    // since the opening.
    EXPECT_EQ(text_of(*map, "HpLabel"), "12");
    EXPECT_EQ(text_of(*map, "CoinLabel"), "10");
    EXPECT_EQ(text_of(*map, "DiamondLabel"), "0");
}

TEST_F(BattleFixture, RestoreSaveThatIsNoMapIsRemovedAndTheBattleStartsFresh) {
    auto& services = game.services();
    // A text where a map is expected. The entry exists, so the start-up has to look at its type
    // and not only at its presence.
    services.hand_over.put(HandOverStore::RESTORE_SAVE, engine::Value("not a snapshot"));
    services.run_state.owned_plants = {{"onion", 3}};
    vk_test::LogCapture log;
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);

    // The entry is gone even though it could not be used, so the next battle does not stumble over
    // it again.
    EXPECT_FALSE(services.hand_over.has(HandOverStore::RESTORE_SAVE));
    EXPECT_TRUE(log.contains(spdlog::level::warn, "restore_save"));
    // Down from 3 to 1, the mark of a fresh start; a resumed battle would have kept the 3.
    EXPECT_EQ(services.run_state.owned_plants.at("onion"), 1);
    EXPECT_EQ(vk_test::found_at<game::WaveManager>(*map, "WaveManager").get_current_wave(), 1);
    EXPECT_EQ(map->get_enemies().size(), 1u);
}

TEST_F(BattleFixture, RestoreSaveMapResumesItsWaveKeepsLevelsAndSkipsTheTalent) {
    auto& services = game.services();
    // Only the wave and its remaining time are given. Everything else falls back to its start
    // value, as the castle's 12 hit points show below.
    engine::Value::Map snapshot{{"current_wave", engine::Value(3)},
                                {"wave_time_left", engine::Value(42.5)}};
    services.hand_over.put(HandOverStore::RESTORE_SAVE, engine::Value(snapshot));
    services.run_state.owned_plants = {{"onion", 3}};
    services.run_state.selected_talent = "tough_shield";
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);

    EXPECT_FALSE(services.hand_over.has(HandOverStore::RESTORE_SAVE));
    // Still 3, where a fresh start would have put it back to 1.
    EXPECT_EQ(services.run_state.owned_plants.at("onion"), 3);
    // The choice is used up although the talent is not applied: the report below names none. Left
    // in place, it would still be there for a later battle.
    EXPECT_TRUE(services.run_state.selected_talent.empty());
    const auto* waves = &vk_test::found_at<game::WaveManager>(*map, "WaveManager");
    EXPECT_EQ(waves->get_current_wave(), 3);
    // Exactly the saved time, so the start-up itself takes nothing off the wave's clock.
    EXPECT_DOUBLE_EQ(waves->get_time_left(), 42.5);
    EXPECT_TRUE(map->get_enemies().empty());  // a resumed wave spawns nothing
    EXPECT_EQ(map->get_castle_hp(), 12);
    EXPECT_EQ(map->report()["talent"], "");
}

TEST_F(BattleFixture, ALayoutMissingAPartOfTheBattleSaysWhichInTheLog) {
    struct Case {
        std::vector<std::string_view> dropped;
        std::vector<std::string> warnings;
    };
    // The first row drops nothing and expects nothing, which shows that the complete layout is
    // quiet. The last empties GridLayer but keeps it, and that has a warning different from the
    // missing layer's.
    const std::vector<Case> cases = {
        {{}, {}},
        {{"GridLayer"},
         {"[BattleMap] the layout has no GridLayer: there are no cells to plant on."}},
        {{"WheelLayer"}, {"[BattleMap] the layout has no WheelLayer: there is no plant picker."}},
        {{"CaterpillarDemo"},
         {"[BattleMap] the layout has no CaterpillarDemo spawner: no enemies come."}},
        {{"GridLayer/Cell1", "GridLayer/Cell2", "GridLayer/Cell3", "GridLayer/Cell4",
          "GridLayer/Cell5", "GridLayer/Cell6", "GridLayer/Cell7", "GridLayer/Cell8"},
         {"[BattleMap] GridLayer holds no PlantCell: there are no cells to plant on."}},
    };
    for (const auto& c : cases) {
        vk_test::LogCapture log;
        BattleMap* map = open("scenes/battle_map", 1, [&c](BattleMap& m) {
            for (const std::string_view name : c.dropped) {
                engine::Element* child = m.find(name);
                // An ASSERT in a lambda leaves only the lambda. The failure is recorded, but open
                // still goes on with the map.
                ASSERT_NE(child, nullptr) << name;
                // Taken from its own parent, not from the map: a path such as GridLayer/Cell1
                // names a child one level further down.
                child->parent()->take_child(child);
            }
        });
        ASSERT_NE(map, nullptr);
        std::vector<std::string> warnings;
        for (const auto& line : log.lines()) {
            // Only the map's own warnings count, so what other parts log about a layout with a
            // hole in it does not disturb the comparison.
            if (line.level == spdlog::level::warn && line.text.starts_with("[BattleMap] "))
                warnings.push_back(line.text);
        }
        EXPECT_EQ(warnings, c.warnings) << testing::PrintToString(c.dropped);
    }
}

TEST_F(BattleFixture, ALevelCountingEnemiesOfAMissingSpawnerSaysSo) {
    struct Case {
        const char* layout;
        int level;
        const char* dropped;  // "" for none
        const char* warning;  // "" for none
    };
    const Case cases[] = {
        {"scenes/battle_map_3", 3, "", ""},
        {"scenes/battle_map_3", 3, "AntDemo",
         "[BattleMap] level 3 counts enemies for the AntDemo spawner, but the layout has none: "
         "they never come."},
        {"scenes/battle_map_4", 4, "BeetleDemo",
         "[BattleMap] level 4 counts enemies for the BeetleDemo spawner, but the layout has "
         "none: they never come."},
        {"scenes/battle_map_5", 5, "SnailDemo",
         "[BattleMap] level 5 counts enemies for the SnailDemo spawner, but the layout has "
         "none: they never come."},
        // The first level counts no ants: their spawner is not missed.
        {"scenes/battle_map", 1, "AntDemo", ""},
    };
    for (const Case& c : cases) {
        vk_test::LogCapture log;
        BattleMap* map = open(c.layout, c.level, [&c](BattleMap& m) { drop_child(m, c.dropped); });
        ASSERT_NE(map, nullptr);
        // Two seconds of battle pass before the log is read, so a warning repeated with each frame
        // or spawn would show up as extra lines.
        game.advance(2.0);
        std::vector<std::string> warnings;
        for (const auto& line : log.lines()) {
            if (line.level == spdlog::level::warn &&
                line.text.find(" counts enemies ") != std::string::npos)
                warnings.push_back(line.text);
        }
        std::vector<std::string> expected;
        // Looks at the first character: for "" that is the terminating zero, and the expected list
        // stays empty.
        if (*c.warning)
            expected.emplace_back(c.warning);
        EXPECT_EQ(warnings, expected) << c.layout << " without " << c.dropped;
    }
}

TEST_F(BattleFixture, LeavingTheBattleLiftsItsPauseAndSpeed) {
    ASSERT_NE(open("scenes/battle_map"), nullptr);
    // Speed and pause belong to the stage, which outlives the battle. Unless they are lifted, the
    // menu would stand still or run at one and a half times its speed.
    game.stage().set_time_scale(1.5);
    game.stage().set_paused(true);
    game.stage().set_screen(std::make_unique<engine::Element>("Menu"), "scenes/menu");
    EXPECT_DOUBLE_EQ(game.stage().time_scale(), 1.0);
    EXPECT_FALSE(game.stage().paused());
}
