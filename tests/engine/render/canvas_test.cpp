/*
 * Records drawing calls on a canvas and inspects what it stored: a list of commands, each pointing
 * into shared vertex and index arrays or at a text run. Tests first begin an element, which sets
 * the transform, colour modulate and layer for the calls that follow, then draw and look up a
 * command's vertices through its first_vertex. Together they pin down transforms, colours, draw
 * order, soft edges, texture coordinates and empty shapes. The last test replays a large frame and
 * checks that warmed-up buffers are reused without allocating.
 */
#include "engine/render/canvas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "allocation_counter.hpp"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void expect_near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The corners of everything a command drew.
Rect bounds_of(const Canvas& canvas, const DrawCommand& command) {
    const auto& v = canvas.vertices();
    // Starts from the first vertex rather than from zero, which would stretch the box to the
    // origin. The command must therefore have at least one vertex.
    Vec2 lo = v[command.first_vertex].position;
    Vec2 hi = lo;
    for (uint32_t i = 0; i < command.vertex_count; ++i) {
        const Vec2 p = v[command.first_vertex + i].position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

// An element at (100, 50), turned a quarter clockwise and drawn twice as large.
const Transform kTurned = Transform::from_parts({100.0f, 50.0f}, kPi / 2.0f, {2.0f, 2.0f});

TEST(CanvasTest, RecordsInDesignCoordinatesThroughTheElementTransform) {
    Canvas canvas;
    canvas.begin_element(nullptr, kTurned, Rgba::white(), 0);
    canvas.picture(7, {32, 16}, Rect{0, 0, 10, 5});
    canvas.fill_rect(Rect{0, 0, 10, 5}, Rgba::white());

    const auto& v = canvas.vertices();
    const DrawCommand& picture = canvas.commands()[0];
    // Local x runs down the screen, local y to the left, both doubled.
    expect_near(v[picture.first_vertex + 0].position, {100, 50});
    // Local (10, 0) is doubled to (20, 0), turned to (0, 20) and moved to (100, 70). The order is
    // scale, turn, then move.
    expect_near(v[picture.first_vertex + 1].position, {100, 70});
    expect_near(v[picture.first_vertex + 2].position, {90, 70});
    expect_near(v[picture.first_vertex + 3].position, {90, 50});

    // The fill reaches half a pixel beyond the rectangle's true edge.
    const Rect filled = bounds_of(canvas, canvas.commands()[1]);
    // The true area is 10 by 20 from (90, 50). The fringe adds half a pixel on each side after the
    // element's scale; if it were doubled as well, the size would be 12 by 22.
    expect_near(filled.position, {89.5f, 49.5f});
    expect_near(filled.size, {11.0f, 21.0f});
}

TEST(CanvasTest, PushedTransformsNestAndPopBack) {
    Canvas canvas;
    canvas.begin_element(nullptr, Transform::translation({100, 0}), Rgba::white(), 0);
    canvas.push_transform(Transform::from_parts({10, 0}, 0.0f, {-1.0f, 1.0f}));
    canvas.picture(1, {4, 4}, Rect{0, 0, 4, 4});
    canvas.pop_transform();
    canvas.picture(1, {4, 4}, Rect{0, 0, 4, 4});

    const auto& v = canvas.vertices();
    // Local (4, 0) is mirrored to (-4, 0), moved by the pushed 10 to (6, 0), then by the element's
    // 100 to 106. After the pop only the element's transform is left, giving 104.
    expect_near(v[canvas.commands()[0].first_vertex + 1].position, {106, 0});  // mirrored
    expect_near(v[canvas.commands()[1].first_vertex + 1].position, {104, 0});
}

TEST(CanvasTest, ColoursAreMultipliedByTheModulate) {
    Canvas canvas;
    const Rgba modulate{1.0f, 0.5f, 0.5f, 0.5f};
    canvas.begin_element(nullptr, Transform::identity(), modulate, 0);
    canvas.fill_rect(Rect{0, 0, 10, 10}, Rgba{0.5f, 1.0f, 1.0f, 1.0f});
    canvas.picture(3, {8, 8}, Rect{0, 0, 8, 8}, Rgba{1.0f, 1.0f, 0.0f, 0.5f});
    canvas.polyline(std::vector<Vec2>{{0, 0}, {50, 0}}, Rgba::white(), 4.0f);

    const auto& commands = canvas.commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].color, (Rgba{0.5f, 0.5f, 0.5f, 0.5f}));
    // Multiplied channel by channel, alpha included: 1 * 1, 1 * 0.5, 0 * 0.5 and 0.5 * 0.5.
    EXPECT_EQ(commands[1].color, (Rgba{1.0f, 0.5f, 0.0f, 0.25f}));
    EXPECT_EQ(commands[2].color, modulate);
    float strongest = 0.0f;
    for (const DrawCommand& command : commands) {
        for (uint32_t i = 0; i < command.vertex_count; ++i) {
            const Rgba c = canvas.vertices()[command.first_vertex + i].color;
            // Fringe vertices may be fainter than the command's colour but must keep its hue, or
            // soft edges would show a tint.
            EXPECT_EQ(c.with_alpha(0.0f), command.color.with_alpha(0.0f));
            EXPECT_LE(c.a, command.color.a);
            strongest = std::max(strongest, c.a);
        }
    }
    // The upper bound above would also hold if everything were transparent, so some vertex must
    // reach the full 0.5.
    EXPECT_FLOAT_EQ(strongest, 0.5f);
}

TEST(CanvasTest, SortedOrderIsByLayerThenRecordingOrder) {
    Canvas canvas;
    for (int layer : {2, 0, 1, 0, 2}) {
        canvas.begin_element(nullptr, Transform::identity(), Rgba::white(), layer);
        canvas.fill_rect(Rect{0, 0, 1, 1}, Rgba::white());
    }
    // Commands 1 and 3 share layer 0 and keep their recording order, as do 0 and 4 on layer 2. An
    // unstable sort could swap them and change what covers what.
    EXPECT_EQ(canvas.sorted_order(), (std::vector<uint32_t>{1, 3, 2, 0, 4}));

    // Recording more invalidates the order.
    canvas.begin_element(nullptr, Transform::identity(), Rgba::white(), -1);
    // Command 5 is recorded last but lies on layer -1, so it has to move to the front of an order
    // that was already computed.
    canvas.fill_circle({0, 0}, 5.0f, Rgba::white());
    EXPECT_EQ(canvas.sorted_order(), (std::vector<uint32_t>{5, 1, 3, 2, 0, 4}));
}

// An element that forgets to switch additive drawing off must not light up the next one.
TEST(CanvasTest, AdditiveDrawingLastsUntilSwitchedOffOrTheNextElement) {
    Canvas canvas;
    canvas.begin_element(nullptr, Transform::identity(), Rgba::white(), 0);
    canvas.fill_rect(Rect{0, 0, 1, 1}, Rgba::white());
    canvas.set_additive(true);
    canvas.fill_circle({0, 0}, 5.0f, Rgba::white());
    canvas.picture(TextureId{1}, {4, 4}, Rect{0, 0, 4, 4});
    canvas.set_additive(false);
    canvas.fill_rect(Rect{0, 0, 1, 1}, Rgba::white());
    canvas.set_additive(true);
    // Additive drawing is still on here; beginning the element is what resets it for the last
    // rectangle.
    canvas.begin_element(nullptr, Transform::identity(), Rgba::white(), 0);
    canvas.fill_rect(Rect{0, 0, 1, 1}, Rgba::white());

    std::vector<bool> additive;
    for (const DrawCommand& command : canvas.commands())
        additive.push_back(command.additive);
    EXPECT_EQ(additive, (std::vector<bool>{false, true, true, false, false}));
}

TEST(CanvasTest, ConcavePolygonGivesEarTrianglesPlusAFringe) {
    Canvas canvas;
    canvas.begin_element(nullptr, Transform::identity(), Rgba::white(), 0);
    // An L: six corners, one of them reflex.
    const std::vector<Vec2> outline{{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}};
    canvas.fill_polygon(outline, Rgba::white());

    const DrawCommand& command = canvas.commands().at(0);
    const uint32_t n = 6;
    EXPECT_EQ(command.vertex_count, 2 * n);  // an inner and an outer ring
    // Six corners give 6 - 2 = 4 triangles inside, and each of the six edges gets a fringe quad of
    // two more: 3 * (4 + 12) = 48 indices.
    EXPECT_EQ(command.index_count, 3 * ((n - 2) + 2 * n));
    size_t clear = 0;
    for (uint32_t i = 0; i < command.vertex_count; ++i) {
        if (canvas.vertices()[command.first_vertex + i].color.a == 0.0f)
            ++clear;
    }
    // One ring is fully transparent and the other is not, so the fringe fades to nothing around
    // the whole outline.
    EXPECT_EQ(clear, n);
}

struct RectEdgeCase {
    const char* name;
    bool whole_pixels;
    Transform transform;
    bool hard;  // exactly the rectangle, four corners at full colour
};

class CanvasRectEdges : public ::testing::TestWithParam<RectEdgeCase> {};

// Only a renderer that rounds vertices to whole pixels gets hard edges, and only where the
// edges stay upright; a mirror keeps them upright, a turn does not.
TEST_P(CanvasRectEdges, FringesRectanglesUnlessTheyLandOnWholePixels) {
    const RectEdgeCase& c = GetParam();
    Canvas canvas;
    canvas.set_whole_pixel_vertices(c.whole_pixels);
    canvas.begin_element(nullptr, c.transform, Rgba::white(), 0);
    canvas.fill_rect(Rect{0, 0, 10, 5}, Rgba{1, 0, 0, 0.5f});
    ASSERT_EQ(canvas.commands().size(), 1u);
    const DrawCommand& command = canvas.commands()[0];
    if (!c.hard) {
        // Any vertex beyond the four corners shows that a fringe was added; its exact shape does
        // not matter here.
        EXPECT_GT(command.vertex_count, 4u);
        return;
    }
    EXPECT_EQ(command.vertex_count, 4u);
    EXPECT_EQ(command.index_count, 6u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(canvas.vertices()[i].color, (Rgba{1, 0, 0, 0.5f}));
    const Vec2 a = c.transform.apply({0, 0});
    const Vec2 b = c.transform.apply({10, 5});
    const Rect drawn = bounds_of(canvas, command);
    // A mirror swaps the left and right corners: with the origin at x = 30, local 0 and 10 land on
    // 30 and 20, so the box starts at 20 and is 10 wide.
    expect_near(drawn.position, {std::min(a.x, b.x), std::min(a.y, b.y)});
    expect_near(drawn.size, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasRectEdges,
    ::testing::Values(RectEdgeCase{"between_pixels", false, Transform::translation({3, 4}), false},
                      RectEdgeCase{"whole_pixels", true, Transform::translation({3, 4}), true},
                      RectEdgeCase{"whole_pixels_scaled", true,
                                   Transform::from_parts({3, 4}, 0.0f, {2.0f, 0.5f}), true},
                      RectEdgeCase{"whole_pixels_mirrored", true,
                                   Transform::from_parts({30, 4}, 0.0f, {-1.0f, 1.0f}), true},
                      RectEdgeCase{"whole_pixels_turned", true, kTurned, false}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Corner k at angle 2πk/n: a square standing on a corner, and nothing for no radius.
TEST(CanvasTest, RegularPolygonsPutTheirFirstCornerOnPlusX) {
    Canvas canvas;
    canvas.begin_element(nullptr, Transform::translation({100, 50}), Rgba::white(), 0);
    canvas.fill_regular_polygon({5, 0}, 10.0f, 4, Rgba::white());
    // With no radius nothing is recorded, so the command count below stays at one.
    canvas.fill_regular_polygon({5, 0}, 0.0f, 4, Rgba::white());
    ASSERT_EQ(canvas.commands().size(), 1u);
    const DrawCommand& command = canvas.commands()[0];
    EXPECT_EQ(command.vertex_count, 8u);  // four corners, each with its fringe point
    const Rect drawn = bounds_of(canvas, command);
    // The centre lands on (105, 50) and the corners 10 away, a box of 20 from (95, 40). Moving
    // each slanted edge out by half a pixel pushes a corner out by 0.5 * √2, about 0.7, hence 94.3
    // and 21.4.
    expect_near(drawn.position, {94.3f, 39.3f}, 0.1f);
    expect_near(drawn.size, {21.4f, 21.4f}, 0.1f);
}

TEST(CanvasTest, ShapesWithoutAreaLeaveNoCommand) {
    Canvas canvas;
    canvas.begin_element(nullptr, Transform::identity(), Rgba::white(), 0);
    canvas.fill_polygon(std::vector<Vec2>{{0, 0}, {10, 0}}, Rgba::white());
    // Three points are enough for a polygon, but these lie on one line and enclose nothing.
    canvas.fill_polygon(std::vector<Vec2>{{0, 0}, {10, 0}, {20, 0}}, Rgba::white());
    canvas.fill_circle({0, 0}, 0.0f, Rgba::white());
    canvas.polyline(std::vector<Vec2>{{5, 5}}, Rgba::white(), 3.0f);
    canvas.picture(NO_TEXTURE, {8, 8}, Rect{0, 0, 8, 8});
    canvas.text("", Rect{0, 0, 100, 20}, TextStyle{});
    EXPECT_TRUE(canvas.commands().empty());
    // Dropping the command is not enough: vertices left behind would belong to no command.
    EXPECT_TRUE(canvas.vertices().empty());
}

TEST(CanvasTest, CirclesGetMoreSegmentsWhenLargerOnScreen) {
    Canvas canvas;
    // Clears the canvas first, so at(0) is the circle just drawn and not one from an earlier call.
    const auto vertices_for = [&](float scale, float units_per_pixel) {
        canvas.clear();
        canvas.set_units_per_pixel(units_per_pixel);
        canvas.begin_element(nullptr, Transform::from_parts({}, 0.0f, {scale, scale}),
                             Rgba::white(), 0);
        canvas.fill_circle({0, 0}, 20.0f, Rgba::white());
        return canvas.commands().at(0).vertex_count;
    };
    const uint32_t plain = vertices_for(1.0f, 1.0f);
    // The radius of 20 units covers 20 pixels in the plain case, 80 at scale 4, and 5 when a pixel
    // spans four units. Detail must follow the size on screen, not the radius passed in.
    EXPECT_GT(vertices_for(4.0f, 1.0f), plain);
    EXPECT_LT(vertices_for(1.0f, 4.0f), plain);
}

// The source is in texture pixels, and an empty one stands for the whole texture. The expected
// values belong to the drawn rectangle's corners, so mirroring shows up as swapped u values.
struct PictureUvCase {
    Rect source;
    bool mirror;
    Vec2 top_left_uv;
    Vec2 bottom_right_uv;
};

class CanvasPictureUv : public ::testing::TestWithParam<PictureUvCase> {};

TEST_P(CanvasPictureUv, MapsTheSourceRectangleAndMirrors) {
    const PictureUvCase& c = GetParam();
    Canvas canvas;
    canvas.begin_element(nullptr, Transform::identity(), Rgba::white(), 0);
    canvas.picture(5, {64, 32}, Rect{10, 10, 20, 20}, Rgba::white(), c.source, c.mirror);
    const DrawCommand& command = canvas.commands().at(0);
    EXPECT_EQ(command.shape, DrawCommand::Shape::picture);
    EXPECT_EQ(command.texture, 5u);
    const auto& v = canvas.vertices();
    expect_near(v[command.first_vertex].uv, c.top_left_uv);
    expect_near(v[command.first_vertex + 2].uv, c.bottom_right_uv);
    // Vertices run top left, top right, bottom right, so the second one takes its u from the right
    // and its v from the top.
    expect_near(v[command.first_vertex + 1].uv, {c.bottom_right_uv.x, c.top_left_uv.y});
}

// Dividing by the 64 by 32 texture, x from 16 to 32 gives u from 0.25 to 0.5, and y from 8 to 24
// gives v from 0.25 to 0.75. Mirroring swaps u and leaves v alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasPictureUv,
    ::testing::Values(PictureUvCase{{}, false, {0, 0}, {1, 1}},
                      PictureUvCase{{}, true, {1, 0}, {0, 1}},
                      PictureUvCase{{16, 0, 16, 32}, false, {0.25f, 0}, {0.5f, 1}},
                      PictureUvCase{{16, 8, 16, 16}, true, {0.5f, 0.25f}, {0.25f, 0.75f}}));

TEST(CanvasTest, TextRecordsARunWithItsTransform) {
    Canvas canvas;
    canvas.begin_element(nullptr, kTurned, Rgba{1, 1, 1, 0.5f}, 3);
    TextStyle style;
    style.size = 48.0f;
    canvas.text("蔬菜守城记", Rect{0, 0, 300, 60}, style, TextAlign::center, TextAlign::end, true);

    const DrawCommand& command = canvas.commands().at(0);
    EXPECT_EQ(command.shape, DrawCommand::Shape::text);
    EXPECT_EQ(command.layer, 3);
    EXPECT_EQ(command.color.a, 0.5f);
    ASSERT_EQ(canvas.text_runs().size(), 1u);
    // Text has no corners to check; the command holds an index into the list of runs, which keeps
    // what is needed to lay the text out later.
    const TextRun& run = canvas.text_runs()[command.text_run];
    EXPECT_EQ(run.text, "蔬菜守城记");
    EXPECT_EQ(run.style.size, 48.0f);
    EXPECT_EQ(run.align_x, TextAlign::center);
    EXPECT_TRUE(run.wrap);
    // The run carries the element's whole transform, turn and scale included, so local (10, 0)
    // ends up at (100, 70) as it does for shapes.
    expect_near(run.transform.apply({10, 0}), kTurned.apply({10, 0}));

    canvas.clear();
    EXPECT_TRUE(canvas.text_runs().empty());
}

// A frame like a busy screen's: every kind of primitive, nested transforms, text.
void draw_busy_frame(Canvas& canvas) {
    // Static, so the vector is allocated once, during the first warm-up frame, and does not
    // disturb the count afterwards.
    static const std::vector<Vec2> star{{0, -30}, {8, -8}, {30, 0},  {8, 8},
                                        {0, 30},  {-8, 8}, {-30, 0}, {-8, -8}};
    // Clearing has to empty the lists while keeping their memory; otherwise each frame would grow
    // them again.
    canvas.clear();
    for (int i = 0; i < 200; ++i) {
        const auto f = static_cast<float>(i);
        // Positions, angles and sizes depend on i alone, so each frame asks for exactly as much
        // room as the one before. The four alternating layers give the sort real work.
        canvas.begin_element(nullptr, Transform::from_parts({f * 10, f * 5}, f * 0.1f, {1, 1}),
                             Rgba::white(), i % 4);
        canvas.fill_polygon(star, Rgba::hex(0x5fb548));
        canvas.fill_circle({0, 0}, 10.0f + f * 0.2f, Rgba::hex(0xf08a24));
        canvas.pie({0, 0}, 25.0f, 0.0f, f * 0.03f, Rgba::white());
        canvas.push_transform(Transform::from_parts({5, 5}, 0.5f, {-1, 1}));
        canvas.arc({0, 0}, 40.0f, 0.0f, 2.0f, Rgba::black(), 3.0f);
        canvas.polyline(star, Rgba::black(), 2.0f, true);
        canvas.pop_transform();
        canvas.fill_rounded_rect(Rect{0, 0, 120, 40}, 12.0f, Rgba::hex(0x0e131c, 0.94f));
        canvas.picture(1, {64, 64}, Rect{0, 0, 64, 64}, Rgba::white(), {}, i % 2 == 0);
        canvas.text("金币 12 钻石 3", Rect{0, 0, 200, 40}, TextStyle{});
    }
    // Asked for here so that memory used by sorting falls under the measurement too.
    canvas.sorted_order();
}

TEST(CanvasTest, SteadyFrameDoesNotAllocate) {
    Canvas canvas;
    canvas.set_units_per_pixel(0.625f);
    // The warm-up frames let the buffers grow to their final size, so later allocations would come
    // from steady use and not from growth.
    for (int warm = 0; warm < 2; ++warm)
        draw_busy_frame(canvas);
    const size_t commands = canvas.commands().capacity();
    const size_t vertices = canvas.vertices().capacity();
    const size_t indices = canvas.indices().capacity();
    // An address that stays the same shows that the list of runs was not moved to a new block.
    const TextRun* runs = canvas.text_runs().data();

    // Read after the warm-up and just before the loop, with no assertions inside it, so the
    // difference comes from the frames alone.
    const size_t before = render_test::allocations();
    for (int frame = 0; frame < 5; ++frame)
        draw_busy_frame(canvas);
    EXPECT_EQ(render_test::allocations(), before);
    EXPECT_EQ(canvas.commands().capacity(), commands);
    EXPECT_EQ(canvas.vertices().capacity(), vertices);
    EXPECT_EQ(canvas.indices().capacity(), indices);
    EXPECT_EQ(canvas.text_runs().data(), runs);
}

}  // namespace
}  // namespace engine
