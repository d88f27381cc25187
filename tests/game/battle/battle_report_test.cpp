/*
 * Runs a real battle for a few simulated seconds, builds the run report from the stage and
 * compares the JSON under "battle" with the state expected at that moment. The first test pins the
 * complete key set and the values of an early battle nobody has touched. The second lets a
 * shortened run of waves finish and holds the reported wave against the label on the map.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "battle_fixture.hpp"
#include "engine/ui/label.hpp"
#include "game/app/run_report.hpp"
#include "game/battle/wave_manager.hpp"
#include "support/found.hpp"

using vk_test::BattleFixture;

TEST_F(BattleFixture, TheReportCarriesTheBattleUnderItsKeys) {
    game::BattleMap* map = open("scenes/battle_map_3", 3);
    ASSERT_NE(map, nullptr);
    game.advance(5.0);
    const nlohmann::json report = game::RunReport::build(game.stage(), 5.0);
    EXPECT_EQ(report["screen"], "scenes/battle_map_3");
    ASSERT_TRUE(report.contains("battle"));
    const nlohmann::json& battle = report["battle"];

    // Comparing whole sets makes a missing key and an unexpected one fail alike, so a key added to
    // the report has to be added here too.
    std::set<std::string> keys;
    for (const auto& [key, value] : battle.items())
        keys.insert(key);
    EXPECT_EQ(keys,
              (std::set<std::string>{
                  "level",       "wave",         "total_waves",   "wave_time_left", "coins",
                  "diamonds",    "castle_hp",    "castle_shield", "max_castle_hp",  "hero",
                  "weather",     "enemies",      "plants",        "kills",          "arrivals",
                  "overlays",    "skill_charge", "talent",        "paused",         "time_scale",
                  "result",      "buffs",        "event",         "items_active",   "sleeping",
                  "beetle_hits", "cart",         "next_wave"}));
    EXPECT_EQ(battle["level"], 3);
    EXPECT_EQ(battle["wave"], 1);
    EXPECT_EQ(battle["total_waves"], 15);
    // Five of the first wave's 60 seconds are gone: 60 - 5 = 55. The tolerance absorbs rounding
    // from adding up frame steps.
    EXPECT_NEAR(battle["wave_time_left"].get<double>(), 55.0, 1e-6);
    EXPECT_EQ(battle["coins"], 10);
    EXPECT_EQ(battle["diamonds"], 0);
    // The default hero defends a castle of 12.
    EXPECT_EQ(battle["castle_hp"], 12);
    EXPECT_EQ(battle["castle_shield"], 0);
    EXPECT_EQ(battle["max_castle_hp"], 12);
    EXPECT_EQ(battle["hero"], "broccoli");
    EXPECT_EQ(battle["talent"], "");
    EXPECT_EQ(battle["weather"], "none");
    // Three caterpillars 2 s apart are out by now.
    EXPECT_EQ(battle["enemies"], (nlohmann::json{{"GreenCaterpillar", 3}}));
    EXPECT_EQ(battle["plants"], nlohmann::json::object());
    EXPECT_EQ(battle["kills"], 0);
    EXPECT_EQ(battle["arrivals"], 0);
    EXPECT_EQ(battle["overlays"], nlohmann::json::array());
    EXPECT_EQ(battle["paused"], false);
    EXPECT_EQ(battle["time_scale"], 1.0);
    EXPECT_EQ(battle["result"], "");
    EXPECT_EQ(battle["sleeping"], nlohmann::json::array());
    EXPECT_EQ(battle["beetle_hits"], nlohmann::json::object());
    EXPECT_TRUE(battle["cart"].is_null());
    EXPECT_EQ(battle["next_wave"], (nlohmann::json{{"GreenCaterpillar", 5}}));
}

TEST_F(BattleFixture, AfterTheLastWaveTheReportGivesTheWaveTheReadoutShows) {
    // Two waves of 1 s each are over well within the 3 s advanced below.
    game::BattleMap* map = open("scenes/battle_map", 1, [](game::BattleMap& m) {
        auto& waves = vk_test::found_at<game::WaveManager>(m, "WaveManager");
        waves.set_total_waves(2);
        waves.set_wave_time(1.0);
    });
    ASSERT_NE(map, nullptr);
    game.advance(3.0);
    // The waves have to be over here, or the checks below would describe an ordinary running wave.
    ASSERT_FALSE(vk_test::found_at<game::WaveManager>(*map, "WaveManager").is_running());

    const nlohmann::json battle = game::RunReport::build(game.stage(), 3.0)["battle"];
    // The number stays on the last wave, 2, and does not move on to 3.
    EXPECT_EQ(battle["wave"], 2);
    EXPECT_EQ(battle["total_waves"], 2);
    EXPECT_EQ(vk_test::found_at<engine::Label>(*map, "WaveLabel").text(), "2/2");
}
