// A real window under Xvfb, which runs no window manager, changed as a player changes it:
// resized, switched to full screen and back with F11. The window's picture is grabbed from
// the X server before and after each change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "smoke_support.hpp"
#include "support/temp_dir.hpp"

namespace {

using smoke::Pixel;

constexpr int SCREEN_WIDTH = 1920;
constexpr int SCREEN_HEIGHT = 1080;
constexpr float DESIGN_WIDTH = 2560.0f;
constexpr float DESIGN_HEIGHT = 1440.0f;

// Something on screen that a wrong picture loses: a box in design pixels and the colour of
// what it shows, as the share of its pixels that have that colour.
struct Landmark {
    const char* name;
    SDL_Rect design_box;
    bool (*matches)(Pixel);
    double least_share;  // before any change: the box is on the thing
};

const Landmark LANDMARKS[] = {
    {"the pepper by the castle (Cell8)",
     {1685, 612, 150, 150},
     [](Pixel p) { return p.r > 170 && p.g < 120 && p.b < 100 && p.r > p.g + 80; },
     0.05},
    {"the top bar's coin",
     {62, 50, 58, 58},
     [](Pixel p) { return p.r > 200 && p.g > 140 && p.b < 110; },
     0.15},
    {"the gold right end of the top bar",
     {2520, 40, 20, 80},
     [](Pixel p) { return p.r > 200 && p.g > 160 && p.b < 120; },
     0.08},
};

// The box where the letterboxed design space puts it in a window of that size.
SDL_Rect in_window(SDL_Rect design, int width, int height) {
    const float scale = std::min(static_cast<float>(width) / DESIGN_WIDTH,
                                 static_cast<float>(height) / DESIGN_HEIGHT);
    const float left = (static_cast<float>(width) - DESIGN_WIDTH * scale) * 0.5f;
    const float top = (static_cast<float>(height) - DESIGN_HEIGHT * scale) * 0.5f;
    const auto at = [scale](float offset, int design_value) {
        return static_cast<int>(offset + static_cast<float>(design_value) * scale);
    };
    const int x0 = at(left, design.x);
    const int y0 = at(top, design.y);
    return {x0, y0, std::max(1, at(left, design.x + design.w) - x0),
            std::max(1, at(top, design.y + design.h) - y0)};
}

double share(SDL_Surface* grab, const Landmark& landmark) {
    const SDL_Rect box = in_window(landmark.design_box, grab->w, grab->h);
    return static_cast<double>(smoke::count_where(grab, box, landmark.matches)) /
           static_cast<double>(box.w * box.h);
}

struct Change {
    const char* what;  // as the script takes it
    int width;         // the window's size after it
    int height;
};

struct Session {
    const char* name;
    const char* options;  // for the game
    int width;            // the window's size at the start
    int height;
    std::vector<Change> changes;
};

void PrintTo(const Session& session, std::ostream* out) {
    *out << session.name;
}

class WindowChanges : public ::testing::TestWithParam<Session> {};

// After every change the window has the size asked for (the screen's when full) and the
// drawing fills it as that size lets it: the pepper, the coin and the bar's end look as they
// did before the first change. A picture drawn nearly transparent after a resize fails it, as
// does a screen-sized picture drawn into an unchanged window, which cuts off the bar's end.
TEST_P(WindowChanges, EveryPictureFollowsTheWindow) {
    if (!smoke::have_command("xvfb-run") || !smoke::have_command("xdotool") ||
        !smoke::have_command("xwd")) {
        GTEST_SKIP() << "xvfb-run, xdotool or xwd is not installed";
    }
    const Session& session = GetParam();
    vk_test::TempDir dir;
    std::string command = "env -u SDL_VIDEODRIVER GAME_OPTIONS=" + smoke::quoted(session.options) +
                          " xvfb-run -a -s '-screen 0 " + std::to_string(SCREEN_WIDTH) + "x" +
                          std::to_string(SCREEN_HEIGHT) + "x24' " +
                          smoke::quoted(std::string(VK_SMOKE_SCRIPTS) + "/window_changes.sh") +
                          " " + smoke::quoted(VK_BINARY) + " " + smoke::quoted(VK_DATA_DIR) + " " +
                          smoke::quoted((dir.path() / "user").string()) + " " +
                          smoke::quoted(dir.path().string());
    for (const Change& change : session.changes)
        command += std::string(" ") + change.what;
    const auto result = smoke::run(command, dir.path() / "log.txt");
    ASSERT_EQ(result.exit_code, 0) << result.output;

    const auto first = smoke::load_xwd(dir.path() / "0.xwd");
    ASSERT_TRUE(first) << "no window picture before the changes";
    ASSERT_EQ(first->w, session.width);
    ASSERT_EQ(first->h, session.height);
    std::vector<double> before;
    for (const Landmark& landmark : LANDMARKS) {
        before.push_back(share(first.get(), landmark));
        ASSERT_GE(before.back(), landmark.least_share) << landmark.name << " before the changes";
    }
    for (size_t step = 0; step < session.changes.size(); ++step) {
        const Change& change = session.changes[step];
        const std::string after =
            "after change " + std::to_string(step + 1) + " (" + change.what + ")";
        const auto grab = smoke::load_xwd(dir.path() / (std::to_string(step + 1) + ".xwd"));
        ASSERT_TRUE(grab) << "no window picture " << after;
        EXPECT_EQ(grab->w, change.width) << after;
        EXPECT_EQ(grab->h, change.height) << after;
        for (size_t i = 0; i < std::size(LANDMARKS); ++i) {
            EXPECT_GE(share(grab.get(), LANDMARKS[i]), before[i] * 0.6)
                << LANDMARKS[i].name << " " << after;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, WindowChanges,
                         ::testing::Values(Session{"Windowed",
                                                   "",
                                                   1600,
                                                   900,
                                                   {{"resize:1200x900", 1200, 900},
                                                    {"resize:1600x900", 1600, 900},
                                                    {"key:F11", SCREEN_WIDTH, SCREEN_HEIGHT},
                                                    {"key:F11", 1600, 900},
                                                    {"resize:1000x700", 1000, 700},
                                                    {"key:F11", SCREEN_WIDTH, SCREEN_HEIGHT},
                                                    {"key:F11", 1000, 700}}},
                                           Session{"StartedFullScreen",
                                                   "--fullscreen",
                                                   SCREEN_WIDTH,
                                                   SCREEN_HEIGHT,
                                                   {{"key:F11", 1600, 900},
                                                    {"key:F11", SCREEN_WIDTH, SCREEN_HEIGHT}}}),
                         [](const ::testing::TestParamInfo<Session>& session) {
                             return std::string(session.param.name);
                         });

}  // namespace
