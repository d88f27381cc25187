/*
 * Checks the built interface pictures against a table of expected sizes, one test run for each
 * table row. A row's name leads to a PNG file, which is loaded into RGBA bytes and probed for
 * size, visible content and clear corners. A second test samples the bodies of the panel and the
 * dialog for their opacity.
 */
#include <gtest/gtest.h>

#include <string>

#include "loaded_picture.hpp"

namespace {

// The name is both the file name without its extension and the suffix of the generated test's
// name, so it may hold just letters, digits and underscores and must be unique in the table.
struct KitPicture {
    std::string name;
    int width;
    int height;
};

// Every picture of the interface kit at its display size at 2560 x 1440.
const KitPicture KIT[] = {
    {"button_green", 360, 110},
    {"button_green_hover", 360, 110},
    {"button_green_pressed", 360, 110},
    {"button_orange", 360, 110},
    {"button_orange_hover", 360, 110},
    {"button_orange_pressed", 360, 110},
    {"button_disabled", 360, 110},
    {"toggle_on", 150, 80},
    {"toggle_off", 150, 80},
    {"checkbox_on", 72, 72},
    {"checkbox_off", 72, 72},
    {"panel", 800, 560},
    {"dialog", 1000, 600},
    {"icon_close", 120, 120},
    {"icon_pause", 120, 120},
    {"icon_play", 120, 120},
    {"icon_settings", 120, 120},
    {"icon_speed", 120, 120},
    {"icon_home", 120, 120},
    {"icon_back", 120, 120},
    {"icon_shop", 120, 120},
    {"slider_track", 600, 36},
    {"slider_knob", 64, 64},
};

std::filesystem::path kit_file(const std::string& name) {
    return std::filesystem::path(VK_DATA_DIR) / "assets" / "ui" / (name + ".png");
}

class KitPictureTest : public ::testing::TestWithParam<KitPicture> {};

TEST_P(KitPictureTest, IsBuiltAtDisplaySizeWithRoundedCorners) {
    const KitPicture& kit = GetParam();
    const LoadedPicture picture(kit_file(kit.name));
    // Has to stop the test here: the size and pixel calls below read the surface, which is null
    // after a failed load.
    ASSERT_TRUE(picture.valid()) << kit_file(kit.name) << ": " << IMG_GetError();
    EXPECT_EQ(picture.width(), kit.width);
    EXPECT_EQ(picture.height(), kit.height);
    EXPECT_TRUE(picture.any_visible());
    // Every kit piece is a rounded shape: a filled corner means a stray backdrop.
    EXPECT_EQ(picture.at(0, 0)[3], 0);
    EXPECT_EQ(picture.at(kit.width - 1, kit.height - 1)[3], 0);
}

INSTANTIATE_TEST_SUITE_P(Kit, KitPictureTest, ::testing::ValuesIn(KIT),
                         [](const auto& test_case) { return test_case.param.name; });

TEST(KitPanelTest, BodiesLetSixPercentOfTheSceneThrough) {
    struct Probe {
        std::string name;
        int x, y;
    };
    // The points are pixel positions inside each picture, two in each body, so an uneven fill
    // shows up as well.
    for (const Probe& probe : {Probe{"panel", 400, 280}, Probe{"dialog", 500, 400},
                               Probe{"panel", 60, 500}, Probe{"dialog", 940, 560}}) {
        const LoadedPicture picture(kit_file(probe.name));
        ASSERT_TRUE(picture.valid()) << probe.name;
        const int alpha = picture.at(probe.x, probe.y)[3];
        // An alpha of 240 out of 255 covers about 94 percent and lets about 6 percent through; 238
        // to 242 pass.
        EXPECT_NEAR(alpha, 240, 2) << probe.name << " at " << probe.x << "," << probe.y;
    }
}

}  // namespace
