#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "engine/anim/animated_picture.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using namespace engine;

namespace {

// A 4-frame sheet: "walk" loops at 8 fps over three frames, "die" plays once.
struct SheetFixture : ::testing::Test {
    vk_test::TempDir dir;
    NullRenderer renderer;
    std::unique_ptr<ResourceCache> resources;
    Stage stage{Clock::Mode::simulated};
    AnimatedPicture* picture = nullptr;

    void SetUp() override {
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 80, 20, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(sheet, (dir.path() / "bug.png").string().c_str());
        SDL_FreeSurface(sheet);
        std::ofstream(dir.path() / "bug.json") << R"({"image": "bug.png", "frame_size": [20, 20],
            "animations": {"walk": {"fps": 8, "loop": true,
                                    "frames": [[0,0,20,20],[20,0,20,20],[40,0,20,20]]},
                           "die": {"fps": 4, "loop": false, "frames": [[60,0,20,20]]},
                           "bare": [[0,0,20,20],[20,0,20,20]]}})";
        resources = std::make_unique<ResourceCache>(dir.path(), &renderer, nullptr);
        stage.attach(nullptr, resources.get(), nullptr, nullptr, nullptr);
        auto screen = std::make_unique<Element>("Screen");
        picture = screen->emplace_child<AnimatedPicture>();
        picture->set_sheet("bug.json");
        stage.set_screen(std::move(screen));
    }
};

}  // namespace

TEST_F(SheetFixture, ReadsNamesRatesLoopsAndLengths) {
    ASSERT_NE(picture->animations(), nullptr);
    EXPECT_DOUBLE_EQ(picture->animation_length("walk"), 3.0 / 8.0);
    EXPECT_DOUBLE_EQ(picture->animation_length("die"), 0.25);
    EXPECT_DOUBLE_EQ(picture->animation_length("bare"), 0.2);  // bare lists play at 10 fps
    EXPECT_DOUBLE_EQ(picture->animation_length("missing"), 0.0);
    EXPECT_EQ(picture->frame_size(), (Vec2{20, 20}));
}

TEST_F(SheetFixture, LoopingAnimationWrapsAndOneShotEndsOnce) {
    picture->play("walk");
    stage.advance(0.27);  // two frames in
    EXPECT_EQ(picture->frame(), 2);
    stage.advance(0.125);
    EXPECT_EQ(picture->frame(), 0);
    EXPECT_TRUE(picture->is_playing());

    int finished = 0;
    picture->animation_finished.connect([&] { ++finished; });
    picture->play("die");
    stage.advance(1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(picture->is_playing());
}

TEST_F(SheetFixture, PlayingTheSameAnimationAgainDoesNotRestartIt) {
    picture->play("walk");
    stage.advance(0.27);
    picture->play("walk");
    EXPECT_EQ(picture->frame(), 2);
    picture->play("walk", true);
    EXPECT_EQ(picture->frame(), 0);
}

TEST_F(SheetFixture, MirroredFramesFlipTheirTextureCoordinates) {
    picture->play("walk");
    stage.frame(0.0);
    const auto& canvas = stage.canvas();
    ASSERT_FALSE(canvas.commands().empty());
    const auto& plain = canvas.commands().front();
    const float u_left = canvas.vertices()[plain.first_vertex].uv.x;
    picture->set_mirrored(true);
    stage.frame(0.0);
    const auto& mirrored = stage.canvas().commands().front();
    EXPECT_NE(stage.canvas().vertices()[mirrored.first_vertex].uv.x, u_left);
}

TEST(AnimationSetTest, MissingOrBrokenSheetsWarnAndGiveNothing) {
    vk_test::TempDir dir;
    std::ofstream(dir.path() / "broken.json") << "{\"animations\": 3}";
    ResourceCache resources(dir.path(), nullptr, nullptr);
    vk_test::LogCapture log;
    EXPECT_FALSE(AnimationSet::load_sheet(resources, "nothing.json"));
    EXPECT_FALSE(AnimationSet::load_sheet(resources, "broken.json"));
    EXPECT_TRUE(log.contains(spdlog::level::warn, "missing sprite sheet nothing.json"));
    EXPECT_TRUE(log.contains(spdlog::level::warn, "broken sprite sheet broken.json"));
    // The cache hands out an empty set, so a picture simply draws nothing.
    EXPECT_TRUE(resources.animations("nothing.json")->names().empty());
}
