/*
 * Writes a scene with one slow-to-decode picture into a temporary data folder, starts the runtime
 * on it and loops until a first frame is presented, then reads back the pixel in the middle of the
 * window. A red pixel shows that the picture was already in that frame. Without a window the test
 * is skipped.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/runtime.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "support/temp_dir.hpp"

namespace engine {
namespace {

// Bounds the wait: if no frame is presented in 600 loops, the count check after the loop fails
// instead of the test hanging.
constexpr int MAX_FRAMES = 600;

// A red picture over the whole design area, big and noisy enough to take a while to decode.
void write_screen(const std::filesystem::path& data_dir) {
    std::filesystem::create_directories(data_dir / "scenes");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 2560, 1440, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const auto count = static_cast<uint32_t>(surface->w * surface->h);
    for (uint32_t i = 0; i < count; ++i) {
        // Red stays within 200 to 255: for i = 1, 7919 % 56 is 23, which gives 223. The pixel
        // check at the end relies on that lower bound.
        const auto red = static_cast<Uint8>(200u + (i * 7919u) % 56u);
        pixels[i] = SDL_MapRGBA(surface->format, red, 0, 0, 255);
    }
    ASSERT_EQ(IMG_SavePNG(surface, (data_dir / "red.png").string().c_str()), 0);
    SDL_FreeSurface(surface);
    std::ofstream(data_dir / "scenes/red.json")
        << R"({"type": "Picture", "name": "Red", "props": {"size": [2560, 1440], "picture": "red.png"}})";
}

// A new screen is first shown whole: the frames before its pictures are in show nothing new.
TEST(RuntimeWindowTest, ShowsANewScreenOnlyWithItsPictures) {
    vk_test::TempDir data;
    write_screen(data.path());
    Runtime::Options options;
    options.data_dir = data.path();
    Runtime runtime(options);
    std::string error;
    if (!runtime.start(error))
        GTEST_SKIP() << "no window: " << error;
    ASSERT_EQ(runtime.stage().change_screen("scenes/red"), ScreenError::ok);
    // Stops at the first presented frame, so the pixel read below belongs to it and not to a later
    // one.
    for (int frame = 0; frame < MAX_FRAMES && runtime.presented_frames() == 0; ++frame)
        runtime.loop_once();
    ASSERT_EQ(runtime.presented_frames(), 1u);

    auto& renderer = dynamic_cast<SdlRenderer&>(runtime.platform().renderer());
    const Vec2 output = renderer.output_size();
    const SDL_Rect centre{static_cast<int>(output.x) / 2, static_cast<int>(output.y) / 2, 1, 1};
    Uint32 pixel = 0;
    ASSERT_EQ(
        SDL_RenderReadPixels(renderer.sdl_renderer(), &centre, SDL_PIXELFORMAT_ARGB8888, &pixel, 4),
        0);
    // In ARGB8888 the red byte sits in bits 16 to 23.
    EXPECT_GE((pixel >> 16) & 0xff, 200u) << "the first frame shown lacks its picture";
}

}  // namespace
}  // namespace engine
