/*
 * Records a health bar's drawing into a bare canvas, with no stage or battle, and reads the result
 * back from the draw commands and their vertices. One parameterised test feeds in a health and a
 * maximum and compares the number of commands, both colours and the width of the fill. A separate
 * test measures how far the background reaches beyond the bar. Expected colours are taken from an
 * unconfigured bar, so a change of palette does not break the cases.
 */
#include "game/enemies/enemy_health_bar.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/math/transform.hpp"
#include "engine/render/canvas.hpp"

namespace vk_test {
namespace {

using engine::Rgba;
using game::EnemyHealthBar;

const EnemyHealthBar DEFAULTS;

struct Drawn {
    size_t commands = 0;
    Rgba back;
    Rgba fill;
    float fill_width = 0.0f;
};

// The bar's own drawing, recorded at the origin; widths measured from the vertices.
Drawn draw(const EnemyHealthBar& bar) {
    engine::Canvas canvas;
    canvas.begin_element(&bar, engine::Transform::identity(), Rgba::white(), 0);
    bar.draw(canvas);
    Drawn drawn;
    drawn.commands = canvas.commands().size();
    // The background is command 0 and the fill command 1, and the fill may be missing, so each is
    // read only when it was recorded.
    if (drawn.commands > 0)
        drawn.back = canvas.commands()[0].color;
    if (drawn.commands > 1) {
        const auto& fill = canvas.commands()[1];
        // Starting from the opposite extremes lets the first vertex replace both. lowest() is
        // needed because min() of a float is its smallest positive value.
        float low = std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::lowest();
        for (uint32_t i = fill.first_vertex; i < fill.first_vertex + fill.vertex_count; ++i) {
            low = std::min(low, canvas.vertices()[i].position.x);
            high = std::max(high, canvas.vertices()[i].position.x);
        }
        drawn.fill = fill.color;
        drawn.fill_width = high - low;
    }
    return drawn;
}

struct BarCase {
    const char* what;
    double current;
    double maximum;
    size_t commands;
    Rgba fill;
    float fill_width;
};

class HealthBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(HealthBarTest, DrawsTheBackgroundAndTheFillInTheColourOfItsRatio) {
    const auto& c = GetParam();
    EnemyHealthBar bar;
    bar.set_health(c.current, c.maximum);
    const Drawn drawn = draw(bar);
    ASSERT_EQ(drawn.commands, c.commands);
    EXPECT_EQ(drawn.back, DEFAULTS.back_color());
    if (c.commands < 2)
        return;
    EXPECT_EQ(drawn.fill, c.fill);
    // One soft pixel of fringe on each side.
    EXPECT_NEAR(drawn.fill_width, c.fill_width, 2.1f);
}

// Width is 80 times the ratio: 31 of 100 gives 24.8. The tolerance is too wide to tell 24.8 from
// 24.0, so colour is what pins the threshold: exactly 30% is already low. 15 of 10 is held at the
// full 80, and a maximum of 0 draws no fill.
INSTANTIATE_TEST_SUITE_P(
    EnemyHealthBar, HealthBarTest,
    ::testing::Values(BarCase{"full", 10, 10, 2, DEFAULTS.high_color(), 80.0f},
                      BarCase{"thirty_one_percent", 31, 100, 2, DEFAULTS.high_color(), 24.8f},
                      BarCase{"thirty_percent", 3, 10, 2, DEFAULTS.low_color(), 24.0f},
                      BarCase{"empty", 0, 10, 1, {}, 0.0f},
                      BarCase{"over_full", 15, 10, 2, DEFAULTS.high_color(), 80.0f},
                      BarCase{"no_maximum", 5, 0, 1, {}, 0.0f}),
    [](const auto& test_case) { return std::string(test_case.param.what); });

TEST(HealthBarLayout, TheBackgroundIsOnePixelLargerOnEverySide) {
    EnemyHealthBar bar;
    bar.set_bar_width(100.0f);
    bar.set_bar_height(10.0f);
    engine::Canvas canvas;
    canvas.begin_element(&bar, engine::Transform::identity(), Rgba::white(), 0);
    bar.draw(canvas);
    const auto& back = canvas.commands().at(0);
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    for (uint32_t i = back.first_vertex; i < back.first_vertex + back.vertex_count; ++i) {
        left = std::min(left, canvas.vertices()[i].position.x);
        top = std::min(top, canvas.vertices()[i].position.y);
    }
    // Centred on the origin: the background starts at -(100 + 2) / 2, less the fringe.
    EXPECT_NEAR(left, -51.0f, 1.1f);
    // Same sum for the height: -(10 + 2) / 2 = -6, with up to a pixel of fringe above it.
    EXPECT_NEAR(top, -6.0f, 1.1f);
}

}  // namespace
}  // namespace vk_test
