/*
 * Checks the renderer that draws nothing to a screen: it still reads picture sizes from real
 * files, estimates text sizes and counts what it was asked to render. Pictures are written to a
 * temporary folder first, then loaded and asked for by id.
 */
#include "engine/platform/null/null_renderer.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/canvas.hpp"
#include "support/temp_dir.hpp"
#include "test_pictures.hpp"

namespace engine {
namespace {

TEST(NullRendererTest, ReadsPictureSizesAndKeepsOneIdPerFile) {
    vk_test::TempDir dir;
    ASSERT_TRUE(render_test::write_halves_picture(dir.path() / "wide.png", 48, 20));
    ASSERT_TRUE(render_test::write_halves_picture(dir.path() / "photo.jpg", 30, 40));
    std::ofstream(dir.path() / "broken.png") << "not a picture";

    NullRenderer renderer;
    const TextureId wide = renderer.load_texture(dir.path() / "wide.png");
    const TextureId photo = renderer.load_texture(dir.path() / "photo.jpg");
    EXPECT_NE(wide, NO_TEXTURE);
    EXPECT_NE(photo, wide);
    EXPECT_EQ(renderer.texture_size(wide), (Vec2{48, 20}));
    EXPECT_EQ(renderer.texture_size(photo), (Vec2{30, 40}));
    // The same file spelled another way must give the known id, so comparing raw path text would
    // not be enough.
    EXPECT_EQ(renderer.load_texture(dir.path() / "." / "wide.png"), wide);
    EXPECT_EQ(renderer.load_texture(dir.path() / "broken.png"), NO_TEXTURE);
    EXPECT_EQ(renderer.load_texture(dir.path() / "missing.png"), NO_TEXTURE);
    EXPECT_EQ(renderer.texture_size(NO_TEXTURE), Vec2{});
    // An id that was never handed out has a zero size, just as NO_TEXTURE does.
    EXPECT_EQ(renderer.texture_size(99), Vec2{});
}

TEST(NullRendererTest, MeasuresChineseWiderThanLatin) {
    NullRenderer renderer;
    // At size 20 each Chinese character takes the full 20, each Latin letter 11, and a line is 1.3
    // times the size high.
    EXPECT_FLOAT_EQ(renderer.measure("蔬菜", 20.0f, false).x, 40.0f);
    EXPECT_FLOAT_EQ(renderer.measure("ab", 20.0f, false).x, 22.0f);
    EXPECT_FLOAT_EQ(renderer.line_height(20.0f), 26.0f);
}

TEST(NullRendererTest, CountsFramesAndCommands) {
    NullRenderer renderer;
    Canvas canvas;
    canvas.begin_element(nullptr, Transform::identity(), Rgba::white(), 0);
    canvas.fill_rect(Rect{0, 0, 10, 10}, Rgba::white());
    canvas.text("好", Rect{0, 0, 10, 10}, TextStyle{});
    renderer.render(canvas, Rgba::black());
    renderer.render(canvas, Rgba::black());
    EXPECT_EQ(renderer.frames_rendered(), 2u);
    // The rectangle and the text of the last frame; rendering the same canvas twice does not add
    // up to 4.
    EXPECT_EQ(renderer.last_command_count(), 2u);
    EXPECT_FALSE(renderer.save_screenshot("unused.png"));
}

}  // namespace
}  // namespace engine
