#include "engine/platform/sdl/sdl_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/canvas.hpp"
#include "support/temp_dir.hpp"
#include "test_pictures.hpp"

namespace engine {
namespace {

struct Pixel {
    int r, g, b;
};

Pixel pixel_of(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b, &a);
    return {r, g, b};
}

Pixel pixel_at(const SdlRenderer& renderer, int x, int y) {
    return pixel_of(renderer.offscreen_surface(), x, y);
}

void expect_pixel(Pixel actual, Pixel expected, int tolerance, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

std::unique_ptr<SdlRenderer> offscreen(int width, int height) {
    auto renderer = SdlRenderer::create_offscreen(width, height);
    EXPECT_TRUE(renderer);
    return renderer;
}

void begin_plain(Canvas& canvas, float units_per_pixel = 1.0f) {
    canvas.clear();
    canvas.set_units_per_pixel(units_per_pixel);
    canvas.begin_element(nullptr, Transform::identity(), Rgba::white(), 0);
}

// Red along a run of pixels from `from`, `count` long, stepping by `step`: it must go from
// full to none (or back) without jumps back, through at least one partly covered pixel.
void expect_soft_edge(const SdlRenderer& renderer, SDL_Point from, SDL_Point step, int count) {
    std::vector<int> reds;
    for (int i = 0; i < count; ++i) {
        reds.push_back(pixel_at(renderer, from.x + step.x * i, from.y + step.y * i).r);
    }
    const bool fading_out = reds.front() > reds.back();
    EXPECT_EQ(reds.front(), fading_out ? 255 : 0);
    EXPECT_EQ(reds.back(), fading_out ? 0 : 255);
    int partial = 0;
    for (size_t i = 1; i < reds.size(); ++i) {
        EXPECT_TRUE(fading_out ? reds[i] <= reds[i - 1] : reds[i] >= reds[i - 1]) << i;
        if (reds[i] > 20 && reds[i] < 235)
            ++partial;
    }
    EXPECT_GE(partial, 1);
}

TEST(SdlRendererTest, FillsConcavePolygonsWithSoftEdges) {
    auto renderer = offscreen(2560, 1440);
    ASSERT_TRUE(renderer);
    Canvas canvas;
    begin_plain(canvas);
    canvas.set_edge_pixels(2.0f);  // what the software renderer asks for
    // The notch corner at (700, 600) is reflex.
    const std::vector<Vec2> shape{{400, 400}, {1200, 400}, {1200, 600},
                                  {700, 600}, {900, 1000}, {400, 1000}};
    canvas.fill_polygon(shape, Rgba{1, 0, 0, 1});
    renderer->render(canvas, Rgba::black());

    expect_pixel(pixel_at(*renderer, 600, 700), {255, 0, 0}, 0, "inside");
    expect_pixel(pixel_at(*renderer, 1000, 800), {0, 0, 0}, 0, "in the notch");
    expect_pixel(pixel_at(*renderer, 100, 100), {0, 0, 0}, 0, "far outside");
    expect_soft_edge(*renderer, {1190, 500}, {1, 0}, 20);  // the straight right side
    expect_soft_edge(*renderer, {800, 780}, {0, 1}, 40);   // down across the slanted side
}

struct PictureCase {
    int output_width;
    float drawn_scale;  // 1: the picture's natural size
    bool cache;
    bool mirror;
    float opacity = 1.0f;  // an opaque picture fading out must still blend
};

class SdlRendererPictures : public ::testing::TestWithParam<PictureCase> {};

// White and red halves tinted (0.5, 1, 0.25): white turns (128, 255, 64), red (128, 0, 0),
// both scaled by the opacity over black.
TEST_P(SdlRendererPictures, DrawsTintedPicturesAtAnyScale) {
    const PictureCase& c = GetParam();
    vk_test::TempDir dir;
    ASSERT_TRUE(render_test::write_halves_picture(dir.path() / "halves.png", 256, 128));
    auto renderer = offscreen(c.output_width, c.output_width * 9 / 16);
    ASSERT_TRUE(renderer);
    renderer->set_picture_cache_enabled(c.cache);
    const TextureId id = renderer->load_texture(dir.path() / "halves.png");
    ASSERT_NE(id, NO_TEXTURE);
    EXPECT_EQ(renderer->texture_size(id), (Vec2{256, 128}));
    EXPECT_EQ(renderer->load_texture(dir.path() / "missing.png"), NO_TEXTURE);

    Canvas canvas;
    for (int frame = 0; frame < 2; ++frame) {
        begin_plain(canvas, renderer->units_per_pixel());
        canvas.picture(id, {256, 128}, Rect{400, 400, 256 * c.drawn_scale, 128 * c.drawn_scale},
                       Rgba{0.5f, 1.0f, 0.25f, c.opacity}, {}, c.mirror);
        renderer->render(canvas, Rgba::black());
    }

    const ViewMapping& view = renderer->view();
    const auto at = [&](float u, float v) {
        const Vec2 p =
            view.to_output({400 + 256 * c.drawn_scale * u, 400 + 128 * c.drawn_scale * v});
        return pixel_at(*renderer, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const auto faded = [&](int v) {
        return static_cast<int>(static_cast<float>(v) * c.opacity + 0.5f);
    };
    const Pixel white_tinted{faded(128), faded(255), faded(64)};
    const Pixel red_tinted{faded(128), 0, 0};
    expect_pixel(at(0.25f, 0.5f), c.mirror ? red_tinted : white_tinted, 2, "left quarter");
    expect_pixel(at(0.75f, 0.5f), c.mirror ? white_tinted : red_tinted, 2, "right quarter");
    expect_pixel(at(1.1f, 0.5f), {0, 0, 0}, 0, "beside");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlRendererPictures,
    ::testing::Values(PictureCase{2560, 1.0f, true, false}, PictureCase{1600, 1.0f, true, false},
                      PictureCase{1600, 1.0f, true, true}, PictureCase{1600, 1.0f, false, true},
                      PictureCase{1600, 1.7f, true, false}, PictureCase{1600, 1.7f, true, true},
                      PictureCase{1600, 1.0f, true, false, 0.5f},
                      PictureCase{2560, 1.7f, true, true, 0.5f}));

// Each tint gets a tinted copy until the picture keeps as many copies as it may; the tints
// after that are applied as the picture is drawn. Both ways give the same colours.
TEST(SdlRendererTest, TintsEveryPictureRightBeyondTheCopiesKept) {
    vk_test::TempDir dir;
    ASSERT_TRUE(render_test::write_halves_picture(dir.path() / "halves.png", 256, 128));
    auto renderer = offscreen(1600, 900);
    ASSERT_TRUE(renderer);
    const TextureId id = renderer->load_texture(dir.path() / "halves.png");
    ASSERT_NE(id, NO_TEXTURE);
    Canvas canvas;
    const int tints = static_cast<int>(SdlTextureStore::MAX_COPIES) * 2;
    for (int i = 0; i < tints; ++i) {
        const float green = static_cast<float>(i) / static_cast<float>(tints);
        const bool mirror = i % 2 == 1;
        for (int frame = 0; frame < 2; ++frame) {
            begin_plain(canvas, renderer->units_per_pixel());
            canvas.picture(id, {256, 128}, Rect{400, 400, 256, 128}, Rgba{1.0f, green, 0.5f, 1.0f},
                           {}, mirror);
            renderer->render(canvas, Rgba::black());
        }
        const Vec2 p = renderer->view().to_output({400 + 256 * 0.25f, 400 + 64});
        const Pixel white_tinted{255, static_cast<int>(green * 255.0f + 0.5f), 128};
        const Pixel red_tinted{255, 0, 0};
        expect_pixel(pixel_at(*renderer, static_cast<int>(p.x), static_cast<int>(p.y)),
                     mirror ? red_tinted : white_tinted, 2, mirror ? "mirrored" : "plain");
    }
}

// A picture shown faded, dimmed or mirrored somewhere (a card fading in, an unaffordable
// price) and then at its natural size is drawn from its copy at the output's scale, made the
// moment it is first needed: the copy must show the picture as it is.
TEST(SdlRendererTest, CopiesAtTheOutputScaleShowThePictureAsItIs) {
    struct Case {
        const char* earlier;
        Rgba color;
        bool mirror;
    };
    const Case cases[] = {{"faded", Rgba{1.0f, 1.0f, 1.0f, 0.1f}, false},
                          {"dimmed", Rgba{0.3f, 0.3f, 0.3f, 1.0f}, false},
                          {"dimmed and faded", Rgba{0.3f, 0.3f, 0.3f, 0.5f}, false},
                          {"faded and mirrored", Rgba{1.0f, 1.0f, 1.0f, 0.1f}, true}};
    vk_test::TempDir dir;
    ASSERT_TRUE(render_test::write_halves_picture(dir.path() / "halves.png", 256, 128, true));
    for (const Case& c : cases) {
        auto renderer = offscreen(1600, 900);
        ASSERT_TRUE(renderer);
        const TextureId id = renderer->load_texture(dir.path() / "halves.png");
        ASSERT_NE(id, NO_TEXTURE);
        Canvas canvas;
        begin_plain(canvas, renderer->units_per_pixel());
        canvas.picture(id, {256, 128}, Rect{1200, 400, 435, 218}, c.color, {}, c.mirror);
        renderer->render(canvas, Rgba::black());
        begin_plain(canvas, renderer->units_per_pixel());
        canvas.picture(id, {256, 128}, Rect{400, 400, 256, 128}, Rgba::white(), {}, c.mirror);
        renderer->render(canvas, Rgba::black());

        const Vec2 left = renderer->view().to_output({400 + 64, 400 + 64});
        const Vec2 right = renderer->view().to_output({400 + 192, 400 + 64});
        const Pixel white{255, 255, 255};
        const Pixel red{255, 0, 0};
        expect_pixel(pixel_at(*renderer, static_cast<int>(left.x), static_cast<int>(left.y)),
                     c.mirror ? red : white, 2, c.earlier);
        expect_pixel(pixel_at(*renderer, static_cast<int>(right.x), static_cast<int>(right.y)),
                     c.mirror ? white : red, 2, c.earlier);
    }
}

// A frame that starts with an opaque picture over the whole output skips clearing; one whose
// first picture leaves a strip uncovered, or lets the clear colour through, does not, so
// nothing of the frame before shows.
TEST(SdlRendererTest, ClearsWhatTheFirstPictureLeavesOfTheFrameBefore) {
    struct Case {
        const char* first;
        Rect where;
        float opacity;
        Pixel at_left_edge;
    };
    const Case cases[] = {{"covering", Rect{0, 0, 2560, 1440}, 1.0f, {255, 255, 255}},
                          {"shifted right", Rect{40, 0, 2560, 1440}, 1.0f, {0, 0, 0}},
                          {"faded", Rect{0, 0, 2560, 1440}, 0.5f, {128, 128, 128}}};
    vk_test::TempDir dir;
    ASSERT_TRUE(render_test::write_halves_picture(dir.path() / "halves.png", 256, 144));
    for (const Case& c : cases) {
        auto renderer = offscreen(1600, 900);
        ASSERT_TRUE(renderer);
        const TextureId id = renderer->load_texture(dir.path() / "halves.png");
        ASSERT_NE(id, NO_TEXTURE);
        Canvas canvas;
        begin_plain(canvas, renderer->units_per_pixel());
        canvas.fill_rect(Rect{0, 0, 2560, 1440}, Rgba{0, 0, 1, 1});
        renderer->render(canvas, Rgba::black());
        begin_plain(canvas, renderer->units_per_pixel());
        canvas.picture(id, {256, 144}, c.where, Rgba{1, 1, 1, c.opacity});
        renderer->render(canvas, Rgba::black());
        expect_pixel(pixel_at(*renderer, 5, 450), c.at_left_edge, 2, c.first);
    }
}

// A see-through shape over a first picture that covers the output blends with it, from the
// renderer's very first frame on: that frame is never cleared.
TEST(SdlRendererTest, BlendsShapesOverAFirstPictureThatCoversTheOutput) {
    vk_test::TempDir dir;
    ASSERT_TRUE(render_test::write_halves_picture(dir.path() / "halves.png", 256, 144));
    auto renderer = offscreen(1600, 900);
    ASSERT_TRUE(renderer);
    const TextureId id = renderer->load_texture(dir.path() / "halves.png");
    ASSERT_NE(id, NO_TEXTURE);
    Canvas canvas;
    begin_plain(canvas, renderer->units_per_pixel());
    canvas.picture(id, {256, 144}, Rect{0, 0, 2560, 1440}, Rgba::white());
    canvas.fill_rect(Rect{0, 0, 2560, 1440}, Rgba{0, 0, 0, 0.5f});
    renderer->render(canvas, Rgba::black());
    expect_pixel(pixel_at(*renderer, 5, 450), {128, 128, 128}, 2, "white half, half shaded");
}

// A picture drawn additively lights up what lies below by its colours times its strength,
// whichever way the picture reaches the output: its copy at the output's scale, stretched,
// mirrored, or opaque at full strength, which would otherwise be copied without blending.
TEST(SdlRendererTest, AdditivePicturesAddTheirLightToWhatLiesBelow) {
    struct Case {
        const char* how;
        Rect where;
        float strength;
        bool mirror;
        Pixel white_half;
        Pixel red_half;
    };
    const Case cases[] = {
        {"natural size", Rect{400, 400, 256, 128}, 0.5f, false, {192, 192, 192}, {192, 64, 64}},
        {"stretched", Rect{400, 400, 435, 218}, 0.5f, false, {192, 192, 192}, {192, 64, 64}},
        {"mirrored", Rect{400, 400, 256, 128}, 0.5f, true, {192, 64, 64}, {192, 192, 192}},
        {"full strength", Rect{400, 400, 256, 128}, 1.0f, false, {255, 255, 255}, {255, 64, 64}},
    };
    vk_test::TempDir dir;
    ASSERT_TRUE(render_test::write_halves_picture(dir.path() / "halves.png", 256, 128));
    for (const Case& c : cases) {
        auto renderer = offscreen(1600, 900);
        ASSERT_TRUE(renderer);
        const TextureId id = renderer->load_texture(dir.path() / "halves.png");
        ASSERT_NE(id, NO_TEXTURE);
        Canvas canvas;
        // Twice, so that copies made on the first frame are drawn on the second.
        for (int frame = 0; frame < 2; ++frame) {
            begin_plain(canvas, renderer->units_per_pixel());
            canvas.fill_rect(Rect{0, 0, 2560, 1440}, Rgba{0.25f, 0.25f, 0.25f, 1.0f});
            canvas.set_additive(true);
            canvas.picture(id, {256, 128}, c.where, Rgba{1.0f, 1.0f, 1.0f, c.strength}, {},
                           c.mirror);
            canvas.set_additive(false);
            renderer->render(canvas, Rgba::black());
        }
        const auto at = [&](float share_x) {
            const Vec2 p = renderer->view().to_output(
                {c.where.left() + c.where.size.x * share_x, c.where.top() + c.where.size.y * 0.5f});
            return pixel_at(*renderer, static_cast<int>(p.x), static_cast<int>(p.y));
        };
        expect_pixel(at(0.25f), c.white_half, 3, c.how);
        expect_pixel(at(0.75f), c.red_half, 3, c.how);
        expect_pixel(pixel_at(*renderer, 5, 450), {64, 64, 64}, 2, "beside the picture");
    }
}

// A part of a picture shown stretched (a nine-sliced panel's edge) is drawn from a copy at its
// shown size once it keeps that size; every frame, whether its size stays, changes or it
// fades, shows the same part of the picture.
TEST(SdlRendererTest, StretchedPiecesShowTheirPartEveryFrame) {
    struct Case {
        const char* piece;
        float growth;  // design units wider each frame
        float opacity;
    };
    const Case cases[] = {{"still", 0.0f, 1.0f}, {"growing", 13.0f, 1.0f}, {"faded", 0.0f, 0.5f}};
    vk_test::TempDir dir;
    ASSERT_TRUE(render_test::write_halves_picture(dir.path() / "halves.png", 256, 128, true));
    for (const Case& c : cases) {
        auto renderer = offscreen(1600, 900);
        ASSERT_TRUE(renderer);
        const TextureId id = renderer->load_texture(dir.path() / "halves.png");
        ASSERT_NE(id, NO_TEXTURE);
        Canvas canvas;
        for (int frame = 0; frame < 4; ++frame) {
            const Rect shown{400, 400, 700 + c.growth * static_cast<float>(frame), 100};
            begin_plain(canvas, renderer->units_per_pixel());
            // The middle half: white on its left, red on its right.
            canvas.picture(id, {256, 128}, shown, Rgba{1, 1, 1, c.opacity}, Rect{64, 0, 128, 128});
            renderer->render(canvas, Rgba::black());
            const auto at = [&](float u) {
                const Vec2 p = renderer->view().to_output(
                    {shown.left() + shown.size.x * u, shown.top() + shown.size.y * 0.5f});
                return pixel_at(*renderer, static_cast<int>(p.x), static_cast<int>(p.y));
            };
            const int full = static_cast<int>(255.0f * c.opacity + 0.5f);
            const std::string where = std::string(c.piece) + ", frame " + std::to_string(frame);
            expect_pixel(at(0.25f), {full, full, full}, 2, where.c_str());
            expect_pixel(at(0.75f), {full, 0, 0}, 2, where.c_str());
            expect_pixel(at(1.05f), {0, 0, 0}, 0, where.c_str());
        }
    }
}

TEST(SdlRendererTest, DrawsChineseTextWithItsOutline) {
    auto renderer = offscreen(2560, 1440);
    ASSERT_TRUE(renderer);
    if (!renderer->has_font())
        GTEST_SKIP() << "fontconfig finds no CJK font";
    Canvas canvas;
    begin_plain(canvas);
    TextStyle style;
    style.size = 96.0f;
    style.outline_width = 5.0f;
    style.outline_color = Rgba{1, 0, 0, 1};
    canvas.text("蔬菜守城记", Rect{200, 200, 1000, 200}, style, TextAlign::center,
                TextAlign::center);
    renderer->render(canvas, Rgba::black());

    int white = 0;
    int red = 0;
    int outside = 0;
    for (int y = 150; y < 450; ++y) {
        for (int x = 100; x < 1300; ++x) {
            const Pixel p = pixel_at(*renderer, x, y);
            const bool inside = x >= 200 && x < 1200 && y >= 200 && y < 400;
            if (!inside && (p.r | p.g | p.b) != 0)
                ++outside;
            if (p.r > 200 && p.g > 200 && p.b > 200)
                ++white;
            if (p.r > 200 && p.g < 60)
                ++red;
        }
    }
    EXPECT_GT(white, 5000);
    EXPECT_GT(red, 3000);
    EXPECT_EQ(outside, 0);
    const Vec2 size = renderer->measure("蔬菜守城记", 96.0f, false);
    EXPECT_NEAR(size.x, 5 * 96.0f, 10.0f);
    EXPECT_GT(renderer->line_height(96.0f), 96.0f);
}

// Where anything but black was drawn.
SDL_Rect ink_bounds(SDL_Surface* surface) {
    int left = surface->w, top = surface->h, right = -1, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const Pixel p = pixel_of(surface, x, y);
            if ((p.r | p.g | p.b) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

// One renderer draws the same words in boxes that move and grow from frame to frame, as an
// animated label does; each frame they sit where the alignment puts them.
TEST(SdlRendererTest, PlacesTextInItsBoxEveryFrame) {
    auto renderer = offscreen(1280, 720);
    ASSERT_TRUE(renderer);
    if (!renderer->has_font())
        GTEST_SKIP() << "fontconfig finds no CJK font";
    struct Case {
        Rect box;
        TextAlign x;
        TextAlign y;
    };
    const Case cases[] = {{{100, 100, 800, 300}, TextAlign::begin, TextAlign::begin},
                          {{300, 500, 1200, 400}, TextAlign::center, TextAlign::center},
                          {{200, 200, 2000, 900}, TextAlign::end, TextAlign::end}};
    TextStyle style;
    style.size = 80.0f;
    Canvas canvas;
    for (const Case& c : cases) {
        begin_plain(canvas, renderer->units_per_pixel());
        canvas.text("蔬菜守城记", c.box, style, c.x, c.y);
        renderer->render(canvas, Rgba::black());
        const SDL_Rect ink = ink_bounds(renderer->offscreen_surface());
        // In design units; glyphs keep a little room to their cell's edges.
        const float left = static_cast<float>(ink.x) * 2.0f;
        const float right = static_cast<float>(ink.x + ink.w) * 2.0f;
        const float top = static_cast<float>(ink.y) * 2.0f;
        const float bottom = static_cast<float>(ink.y + ink.h) * 2.0f;
        EXPECT_NEAR(right - left, 5 * 80.0f, 30.0f);
        // The same share of the ink as of the box lies before the aligned point.
        const float fx = c.x == TextAlign::begin ? 0.0f : c.x == TextAlign::center ? 0.5f : 1.0f;
        const float fy = c.y == TextAlign::begin ? 0.0f : c.y == TextAlign::center ? 0.5f : 1.0f;
        EXPECT_NEAR(left + (right - left) * fx, c.box.left() + c.box.size.x * fx, 16.0f);
        EXPECT_NEAR(top + (bottom - top) * fy, c.box.top() + c.box.size.y * fy, 40.0f);
    }
}

TEST(SdlRendererTest, LetterboxesAndClipsToTheDesignArea) {
    auto renderer = offscreen(1000, 1000);
    ASSERT_TRUE(renderer);
    EXPECT_FLOAT_EQ(renderer->units_per_pixel(), 2.56f);
    Canvas canvas;
    begin_plain(canvas);
    // Reaches far above the design space, into where the top bar is.
    canvas.fill_rect(Rect{-500, -500, 1000, 800}, Rgba{0, 0, 1, 1});
    renderer->render(canvas, Rgba{0, 1, 0, 1});

    expect_pixel(pixel_at(*renderer, 500, 100), {0, 0, 0}, 0, "top bar");
    expect_pixel(pixel_at(*renderer, 100, 100), {0, 0, 0}, 0, "top bar over the rectangle");
    expect_pixel(pixel_at(*renderer, 500, 900), {0, 0, 0}, 0, "bottom bar");
    expect_pixel(pixel_at(*renderer, 500, 500), {0, 255, 0}, 0, "design area");
    expect_pixel(pixel_at(*renderer, 100, 230), {0, 0, 255}, 0, "rectangle");
    // The next frame is recorded for this output, with the software renderer's wider edges.
    EXPECT_FLOAT_EQ(canvas.units_per_pixel(), 2.56f);
    EXPECT_FLOAT_EQ(canvas.edge_pixels(), 2.0f);
    EXPECT_TRUE(canvas.whole_pixel_vertices());
}

// Machines without a graphics card get OpenGL drawn on the processor; real drivers keep it.
TEST(SdlRendererTest, TellsOpenGlDrawnOnTheProcessorFromAGraphicsCard) {
    struct Case {
        const char* gl_renderer;
        bool processor;
    };
    const Case cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                          {"softpipe", true},
                          {"Mesa DRI swrast", true},
                          {"Apple Software Renderer", true},
                          {"Software Rasterizer", true},
                          {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
                          {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(SdlRenderer::is_processor_gl(c.gl_renderer), c.processor) << c.gl_renderer;
}

class SdlRendererScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SdlRendererScreenshot, IsAlwaysAtDesignResolution) {
    const auto [width, height] = GetParam();
    auto renderer = offscreen(width, height);
    ASSERT_TRUE(renderer);
    Canvas canvas;
    begin_plain(canvas, renderer->units_per_pixel());
    canvas.fill_rect(Rect{0, 0, 1280, 720}, Rgba{0, 0, 1, 1});
    renderer->render(canvas, Rgba{0, 1, 0, 1});

    vk_test::TempDir dir;
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(renderer->save_screenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 2560);
    EXPECT_EQ(shot->h, 1440);
    expect_pixel(pixel_of(shot, 100, 100), {0, 0, 255}, 0, "rectangle");
    expect_pixel(pixel_of(shot, 2000, 1000), {0, 255, 0}, 0, "background");
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(Outputs, SdlRendererScreenshot,
                         ::testing::Values(std::pair{2560, 1440}, std::pair{1600, 900},
                                           std::pair{1000, 1000}));

}  // namespace
}  // namespace engine
