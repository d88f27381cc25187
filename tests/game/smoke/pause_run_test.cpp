// The real binary pauses a battle from the keyboard: the report says so, and the screenshot
// shows the battle dimmed behind the pause menu.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "smoke_support.hpp"
#include "support/temp_dir.hpp"

namespace {

// The grass in the lower left corner, which no overlay panel covers.
constexpr SDL_Rect OPEN_GROUND{60, 1000, 300, 300};

struct Shot {
    smoke::SurfacePtr picture{nullptr, &SDL_FreeSurface};
    nlohmann::json report;
};

Shot run_level_one(const vk_test::TempDir& dir, const std::string& name, bool pause) {
    const auto shot_file = dir.path() / (name + ".png");
    const auto report_file = dir.path() / (name + ".json");
    std::string command = smoke::quoted(VK_BINARY) + " --data-dir " + smoke::quoted(VK_DATA_DIR) +
                          " --user-dir " + smoke::quoted((dir.path() / "user").string()) +
                          " --headless --level 1 --seed 3 --seconds 2 --screenshot " +
                          smoke::quoted(shot_file.string()) + " --report " +
                          smoke::quoted(report_file.string());
    if (pause) {
        command +=
            " --input-script " +
            smoke::quoted((std::filesystem::path(VK_SMOKE_SCRIPTS) / "pause_level1.txt").string());
    }
    const auto result = smoke::run(command, dir.path() / (name + ".log"));
    EXPECT_EQ(result.exit_code, 0) << result.output;
    Shot shot;
    shot.picture = smoke::load_rgba(shot_file);
    std::ifstream in(report_file);
    shot.report = nlohmann::json::parse(in, nullptr, false);
    return shot;
}

long brightness(SDL_Surface* picture) {
    long sum = 0;
    for (int y = OPEN_GROUND.y; y < OPEN_GROUND.y + OPEN_GROUND.h; y += 10) {
        for (int x = OPEN_GROUND.x; x < OPEN_GROUND.x + OPEN_GROUND.w; x += 10) {
            const smoke::Pixel p = smoke::pixel_at(picture, x, y);
            sum += p.r + p.g + p.b;
        }
    }
    return sum;
}

}  // namespace

TEST(PauseRun, EscapePausesTheBattleUnderADimmedPauseMenu) {
    vk_test::TempDir dir;
    const Shot running = run_level_one(dir, "running", false);
    const Shot paused = run_level_one(dir, "paused", true);
    ASSERT_TRUE(running.picture && paused.picture) << IMG_GetError();

    const auto& battle = paused.report.at("battle");
    EXPECT_EQ(battle.at("paused"), true);
    EXPECT_EQ(battle.at("overlays"), nlohmann::json::array({"pause_menu"}));
    EXPECT_EQ(paused.report.at("overlays"), nlohmann::json::array({"pause_menu"}));
    // Paused at 1 s: the wave clock stood still from there.
    EXPECT_NEAR(battle.at("wave_time_left").get<double>(), 59.0, 0.05);
    EXPECT_EQ(running.report.at("battle").at("paused"), false);

    // Darker, but the battle still shows through.
    const long lit = brightness(running.picture.get());
    const long dimmed = brightness(paused.picture.get());
    EXPECT_LT(dimmed, lit * 7 / 10);
    EXPECT_GT(dimmed, lit / 5);
}
