/*
 * Checks the rules for coins, diamonds, plant levels and battle paths, and the store that hands
 * values over by key. These are plain objects that need no stage. The tables build a fresh state
 * for each row, so no row depends on the one before. A refused payment has to leave both the purse
 * and the plant's level untouched, so the tests compare them after failures as well as successes.
 */
#include "game/services/run_state.hpp"

#include <gtest/gtest.h>

#include "game/services/hand_over_store.hpp"

using game::RunState;

TEST(RunStateTest, UpgradeRules) {
    struct Case {
        const char* what;
        int level_before;  // 0: no entry
        int coins, diamonds;
        const char* currency;
        bool deduct;
        bool succeeds;
        int level_after, coins_after, diamonds_after;
    };
    const Case cases[] = {
        {"no entry counts as level 1", 0, 100, 10, "coins", true, true, 2, 70, 10},
        {"level 3 is the cap", 3, 100, 10, "coins", true, false, 3, 100, 10},
        {"cap even without paying", 3, 100, 10, "coins", false, false, 3, 100, 10},
        {"too few diamonds", 1, 100, 5, "diamonds", true, false, 1, 100, 5},
        {"diamonds pay", 2, 100, 40, "diamonds", true, true, 3, 100, 10},
        {"without paying an empty wallet is fine", 1, 0, 0, "diamonds", false, true, 2, 0, 0},
        {"other currencies pay in coins", 1, 100, 10, "gems", true, true, 2, 70, 10},
    };
    for (const auto& c : cases) {
        RunState state;
        state.coins = c.coins;
        state.diamonds = c.diamonds;
        // A level of 0 leaves the plant out of the map, which then has to count as level 1.
        if (c.level_before > 0)
            state.owned_plants["pepper"] = c.level_before;
        // The price is 30 in each row: 100 coins become 70, 40 diamonds become 10, and 5 diamonds
        // are too few.
        EXPECT_EQ(state.upgrade_plant("pepper", 30, c.currency, c.deduct), c.succeeds) << c.what;
        EXPECT_EQ(state.plant_level("pepper"), c.level_after) << c.what;
        EXPECT_EQ(state.coins, c.coins_after) << c.what;
        EXPECT_EQ(state.diamonds, c.diamonds_after) << c.what;
    }
}

TEST(RunStateTest, GrantPlantPaysExactlyAndResetsTheLevel) {
    RunState state;
    state.coins = 40;
    state.owned_plants["tomato"] = 3;
    // One coin short: nothing is paid.
    EXPECT_FALSE(state.grant_plant("tomato", 41));
    EXPECT_EQ(state.coins, 40);
    // The exact price is enough and leaves 0. A plant already owned at level 3 goes back to 1.
    EXPECT_TRUE(state.grant_plant("tomato", 40));
    EXPECT_EQ(state.coins, 0);
    EXPECT_EQ(state.owned_plants["tomato"], 1);
}

TEST(RunStateTest, BattleScenePathByLevel) {
    // Levels 2 and 7 have a map with their number in the path; 1, and numbers outside the range
    // such as 8, 0 and -3, get the first map.
    const std::pair<int, const char*> cases[] = {
        {1, "scenes/battle_map"},  {2, "scenes/battle_map_2"}, {7, "scenes/battle_map_7"},
        {8, "scenes/battle_map"},  {10, "scenes/battle_map"},  {0, "scenes/battle_map"},
        {-3, "scenes/battle_map"},
    };
    for (const auto& [level, path] : cases) {
        RunState state;
        state.selected_level = level;
        EXPECT_EQ(state.battle_scene_path(), path) << level;
    }
}

TEST(RunStateTest, StartsWithItsDefaults) {
    const RunState state;
    EXPECT_EQ(state.selected_level, 1);
    EXPECT_EQ(state.coins, 100);
    EXPECT_EQ(state.diamonds, 10);
    EXPECT_EQ(state.pending_shop_tab, -1);
    EXPECT_TRUE(state.owned_plants.empty());
}

TEST(HandOverStoreTest, PutGetReplaceRemove) {
    game::HandOverStore store;
    EXPECT_FALSE(store.has("restore_save"));
    EXPECT_EQ(store.get("selected_character", engine::Value(std::string())).as_text(), "");
    store.put("selected_character", engine::Value(std::string("carrot")));
    // A second put under the same key replaces the value.
    store.put("selected_character", engine::Value(std::string("cabbage")));
    EXPECT_EQ(store.get("selected_character").as_text(), "cabbage");
    store.remove("selected_character");
    store.remove("selected_character");  // removing twice is harmless
    EXPECT_FALSE(store.has("selected_character"));
}
