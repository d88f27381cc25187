// Runs the real binary on the fixture data: headless, and in a real window under Xvfb.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "smoke_support.hpp"
#include "support/temp_dir.hpp"

namespace {

using smoke::count_near;
using smoke::count_where;
using smoke::have_command;
using smoke::load_rgba;
using smoke::Pixel;
using smoke::quoted;
using smoke::run;

// Returns a discarded value, not an exception, when the file is missing or is not JSON.
nlohmann::json read_json(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// GoogleTest builds a new fixture for each test, so each one gets its own temporary folder and
// user folder, and file names such as log.txt can be reused between tests.
struct SmokeFixture : ::testing::Test {
    vk_test::TempDir dir;
    // The start shared by the command lines: binary, data, user folder and scene. The scene goes
    // in unquoted, so it must be a plain word to the shell; callers append their options with a
    // leading space.
    std::string base(const std::string& scene = "scenes/smoke") const {
        return quoted(VK_BINARY) + " --data-dir " + quoted(VK_SMOKE_DATA) + " --user-dir " +
               quoted((dir.path() / "user").string()) + " --scene " + scene;
    }
    std::filesystem::path file(const char* name) const { return dir.path() / name; }
    // The path comes back already quoted for the shell, unlike that of file(), which callers quote
    // themselves.
    std::string script(const char* name) const {
        return quoted((std::filesystem::path(VK_SMOKE_SCRIPTS) / name).string());
    }
};

}  // namespace

// The boxes below are in pixels of the 2560x1440 picture, which is why its size is asserted before
// any colour is counted. The counts are floors well below the area of each box, leaving room for
// soft edges and small differences in drawing.
TEST_F(SmokeFixture, HeadlessScreenshotShowsEveryKindOfDrawing) {
    const auto result =
        run(base() + " --headless --frames 30 --screenshot " + quoted(file("shot.png").string()),
            file("log.txt"));
    ASSERT_EQ(result.exit_code, 0) << result.output;
    auto shot = load_rgba(file("shot.png"));
    ASSERT_TRUE(shot) << IMG_GetError();
    ASSERT_EQ(shot->w, 2560);
    ASSERT_EQ(shot->h, 1440);

    // Star polygon: its orange body at the centre, and inside the concave notches' reach.
    EXPECT_GT(count_near(shot.get(), {590, 730, 60, 60}, {240, 138, 36}, 12), 3000);
    // The notch between two points is outside the concave shape: card colour, not orange.
    EXPECT_EQ(count_near(shot.get(), {780, 560, 20, 20}, {240, 138, 36}, 30), 0);
    // Gold title text with its outline.
    EXPECT_GT(count_near(shot.get(), {500, 200, 1560, 160}, {255, 219, 92}, 40), 2000);
    // The line is water blue, with soft in-between pixels along its edges.
    const SDL_Rect line_box{960, 520, 600, 300};
    EXPECT_GT(count_near(shot.get(), line_box, {92, 184, 232}, 10), 3000);
    // Blue between 60 and 200 lies below the line's own 232, so these are blended edge pixels; a
    // line drawn with hard edges would leave too few of them.
    EXPECT_GT(count_where(shot.get(), line_box, [](Pixel p) { return p.b > 60 && p.b < 200; }),
              200);
    // The leaf is drawn, and tinted toward red: its greens are gone.
    const SDL_Rect leaf_box{1720, 480, 520, 520};
    // The box has 270,400 pixels, so the leaf must cover roughly 15 percent of it. This count also
    // keeps the next check from passing on an empty box.
    EXPECT_GT(count_where(shot.get(), leaf_box, [](Pixel p) { return p.r > 60; }), 40000);
    EXPECT_LT(count_where(shot.get(), leaf_box, [](Pixel p) { return p.g > p.r + 20; }), 200);
    // The button from the interface kit is leaf green around its caption.
    EXPECT_GT(count_near(shot.get(), {1100, 1100, 360, 110}, {95, 181, 72}, 40), 2000);
}

// The press is proved by its effect: the report names the scene the button leads to, not the one
// the run started with.
TEST_F(SmokeFixture, HeadlessInputScriptPressesTheButton) {
    const auto result =
        run(base() + " --headless --frames 60 --input-script " + script("click_start.txt") +
                " --report " + quoted(file("report.json").string()),
            file("log.txt"));
    ASSERT_EQ(result.exit_code, 0) << result.output;
    const auto report = read_json(file("report.json"));
    EXPECT_EQ(report.value("screen", ""), "scenes/smoke_next") << report.dump();
    // 60 frames make exactly one second, so a headless frame advances the game by a fixed 1/60 s
    // and not by the time that really passed.
    EXPECT_NEAR(report.value("seconds", 0.0), 1.0, 1e-6);
}

TEST_F(SmokeFixture, AScriptAimsAtElementsOfTheScreenShownWhenEachLineComesDue) {
    const auto result =
        run(base() + " --headless --seconds 5 --input-script " + script("named_targets.txt") +
                " --report " + quoted(file("report.json").string()),
            file("log.txt"));
    // The third line names a button the new screen does not have: the run stops there.
    EXPECT_EQ(result.exit_code, 1) << result.output;
    EXPECT_NE(result.output.find("named_targets.txt:5: nothing visible on screen is named "
                                 "@StartButton"),
              std::string::npos)
        << result.output;
    // The report is written even though the run failed, and it shows that the earlier lines had
    // already changed the screen.
    const auto report = read_json(file("report.json"));
    EXPECT_EQ(report.value("screen", ""), "scenes/smoke_next") << report.dump();
    // Well short of the 5 seconds asked for: the run ended at the failing line instead of playing
    // on to its limit.
    EXPECT_LT(report.value("seconds", 0.0), 2.0);
}

// Each case must fail with a message that names its cause; the exact exit code is left open here,
// unlike in the command line test below.
TEST_F(SmokeFixture, BadInputsEndCleanlyWithAMessage) {
    struct Case {
        std::string scene;
        std::string arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"scenes/smoke", " --headless --frames 5 --input-script " + script("broken.txt"),
         "broken.txt:2"},
        {"scenes/nowhere", " --headless --frames 5", "scenes/nowhere"},
        {"../outside", " --headless --frames 5", "leaves the data folder"},
        {"scenes/smoke", " --headless --window 12by7", "--window"},
    };
    for (const auto& c : cases) {
        // Each run overwrites the same log, so the output searched belongs to the current case
        // alone.
        const auto result = run(base(c.scene) + c.arguments, file("log.txt"));
        EXPECT_NE(result.exit_code, 0) << c.arguments;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

// Each case breaks one rule for an option's value or for options that belong together. The message
// must state what is accepted, so the texts here have to change along with the game's wording.
TEST_F(SmokeFixture, HostileCommandLinesEndAtOnceWithCodeTwoAndNameTheValidValues) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"--loadout= --seconds 1", "--loadout: wants 1 to 4 plant ids"},
        {"--loadout , --seconds 1", "from: pepper"},
        {"--seconds nan", "--seconds: wants a number of seconds, 0 or more; got 'nan'"},
        {"--frames 5 --level 11", "--level: wants a level from 1 to 10; got '11'"},
        {"--frames 5 --seed -1", "--seed: wants a whole number"},
        {"--frames 5 --screenshot " + quoted(file("shot.jpg").string()),
         "--screenshot: wants a file name ending in .png"},
        {"--frames 5 --level 2 --hero parsley", "--hero: wants one of broccoli, cabbage, carrot"},
        {"--frames 5 --coins 50", "--coins shapes a battle started with --level N"},
    };
    for (const auto& c : cases) {
        // A run that would never end fails here instead of hanging the suite.
        const auto result =
            run("timeout 60 " + base() + " --headless " + c.arguments, file("log.txt"));
        // timeout itself exits with 124 when it cuts a run short, so a hang cannot pass for the
        // expected 2.
        EXPECT_EQ(result.exit_code, 2) << c.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
    // The refused screenshot name must not have left a file behind either.
    EXPECT_FALSE(std::filesystem::exists(file("shot.jpg")));
}

TEST_F(SmokeFixture, TheScreenshotMakesItsFolderAndLeavesNoTemporary) {
    // Neither folder exists yet, so the game has to create two levels before it can write the
    // picture.
    const auto shots = file("shots") / "today";
    const auto result = run(
        base() + " --headless --frames 2 --screenshot " + quoted((shots / "smoke.png").string()),
        file("log.txt"));
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_TRUE(load_rgba(shots / "smoke.png")) << IMG_GetError();
    // Exactly one entry, the picture itself: a temporary file left beside it would make two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots), {}), 1);
}

TEST_F(SmokeFixture, AReportOntoALinkWritesTheLinksTarget) {
    // The folder has to exist, but the report in it does not: the link dangles until the game
    // writes through it.
    std::filesystem::create_directories(file("kept"));
    const auto link = file("report.json");
    // A relative target is resolved from the folder the link lies in, so this points into the
    // temporary folder whatever the working directory is.
    std::filesystem::create_symlink("kept/report.json", link);
    const auto result =
        run(base() + " --headless --frames 2 --report " + quoted(link.string()), file("log.txt"));
    ASSERT_EQ(result.exit_code, 0) << result.output;
    // Renaming a finished file over the link would replace it with a plain file and fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_json(file("kept") / "report.json").value("screen", ""), "scenes/smoke");
}

// The same click script as in the headless test, now with a real window of 1280x720 on a larger
// virtual screen, must reach the same next scene.
TEST_F(SmokeFixture, RealWindowUnderXvfbTakesAScriptedClick) {
    if (!have_command("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto result =
        run("env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1600x900x24' " + base() +
                " --window 1280x720 --seconds 3 --input-script " + script("click_start.txt") +
                " --report " + quoted(file("report.json").string()),
            file("log.txt"));
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(read_json(file("report.json")).value("screen", ""), "scenes/smoke_next");
}

// Here the click comes from outside the game, through the X server, so it also covers the path
// from window events to the button, which an input script does not prove.
TEST_F(SmokeFixture, RealWindowUnderXvfbTakesAnXdotoolClick) {
    if (!have_command("xvfb-run") || !have_command("xdotool")) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    // The script takes its arguments by position: binary, data folder, user folder, report file.
    const std::string command =
        "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1600x900x24' " +
        script("xdotool_click.sh") + " " + quoted(VK_BINARY) + " " + quoted(VK_SMOKE_DATA) + " " +
        quoted((dir.path() / "user").string()) + " " + quoted(file("report.json").string());
    const auto result = run(command, file("log.txt"));
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(read_json(file("report.json")).value("screen", ""), "scenes/smoke_next");
}
