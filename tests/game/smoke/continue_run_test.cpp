// The real binary continues the saved battle with --continue, and refuses to start without
// one it can continue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/value.hpp"
#include "game/services/save_game.hpp"
#include "smoke_support.hpp"
#include "support/temp_dir.hpp"

namespace {

using engine::Value;

// Each run with the same dir shares one user folder, so a later run finds what an earlier one
// saved. The folder is only named here, not created. The fixed seed keeps runs comparable. The
// arguments are appended as they are, so callers must quote the paths in them.
smoke::RunResult run_game(const vk_test::TempDir& dir, const std::string& arguments) {
    const std::string command =
        smoke::quoted(VK_BINARY) + " --data-dir " + smoke::quoted(VK_DATA_DIR) + " --user-dir " +
        smoke::quoted((dir.path() / "user").string()) + " --headless --seed 7 " + arguments;
    return smoke::run(command, dir.path() / "log.txt");
}

Value::Map saved_level_two() {
    // The enemy below stands at (1800, 700), on this segment and 100 past its first point, so it
    // is saved in mid-route.
    const Value::List route{Value(engine::Vec2{1700, 700}), Value(engine::Vec2{2400, 700})};
    return {{"selected_level", 2},
            {"selected_character", "carrot"},
            {"selected_loadout", Value::List{"pepper", "corn", "", ""}},
            {"current_wave", 4},
            {"wave_time_left", 33.5},
            {"coins", 41},
            {"diamonds", 3},
            {"castle_hp", 6},
            {"placed_plants", Value::List{Value::Map{{"cell", "Cell2"}, {"plant_id", "corn"}}}},
            {"enemies", Value::List{Value::Map{{"scene", "scenes/cockroach"},
                                               {"parent", "CockroachDemo"},
                                               {"waypoints", route},
                                               {"position", engine::Vec2{1800, 700}},
                                               {"target_index", 1},
                                               {"health", 10.0}}}}};
}

}  // namespace

TEST(ContinueRun, TheSavedBattleOpensWithItsLevelWaveWalletCastleAndPlants) {
    // The saved level must win over --level: with --level 5 the battle still opens on level 2.
    for (const char* level : {"", "--level 2 ", "--level 5 "}) {
        SCOPED_TRACE(level);
        vk_test::TempDir dir;
        // Must be the same user folder that run_game passes to the binary.
        ASSERT_TRUE(game::SaveGame(dir.path() / "user").save(saved_level_two()));
        const auto report_file = dir.path() / "report.json";
        const auto result =
            run_game(dir, std::string(level) + "--continue --seconds 0.5 --report " +
                              smoke::quoted(report_file.string()));
        ASSERT_EQ(result.exit_code, 0) << result.output;

        std::ifstream in(report_file);
        // With exceptions turned off, a missing or broken report gives a discarded value, which
        // the next check turns into a plain test failure.
        const auto report = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report.at("screen"), "scenes/battle_map_2");
        const auto& battle = report.at("battle");
        EXPECT_EQ(battle.at("level"), 2);
        EXPECT_EQ(battle.at("wave"), 4);
        // 33.5 saved less the 0.5 seconds played.
        EXPECT_NEAR(battle.at("wave_time_left").get<double>(), 33.0, 0.01);
        EXPECT_EQ(battle.at("diamonds"), 3);
        // Only a lower bound, so coins gained during the half second do not fail the test.
        EXPECT_GE(battle.at("coins").get<int>(), 41);
        EXPECT_EQ(battle.at("castle_hp"), 6);
        EXPECT_EQ(battle.at("plants"), (nlohmann::json{{"Cell2", "corn"}}));
    }
}

// Continued by --continue or by the start screen's continue button, which the game opens on.
TEST(ContinueRun, ABattleSavedFromTheSettingsOverlayContinuesWhereItStood) {
    vk_test::TempDir dir;
    const auto script = std::filesystem::path(VK_SMOKE_SCRIPTS) / "save_from_settings.txt";
    const auto saved_report = dir.path() / "saved.json";
    // Leaves two things behind for the rest of the test: the save in the user folder and a report
    // of the battle it was taken from.
    const auto saving = run_game(dir, "--level 2 --hero carrot --seconds 31 --input-script " +
                                          smoke::quoted(script.string()) + " --report " +
                                          smoke::quoted(saved_report.string()));
    ASSERT_EQ(saving.exit_code, 0) << saving.output;
    const auto press_continue = dir.path() / "press_continue.txt";
    // Released at 0.3 s and a frame, the battle opens at the end of that frame.
    std::ofstream(press_continue) << "0.3 click @ContinueButton\n";
    // 0.3 plus two frames of 1/60 s is about 0.333 s. The start screen run adds 0.5 to it and
    // lasts about 0.833 s, so both ways play the continued battle for half a second and can share
    // the same checks.
    const double battle_opens = 0.3 + 2.0 / 60.0;

    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    };
    const nlohmann::json saved = read(saved_report);
    ASSERT_TRUE(saved.is_object());
    const auto& before = saved.at("battle");
    // The overlay must still be open when the run ends. Otherwise the battle would have moved on
    // after the save, and the report would no longer describe the saved state.
    ASSERT_EQ(before.at("overlays"), nlohmann::json::array({"settings"}));
    struct Way {
        const char* name;
        std::string arguments;
    };
    const Way ways[] = {
        {"--continue", "--continue --seconds 0.5"},
        {"the start screen", "--seconds " + std::to_string(battle_opens + 0.5) +
                                 " --input-script " + smoke::quoted(press_continue.string())},
    };
    // Both ways start from the one save of the first run, as they use the same dir.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const auto continued_report = dir.path() / "continued.json";
        const auto continuing =
            run_game(dir, way.arguments + " --report " + smoke::quoted(continued_report.string()));
        ASSERT_EQ(continuing.exit_code, 0) << continuing.output;
        const nlohmann::json continued = read(continued_report);
        ASSERT_TRUE(continued.is_object());
        EXPECT_EQ(continued.at("screen"), saved.at("screen"));
        EXPECT_EQ(continued.at("run"), saved.at("run"));
        const auto& after = continued.at("battle");
        // Compared one by one so that a failure names its key; wave_time_left is left out because
        // it runs on and has its own check.
        for (const char* key : {"level", "wave", "coins", "diamonds", "castle_hp", "castle_shield",
                                "max_castle_hp", "hero", "plants", "enemies"}) {
            EXPECT_EQ(after.at(key), before.at(key)) << key;
        }
        // The saved battle stood still under the overlay; the continued one ran half a second.
        EXPECT_NEAR(after.at("wave_time_left").get<double>(),
                    before.at("wave_time_left").get<double>() - 0.5, 0.05);
    }
}

TEST(ContinueRun, WithoutASaveItCanContinueTheGameStopsWithCodeTwo) {
    // A complete snapshot body, so the row with another version can fail for its version alone.
    const std::string valid_run_state =
        "selected_character = \"carrot\"\nselected_level = 2\nselected_loadout = [\"corn\"]\n";
    struct Case {
        const char* what;
        std::string file;  // empty: no save at all
        std::string arguments;
        std::string message;
    };
    // The truncated row breaks off inside a quoted text, so the file cannot be parsed; --level 2
    // beside it must not lead to a fresh battle instead. The row without a hero parses but is no
    // valid snapshot. The last row fails on the combination of options, as its different message
    // shows.
    const std::vector<Case> cases = {
        {"no save", "", "--continue", "--continue: no valid saved battle"},
        {"another version", "[meta]\nversion = 2\n[snapshot]\n" + valid_run_state, "--continue",
         "存档版本不匹配"},
        {"truncated", "[meta]\nversion = 1\n[snapshot]\nselected_character = \"car",
         "--level 2 --continue", "--continue: no valid saved battle"},
        {"no hero", "[meta]\nversion = 1\n[snapshot]\nselected_level = 2\n", "--continue",
         "--continue: no valid saved battle"},
        {"with a screen", "", "--continue --scene scenes/battle_map", "excludes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vk_test::TempDir dir;
        if (!c.file.empty()) {
            // The game has not run yet, so the folder must be made first: opening a file for
            // writing does not create its parents.
            std::filesystem::create_directories(dir.path() / "user");
            std::ofstream(dir.path() / "user" / game::SaveGame::SAVE_FILE) << c.file;
        }
        const auto result = run_game(dir, c.arguments + " --seconds 0.5");
        EXPECT_EQ(result.exit_code, 2) << result.output;
        // All rows end with code 2, so only the message shows that the run stopped for the
        // expected reason.
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}
