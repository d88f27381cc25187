// The real binary on the level select: a script buys a plant in the star chest, closes it
// with Escape and starts an open level, which leads on to the hero select.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/services/save_game.hpp"
#include "smoke_support.hpp"
#include "support/temp_dir.hpp"

TEST(LevelSelectRun, TheChestSpendsAStarAndAnOpenLevelLeadsToTheHeroSelect) {
    vk_test::TempDir dir;
    const auto user = dir.path() / "user";
    // The stream below cannot create the folder itself, and without it the game would start with
    // no progress.
    std::filesystem::create_directories(user);
    // One star to spend, and level 2 open for the script to start.
    std::ofstream(user / game::SaveGame::PROGRESS_FILE)
        << "[progress]\nunlocked_level = 2\ncleared_levels = [1]\nstar_count = 1\n";
    const auto script = std::filesystem::path(VK_SMOKE_SCRIPTS) / "level_select_chest.txt";
    const auto report_file = dir.path() / "report.json";
    const auto shot = dir.path() / "shot.png";
    // Starts directly on the level select, so the script's times count from there.
    const std::string command =
        smoke::quoted(VK_BINARY) + " --data-dir " + smoke::quoted(VK_DATA_DIR) + " --user-dir " +
        smoke::quoted(user.string()) +
        " --headless --seed 7 --scene scenes/difficulty_select --seconds 1.5 --input-script " +
        smoke::quoted(script.string()) + " --report " + smoke::quoted(report_file.string()) +
        " --screenshot " + smoke::quoted(shot.string());
    const auto result = smoke::run(command, dir.path() / "log.txt");
    ASSERT_EQ(result.exit_code, 0) << result.output;

    std::ifstream in(report_file);
    const auto report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report.at("screen"), "scenes/character_select");
    // Level 2 is the one that the progress file above had opened.
    EXPECT_EQ(report.at("run").at("level"), 2);
    EXPECT_EQ(report.at("run").at("difficulty"), 1);
    EXPECT_EQ(report.at("run").at("hero"), "cabbage");
    // Reads the folder after the game has exited, which proves that the purchase reached the disk:
    // the tomato is redeemed and the single star is gone.
    const game::SaveGame save(user);
    EXPECT_TRUE(save.has_redeemed_star_plant("tomato"));
    EXPECT_EQ(save.load_star_count(), 0);
    // A headless run must still draw a picture that can be loaded.
    EXPECT_TRUE(smoke::load_rgba(shot)) << "no screenshot";
}
