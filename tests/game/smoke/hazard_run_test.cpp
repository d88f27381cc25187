// The real binary on level 6: the plant a script planted falls asleep after 20 s, and the
// scripted touch on it wakes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "smoke_support.hpp"
#include "support/temp_dir.hpp"

namespace {

// The battle part of the report of a headless run of that many seconds.
nlohmann::json battle_after(const vk_test::TempDir& dir, const char* seconds) {
    const auto report_file = dir.path() / (std::string("report_") + seconds + ".json");
    const auto script = std::filesystem::path(VK_SMOKE_SCRIPTS) / "wake_level6.txt";
    const std::string command =
        smoke::quoted(VK_BINARY) + " --data-dir " + smoke::quoted(VK_DATA_DIR) + " --user-dir " +
        smoke::quoted((dir.path() / "user").string()) +
        " --headless --level 6 --loadout pepper,corn --seed 7 --weather none --seconds " + seconds +
        " --input-script " + smoke::quoted(script.string()) + " --report " +
        smoke::quoted(report_file.string());
    const auto result = smoke::run(command, dir.path() / "log.txt");
    EXPECT_EQ(result.exit_code, 0) << result.output;
    return smoke::battle_in_report(report_file);
}

}  // namespace

TEST(HazardRun, APlantOnLevelSixFallsAsleepAtTwentySecondsAndATouchWakesIt) {
    vk_test::TempDir dir;
    const nlohmann::json asleep = battle_after(dir, "20.5");
    EXPECT_EQ(asleep.value("plants", nlohmann::json()), (nlohmann::json{{"Cell2", "pepper"}}));
    EXPECT_EQ(asleep.value("sleeping", nlohmann::json()), nlohmann::json({"Cell2"}));

    const nlohmann::json woken = battle_after(dir, "22");
    EXPECT_EQ(woken.value("sleeping", nlohmann::json()), nlohmann::json::array());
    EXPECT_EQ(woken.value("plants", nlohmann::json()), (nlohmann::json{{"Cell2", "pepper"}}));
}
