/*
 * Checks where a picture lands and which part of it is shown. The fitting function is tested alone
 * first, with a table of natural sizes and boxes, since it needs no stage. The remaining tests
 * draw real picture elements and compare their commands, which shows that the element applies the
 * fit at its own place and handles mirroring, absent files and nine-slice borders. The bounds of
 * the commands are in stage coordinates, so an element's position is added to what the fit yields.
 */
#include "engine/ui/picture.hpp"

#include <gtest/gtest.h>

#include "engine/ui/picture_fit.hpp"
#include "ui_stage.hpp"

namespace engine {
namespace {

// One call of the fitting function: the picture's own size, the box to fill, and the result. The
// result holds the rectangle to draw into and then the region of the picture to take, where an
// empty region goes with drawing the whole picture.
struct FitCase {
    const char* name;
    PictureFit fit;
    Vec2 natural;
    Rect box;
    FittedPicture expected;
};

class PictureFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFitCases, PlacesThePictureInItsBox) {
    const FitCase& c = GetParam();
    EXPECT_EQ(fit_picture(c.fit, c.natural, c.box), c.expected);
}

// With keep_aspect the smaller scale wins: 50 x 100 in 400 x 200 allows 8 or 2, so it becomes 100
// x 200 at x = (400 - 100) / 2 = 150. With keep_aspect_covered the larger wins and the region is
// cut instead: 100 x 200 over 200 x 100 scales by 2, so only 100 x 50 of the picture shows, from y
// = (200 - 50) / 2 = 75. A natural size of zero has no aspect to keep, so the box is used as it
// is.
INSTANTIATE_TEST_SUITE_P(Fits, PictureFitCases,
                         ::testing::Values(FitCase{"stretch",
                                                   PictureFit::stretch,
                                                   {200, 100},
                                                   {10, 10, 100, 100},
                                                   {{10, 10, 100, 100}, {}}},
                                           FitCase{"wide_in_square",
                                                   PictureFit::keep_aspect,
                                                   {200, 100},
                                                   {0, 0, 100, 100},
                                                   {{0, 25, 100, 50}, {}}},
                                           FitCase{"tall_in_wide",
                                                   PictureFit::keep_aspect,
                                                   {50, 100},
                                                   {0, 0, 400, 200},
                                                   {{150, 0, 100, 200}, {}}},
                                           FitCase{"same_aspect_grows",
                                                   PictureFit::keep_aspect,
                                                   {16, 9},
                                                   {0, 0, 2560, 1440},
                                                   {{0, 0, 2560, 1440}, {}}},
                                           FitCase{"wide_covers_square",
                                                   PictureFit::keep_aspect_covered,
                                                   {200, 100},
                                                   {0, 0, 100, 100},
                                                   {{0, 0, 100, 100}, {50, 0, 100, 100}}},
                                           FitCase{"tall_covers_wide",
                                                   PictureFit::keep_aspect_covered,
                                                   {100, 200},
                                                   {0, 0, 200, 100},
                                                   {{0, 0, 200, 100}, {0, 75, 100, 50}}},
                                           FitCase{"centred_smaller",
                                                   PictureFit::centered,
                                                   {40, 20},
                                                   {0, 0, 100, 100},
                                                   {{30, 40, 40, 20}, {}}},
                                           FitCase{"centred_larger_overhangs",
                                                   PictureFit::centered,
                                                   {200, 100},
                                                   {0, 0, 100, 100},
                                                   {{-50, 0, 200, 100}, {}}},
                                           FitCase{"not_loaded_stretches",
                                                   PictureFit::keep_aspect,
                                                   {0, 0},
                                                   {0, 0, 100, 50},
                                                   {{0, 0, 100, 50}, {}}}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

class PictureTest : public UiStage {};

TEST_F(PictureTest, DrawsItsTextureWhereItsFitPlacesIt) {
    const TextureId icon = renderer.add("icon.png", {200, 100});
    auto* picture = add_at<Picture>({100, 200, 100, 100});
    picture->set_picture("assets/ui/icon.png");
    picture->set_fit(PictureFit::keep_aspect);
    frame();
    const auto commands = commands_of(picture);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].texture, icon);
    // Scaled by half the picture is 100 x 50, centred in the height at 200 + (100 - 50) / 2 = 225.
    EXPECT_EQ(bounds_of(commands[0]), (Rect{100, 225, 100, 50}));
    EXPECT_EQ(picture->natural_size(), (Vec2{200, 100}));
}

TEST_F(PictureTest, MirroringFlipsThePictureInPlace) {
    renderer.add("leaf.png", {100, 100});
    auto* picture = add_at<Picture>({0, 0, 100, 100});
    picture->set_picture("leaf.png");
    picture->set_flip_h(true);
    frame();
    const auto commands = commands_of(picture);
    ASSERT_EQ(commands.size(), 1u);
    // Mirroring must not move the picture, so the bounds stay equal to the element's rectangle and
    // only the texture coordinates change.
    EXPECT_EQ(bounds_of(commands[0]), (Rect{0, 0, 100, 100}));
    // The corner drawn at the top left samples the picture's top right.
    for (uint32_t i = 0; i < commands[0].vertex_count; ++i) {
        // A command's vertices are a range in the canvas's shared vertex list, so the index starts
        // at first_vertex.
        const Vertex& v = stage.canvas().vertices()[commands[0].first_vertex + i];
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x < 50 ? 1.0f : 0.0f);
    }
}

TEST_F(PictureTest, MissingPictureDrawsNothing) {
    auto* picture = add_at<Picture>({0, 0, 100, 100});
    picture->set_picture("assets/ui/nowhere.png");
    frame();
    EXPECT_TRUE(commands_of(picture).empty());
    // A picture that cannot be found reports a zero size, the same value the fitting table uses
    // for one that is not loaded.
    EXPECT_EQ(picture->natural_size(), (Vec2{}));
}

TEST_F(PictureTest, NineSliceKeepsCornersAtTheirSize) {
    renderer.add("panel.png", {100, 100});
    auto* picture = add_at<Picture>({0, 0, 400, 60});
    picture->set_picture("panel.png");
    picture->set_slice(40.0f);
    frame();
    const auto commands = commands_of(picture);
    // Too low for two 40 texel margins: they share the 60 and the middle row goes.
    ASSERT_EQ(commands.size(), 6u);
    // Only the height is short, so only it is scaled: the two margins of 40 become 30 each while
    // the corner keeps its width of 40.
    EXPECT_EQ(bounds_of(commands[0]), (Rect{0, 0, 40, 30}));
    EXPECT_EQ(bounds_of(commands[1]), (Rect{40, 0, 320, 30}));
    // Patches run row by row from the top left, so with two rows of three the last index, 5, is
    // the bottom right corner.
    EXPECT_EQ(bounds_of(commands[5]), (Rect{360, 30, 40, 30}));
    picture->set_size({400, 200});
    frame();
    const auto tall = commands_of(picture);
    ASSERT_EQ(tall.size(), 9u);
    EXPECT_EQ(bounds_of(tall[0]), (Rect{0, 0, 40, 40}));
    // Index 4 is the middle of three rows. It takes what the margins leave: 400 - 80 = 320 by 200
    // - 80 = 120.
    EXPECT_EQ(bounds_of(tall[4]), (Rect{40, 40, 320, 120}));
    EXPECT_EQ(bounds_of(tall[8]), (Rect{360, 160, 40, 40}));
    // At its own size it is one picture: nine patches would only add seams and work.
    picture->set_size({100, 100});
    frame();
    const auto natural = commands_of(picture);
    ASSERT_EQ(natural.size(), 1u);
    EXPECT_EQ(bounds_of(natural[0]), (Rect{0, 0, 100, 100}));
}

}  // namespace
}  // namespace engine
