/*
 * Opens real battle maps through the fixture and checks how a level number leads to a level
 * record, a layout and a background picture. The first test walks the level table, and the second
 * asks for numbers without a playable record and expects the first record's rules. Both start
 * capturing the log before the map opens, so that a warning given while opening is seen.
 */
#include "game/battle/levels.hpp"

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <filesystem>
#include <string>

#include "battle_fixture.hpp"
#include "engine/ui/picture.hpp"
#include "game/battle/level_assets.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using game::BattleMap;
using game::LevelAssets;
using game::LevelDef;
using game::Levels;
using vk_test::BattleFixture;

// A new record must name a layout that builds a battle and a background that was built.
TEST_F(BattleFixture, EveryLevelRecordOpensItsLayoutWithItsBackground) {
    for (const LevelDef& level : Levels::TABLE) {
        SCOPED_TRACE(fmt::format("level {}", level.number));
        vk_test::LogCapture log;
        BattleMap* map = open(level.layout, level.number);
        ASSERT_NE(map, nullptr);
        // Compares addresses, not contents: the map must refer to the table's own entry.
        EXPECT_EQ(&map->level_def(), &level);
        const std::string background = LevelAssets::background_of(level);
        EXPECT_EQ(vk_test::found_at<engine::Picture>(*map, "Background").picture(), background);
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::path(VK_DATA_DIR) / background));
        EXPECT_FALSE(log.contains(spdlog::level::warn, "not playable"));
    }
}

TEST_F(BattleFixture, ALevelThatIsNotPlayablePlaysByTheFirstLevelWithOneWarning) {
    struct Case {
        int fixed_level;
        int selected_level;
    };
    for (const Case c : {Case{11, 1}, Case{Levels::MAX_LEVEL, 1}, Case{0, 12}, Case{99, 3}}) {
        // A fixed level above zero wins over the selection: {11, 1} plays as 11, while {0, 12}
        // plays as 12.
        const int level = c.fixed_level > 0 ? c.fixed_level : c.selected_level;
        SCOPED_TRACE(fmt::format("level {}", level));
        vk_test::LogCapture log;
        BattleMap* map = open("scenes/battle_map", c.selected_level,
                              [&](BattleMap& m) { m.fixed_level = c.fixed_level; });
        ASSERT_NE(map, nullptr);
        // The number asked for is kept, so {99, 3} still reports 99 although its rules come from
        // the front of the table.
        EXPECT_EQ(map->_current_level(), level);
        EXPECT_EQ(&map->level_def(), &Levels::TABLE.front());
        EXPECT_EQ(vk_test::found_at<engine::Picture>(*map, "Background").picture(),
                  LevelAssets::background_of(Levels::TABLE.front()));
        EXPECT_FALSE(
            vk_test::found_at<game::CaterpillarSpawner>(*map, "CaterpillarDemo").route_curve);
        EXPECT_EQ(log.count(fmt::format("[BattleMap] level {} is not playable; the rules of "
                                        "level 1 apply.",
                                        level)),
                  1u);
    }
}
