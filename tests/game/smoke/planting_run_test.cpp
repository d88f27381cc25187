// The real binary plays the first minute of level 1 headless after planting two peppers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.hpp"

namespace {

std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

}  // namespace

TEST(PlantingRun, TwoPeppersOnLevelOneKillAndEarnWhileTheReportListsThem) {
    vk_test::TempDir dir;
    const auto report_file = dir.path() / "report.json";
    const auto script = std::filesystem::path(VK_SMOKE_SCRIPTS) / "plant_level1.txt";
    const std::string command = quoted(VK_BINARY) + " --data-dir " + quoted(VK_DATA_DIR) +
                                " --user-dir " + quoted(dir.path() / "user") +
                                " --headless --level 1 --seed 7 --seconds 60 --input-script " +
                                quoted(script) + " --report " + quoted(report_file) + " >" +
                                quoted(dir.path() / "log.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream in(report_file);
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    const auto& battle = report.at("battle");
    EXPECT_EQ(battle.at("plants"), (nlohmann::json{{"Cell3", "pepper"}, {"Cell4", "pepper"}}));
    const int spent = 2 * 5;
    const int kills = battle.at("kills");
    const int coins = battle.at("coins");
    EXPECT_GT(kills, 0);
    // Every coin beyond what the planting left came from kill drops (two coins at most each
    // from the enemies of the first waves), and the kills paid for more than the plants cost.
    const int earned = coins - (10 - spent);
    EXPECT_GT(earned, spent);
    EXPECT_LE(earned, 2 * kills);
}
