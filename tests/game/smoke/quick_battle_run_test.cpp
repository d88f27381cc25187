// The real binary starts a battle with the hero and wallet asked for on its command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "smoke_support.hpp"
#include "support/temp_dir.hpp"

// One headless run of two seconds is enough, because the test looks at how the battle was set up
// and not at how it goes.
TEST(QuickBattleRun, TheCommandLinesHeroAndCoinsReachTheBattleAndTheReport) {
    vk_test::TempDir dir;
    const auto report_file = dir.path() / "report.json";
    // The user folder lies inside the temporary folder, so no saved progress from another run can
    // change the result.
    const std::string command = smoke::quoted(VK_BINARY) + " --data-dir " +
                                smoke::quoted(VK_DATA_DIR) + " --user-dir " +
                                smoke::quoted((dir.path() / "user").string()) +
                                " --headless --level 2 --hero carrot --coins 50 --seconds 2"
                                " --report " +
                                smoke::quoted(report_file.string());
    const auto result = smoke::run(command, dir.path() / "log.txt");
    ASSERT_EQ(result.exit_code, 0) << result.output;

    std::ifstream in(report_file);
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object()) << result.output;
    EXPECT_EQ(report.value("screen", ""), "scenes/battle_map_2");
    // The whole object is compared, so a missing or additional field fails too. Difficulty,
    // loadout and talent are not on the command line: the values here are the ones the game fills
    // in for a level started directly.
    EXPECT_EQ(report.at("run"), (nlohmann::json{{"level", 2},
                                                {"difficulty", 1},
                                                {"hero", "carrot"},
                                                {"loadout", {"pepper", "corn", "onion", "tomato"}},
                                                {"talent", ""}}));
    const auto& battle = report.at("battle");
    EXPECT_EQ(battle.at("level"), 2);
    // Nothing is planted and nothing has died yet: the wallet is what was asked for.
    EXPECT_EQ(battle.at("coins"), 50);
    // The command line asks for coins alone, so the other currency has to start at zero.
    EXPECT_EQ(battle.at("diamonds"), 0);
}
