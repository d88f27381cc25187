// The real binary on level 6: the plant a script planted falls asleep after 20 s, and the
// scripted touch on it wakes it.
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

// The battle part of the report of a headless run of that many seconds.
nlohmann::json battle_after(const vk_test::TempDir& dir, const char* seconds) {
    const auto report_file = dir.path() / (std::string("report_") + seconds + ".json");
    const auto script = std::filesystem::path(VK_SMOKE_SCRIPTS) / "wake_level6.txt";
    const std::string command =
        quoted(VK_BINARY) + " --data-dir " + quoted(VK_DATA_DIR) + " --user-dir " +
        quoted(dir.path() / "user") + " --headless --level 6 --loadout pepper,corn --seed 7" +
        " --weather none --seconds " + seconds + " --input-script " + quoted(script) +
        " --report " + quoted(report_file) + " >" + quoted(dir.path() / "log.txt") + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(report_file);
    const auto report = nlohmann::json::parse(in, nullptr, false);
    return report.is_object() ? report.value("battle", nlohmann::json::object())
                              : nlohmann::json::object();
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
