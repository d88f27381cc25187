// A new player's way through the real binary in a real window under Xvfb: the start screen,
// the level select, the hero, the loadout and the talent into level 1, a pepper planted, the
// pause menu and home again. Each screen on the way is captured as a picture and a report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "smoke_support.hpp"
#include "support/temp_dir.hpp"

namespace {

using nlohmann::json;

// Parsing with exceptions off turns a missing or malformed file into a discarded value instead of
// a throw, so the caller has to check is_object().
json read_json(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// Drawn: mostly lit, and not one flat colour.
void expect_drawn(const std::filesystem::path& file) {
    // The ASSERT here leaves this helper alone, not the calling test, so a picture that cannot be
    // read is reported and the loop goes on to the next stop.
    auto shot = smoke::load_rgba(file);
    ASSERT_TRUE(shot) << file;
    const SDL_Rect all{0, 0, shot->w, shot->h};
    const double pixels = static_cast<double>(shot->w * shot->h);
    const smoke::Pixel corner = smoke::pixel_at(shot.get(), 0, 0);
    // The three channels are summed, 765 at most: a pixel of 30, 30, 30 comes to exactly 90 and
    // does not count as lit, one of 31, 30, 30 does.
    const double lit =
        smoke::count_where(shot.get(), all, [](smoke::Pixel p) { return p.r + p.g + p.b > 90; });
    // The top left pixel stands for the background. In a flat picture each pixel matches it, the
    // share is 1.0 and the limit of 0.5 fails, however bright the colour is.
    const double like_corner = smoke::count_near(shot.get(), all, corner, 8);
    EXPECT_GT(lit / pixels, 0.6) << file;
    EXPECT_LT(like_corner / pixels, 0.5) << file;
}

// The capture name is the stem of two files, a .json report and a .png picture; `also` holds the
// checks of the report that belong to this stop alone.
struct Stop {
    const char* capture;
    const char* screen;
    std::function<void(const json&)> also;
};

// The shell script makes the whole journey in one run, and the checks start after it has ended,
// reading the files it left in the temporary folder.
TEST(MenuJourney, FromTheStartScreenIntoLevelOneAndHomeAgain) {
    if (!smoke::have_command("xvfb-run") || !smoke::have_command("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    vk_test::TempDir dir;
    // Unsetting SDL_VIDEODRIVER keeps a dummy driver set for headless runs from replacing the real
    // window; -a lets xvfb-run find a free display number.
    const std::string command = "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1600x900x24' " +
                                smoke::quoted(std::string(VK_SMOKE_SCRIPTS) + "/menu_journey.sh") +
                                " " + smoke::quoted(VK_BINARY) + " " + smoke::quoted(VK_DATA_DIR) +
                                " " + smoke::quoted((dir.path() / "user").string()) + " " +
                                smoke::quoted(dir.path().string());
    const auto result = smoke::run(command, dir.path() / "log.txt");
    ASSERT_EQ(result.exit_code, 0) << result.output;

    const Stop stops[] = {
        {"0_start", "scenes/start_screen",
         [](const json& r) { EXPECT_EQ(r["menu"]["continue_enabled"], false); }},
        {"1_level_select", "scenes/difficulty_select",
         [](const json& r) { EXPECT_EQ(r["menu"]["unlocked_level"], 1); }},
        {"2_hero_select", "scenes/character_select",
         [](const json& r) { EXPECT_EQ(r["run"]["level"], 1); }},
        {"3_loadout", "scenes/plant_loadout",
         [](const json& r) { EXPECT_EQ(r["run"]["hero"], "broccoli"); }},
        {"4_talent_select", "scenes/talent_select",
         [](const json& r) {
             EXPECT_EQ(r["run"]["loadout"], json({"pepper", "", "", ""}));
             EXPECT_EQ(r["menu"]["offered"].size(), 3u);
             // The card picked; this talent would leave no coins to plant with.
             EXPECT_NE(r["menu"]["offered"][0], "vital_vegetable") << "choose another seed";
         }},
        {"5_battle", "scenes/battle_map",
         [](const json& r) {
             EXPECT_EQ(r["battle"]["hero"], "broccoli");
             EXPECT_EQ(r["battle"]["plants"], json::object());
         }},
        {"6_planted", "scenes/battle_map",
         [](const json& r) {
             // nlohmann reads a list of pairs that start with a string as an object, so this is
             // {"Cell8": "pepper"}; any further plant would break the equality.
             EXPECT_EQ(r["battle"]["plants"], json({{"Cell8", "pepper"}}));
         }},
        {"7_pause_menu", "scenes/battle_map",
         [](const json& r) { EXPECT_EQ(r["overlays"], json({"pause_menu"})); }},
        {"8_home", "scenes/start_screen",
         [](const json& r) { EXPECT_EQ(r["overlays"], json::array()); }},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.capture);
        const json report = read_json(dir.path() / (std::string(stop.capture) + ".json"));
        // This must come before value(), which throws on anything but an object.
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report.value("screen", ""), stop.screen);
        stop.also(report);
        expect_drawn(dir.path() / (std::string(stop.capture) + ".png"));
    }
    EXPECT_EQ(read_json(dir.path() / "end.json").value("screen", ""), "scenes/start_screen");
}

}  // namespace
