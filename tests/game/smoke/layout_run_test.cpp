// The real binary: a cell dragged and saved in one run stands there in the next battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "smoke_support.hpp"
#include "support/temp_dir.hpp"

namespace {

// The report of a headless level 1 run of the script, in the user folder of `dir`.
nlohmann::json run_level_one(const vk_test::TempDir& dir, const char* script_name) {
    const auto report_file = dir.path() / (std::string(script_name) + ".json");
    const auto script = std::filesystem::path(VK_SMOKE_SCRIPTS) / script_name;
    const std::string command =
        smoke::quoted(VK_BINARY) + " --data-dir " + smoke::quoted(VK_DATA_DIR) + " --user-dir " +
        smoke::quoted((dir.path() / "user").string()) +
        " --headless --level 1 --seed 7 --weather none --seconds 2.5 --input-script " +
        smoke::quoted(script.string()) + " --report " + smoke::quoted(report_file.string());
    const auto result = smoke::run(command, dir.path() / "log.txt");
    EXPECT_EQ(result.exit_code, 0) << result.output;
    return smoke::battle_in_report(report_file);
}

}  // namespace

TEST(LayoutRun, ACellMovedAndSavedInOneBattleStandsThereInTheNext) {
    vk_test::TempDir dir;
    run_level_one(dir, "move_cell_level1.txt");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "user" / "battle_map_layout_l1.cfg"));

    const nlohmann::json next = run_level_one(dir, "plant_moved_cell.txt");
    EXPECT_EQ(next.value("plants", nlohmann::json()), (nlohmann::json{{"Cell1", "pepper"}}));
}
