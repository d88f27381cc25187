#include "engine/render/view_mapping.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

void expect_near(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct LetterboxCase {
    Vec2 output;
    float units_per_pixel;
    Rect viewport;
};

class ViewMappingLetterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(ViewMappingLetterbox, ScalesToFitAndCentres) {
    const LetterboxCase& c = GetParam();
    const ViewMapping view(c.output);
    EXPECT_FLOAT_EQ(view.units_per_pixel(), c.units_per_pixel);
    expect_near(view.viewport().position, c.viewport.position);
    expect_near(view.viewport().size, c.viewport.size);
    expect_near(view.to_output({0, 0}), c.viewport.position);
    expect_near(view.to_output(ViewMapping::DESIGN_SIZE), c.viewport.end());
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ViewMappingLetterbox,
    ::testing::Values(LetterboxCase{{2560, 1440}, 1.0f, {0, 0, 2560, 1440}},
                      LetterboxCase{{1600, 900}, 1.6f, {0, 0, 1600, 900}},
                      // Square: bars above and below.
                      LetterboxCase{{1000, 1000}, 2.56f, {0, 218.75f, 1000, 562.5f}},
                      // Very wide: bars left and right.
                      LetterboxCase{{3000, 900}, 1.6f, {700, 0, 1600, 900}},
                      // A minimised window reports nothing; the mapping stays finite.
                      LetterboxCase{{0, 0}, 2560.0f, {0, 0.21875f, 1, 0.5625f}}));

TEST(ViewMappingTest, WindowPointsRoundTripThroughTheLetterbox) {
    // A HiDPI window: 1000 x 1000 points shown with 2000 x 2000 pixels.
    const ViewMapping view({2000, 2000});
    const Vec2 window{1000, 1000};
    for (const Vec2 design : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{2560, 1440}, Vec2{17.5f, 1300}}) {
        const Vec2 pixel = view.to_output(design);
        expect_near(view.window_to_design(pixel * 0.5f, window), design);
    }
    // The top bar lies above the design space.
    EXPECT_LT(view.window_to_design({500, 100}, window).y, 0.0f);
    expect_near(view.window_motion_to_design({10, -5}, window), {25.6f, -12.8f});
}

}  // namespace
}  // namespace engine
