// The real binary: a cell dragged and saved in one run stands there in the next battle.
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

// The report of a headless level 1 run of the script, in the user folder of `dir`.
nlohmann::json run_level_one(const vk_test::TempDir& dir, const char* script_name) {
    const auto report_file = dir.path() / (std::string(script_name) + ".json");
    const auto script = std::filesystem::path(VK_SMOKE_SCRIPTS) / script_name;
    const std::string command =
        quoted(VK_BINARY) + " --data-dir " + quoted(VK_DATA_DIR) + " --user-dir " +
        quoted(dir.path() / "user") + " --headless --level 1 --seed 7 --weather none" +
        " --seconds 2.5 --input-script " + quoted(script) + " --report " + quoted(report_file) +
        " >" + quoted(dir.path() / "log.txt") + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(report_file);
    const auto report = nlohmann::json::parse(in, nullptr, false);
    return report.is_object() ? report.value("battle", nlohmann::json::object())
                              : nlohmann::json::object();
}

}  // namespace

TEST(LayoutRun, ACellMovedAndSavedInOneBattleStandsThereInTheNext) {
    vk_test::TempDir dir;
    run_level_one(dir, "move_cell_level1.txt");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "user" / "battle_map_layout_l1.cfg"));

    const nlohmann::json next = run_level_one(dir, "plant_moved_cell.txt");
    EXPECT_EQ(next.value("plants", nlohmann::json()), (nlohmann::json{{"Cell1", "pepper"}}));
}
