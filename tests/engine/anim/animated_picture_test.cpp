/*
 * Checks how sprite sheets are read and how a picture steps through their frames. Sheets are
 * written into a temporary folder and loaded through a real ResourceCache, while a simulated clock
 * moves only when a test advances it, so frame numbers can be worked out exactly. The fixture puts
 * one picture on a stage for the playback tests; the parameterised tests build their own sets to
 * try extreme rates. Warnings are caught with LogCapture, which has to exist before the load it
 * listens to.
 */
#include "engine/anim/animated_picture.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/stage.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using namespace engine;

namespace {

// A 4-frame sheet: "walk" loops at 8 fps over three frames, "die" plays once.
struct SheetFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the stage with its picture goes first, then the
    // cache, the renderer and the folder they were using.
    vk_test::TempDir dir;
    NullRenderer renderer;
    std::unique_ptr<ResourceCache> resources;
    Stage stage{Clock::Mode::simulated};
    // Not owned: the screen holds the picture, and the stage holds the screen.
    AnimatedPicture* picture = nullptr;

    void SetUp() override {
        // 80 by 20 pixels hold four 20 by 20 frames side by side. The pixels are never drawn on;
        // only the size matters to these tests.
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
        // The sheet is named before the screen joins the stage, so the tests also rely on that
        // order working.
        picture->set_sheet("bug.json");
        stage.set_screen(std::move(screen));
    }
};

}  // namespace

TEST_F(SheetFixture, ReadsNamesRatesLoopsAndLengths) {
    ASSERT_NE(picture->animations(), nullptr);
    EXPECT_DOUBLE_EQ(picture->animation_length("walk"), 3.0 / 8.0);
    // One frame at 4 fps lasts 1 / 4 s; the length is the frame count divided by the rate.
    EXPECT_DOUBLE_EQ(picture->animation_length("die"), 0.25);
    EXPECT_DOUBLE_EQ(picture->animation_length("bare"), 0.2);  // bare lists play at 10 fps
    // An unknown name gives a length of zero rather than a failure.
    EXPECT_DOUBLE_EQ(picture->animation_length("missing"), 0.0);
    EXPECT_EQ(picture->frame_size(), (Vec2{20, 20}));
}

TEST_F(SheetFixture, LoopingAnimationWrapsAndOneShotEndsOnce) {
    picture->play("walk");
    stage.advance(0.27);  // two frames in
    EXPECT_EQ(picture->frame(), 2);
    // 0.395 s in all at 8 fps is 3.16 frames, past the last index 2, so the loop is back on frame
    // 0.
    stage.advance(0.125);
    EXPECT_EQ(picture->frame(), 0);
    EXPECT_TRUE(picture->is_playing());

    int finished = 0;
    picture->animation_finished.connect([&] { ++finished; });
    picture->play("die");
    // The animation lasts 0.25 s, so this single step runs far past its end, and the signal must
    // still come only once.
    stage.advance(1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(picture->is_playing());
}

TEST_F(SheetFixture, PlayingTheSameAnimationAgainDoesNotRestartIt) {
    picture->play("walk");
    stage.advance(0.27);
    picture->play("walk");
    EXPECT_EQ(picture->frame(), 2);
    // The second argument forces the restart that a plain play of the running animation leaves
    // out.
    picture->play("walk", true);
    EXPECT_EQ(picture->frame(), 0);
}

TEST_F(SheetFixture, MirroredFramesFlipTheirTextureCoordinates) {
    picture->play("walk");
    // A frame of zero seconds draws without moving the animation on, so only the mirroring can
    // change the coordinates between the two draws.
    stage.frame(0.0);
    const auto& canvas = stage.canvas();
    ASSERT_FALSE(canvas.commands().empty());
    const auto& plain = canvas.commands().front();
    // Copied as a number, because the next draw may refill the canvas and the references into it
    // can no longer be relied on.
    const float u_left = canvas.vertices()[plain.first_vertex].uv.x;
    picture->set_mirrored(true);
    stage.frame(0.0);
    const auto& mirrored = stage.canvas().commands().front();
    EXPECT_NE(stage.canvas().vertices()[mirrored.first_vertex].uv.x, u_left);
}

TEST(AnimationSetTest, MissingOrBrokenSheetsWarnAndGiveNothing) {
    vk_test::TempDir dir;
    // Well-formed JSON with a number where the animations belong, so it is the content that gets
    // refused and not the syntax.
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

namespace {

// Rates no picture can show: they must neither freeze the game nor leave the frame range.
struct RateCase {
    const char* name;
    double fps;
    double speed_scale;
    bool loop;
};

class HugeRateTest : public ::testing::TestWithParam<RateCase> {};

// Stepping frame by frame through one second at 1e9 fps would take a billion rounds, and 1e308
// frames fit no integer type. The picture has to reach a valid frame without either, whether the
// size comes from the rate or from the speed scale.
TEST_P(HugeRateTest, StepsInOneGoAndStaysOnItsFrames) {
    auto set = std::make_shared<AnimationSet>();
    set->add_animation("spin", GetParam().fps, GetParam().loop);
    // Three frames make 0 to 2 the valid indexes; they can be empty, since nothing is drawn here.
    for (int i = 0; i < 3; ++i)
        set->add_frame("spin", {});
    Stage stage{Clock::Mode::simulated};
    auto screen = std::make_unique<Element>("Screen");
    auto* picture = screen->emplace_child<AnimatedPicture>();
    stage.set_screen(std::move(screen));
    picture->set_animations(set);
    picture->set_speed_scale(GetParam().speed_scale);
    int finished = 0;
    picture->animation_finished.connect([&] { ++finished; });
    picture->play("spin");
    stage.advance(1.0);
    EXPECT_GE(picture->frame(), 0);
    EXPECT_LT(picture->frame(), 3);
    EXPECT_EQ(picture->is_playing(), GetParam().loop);
    // A loop has no end to report, while a one-shot reports its end once, however far the step
    // overshoots.
    EXPECT_EQ(finished, GetParam().loop ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, HugeRateTest,
                         ::testing::Values(RateCase{"billion_fps_looping", 1e9, 1.0, true},
                                           RateCase{"largest_fps_looping", 1e308, 1.0, true},
                                           RateCase{"largest_fps_once", 1e308, 1.0, false},
                                           RateCase{"largest_speed_looping", 10.0, 1e300, true},
                                           RateCase{"largest_speed_once", 10.0, 1e300, false}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

struct SheetRateCase {
    const char* name;
    // Text, because it is pasted into the JSON as it stands and has to pass through the parser
    // like a rate in a real sheet.
    const char* fps;
    double plays_at;
};

class SheetRateTest : public ::testing::TestWithParam<SheetRateCase> {};

TEST_P(SheetRateTest, ARateOutsideTheRangeWarnsAndPlaysAtTen) {
    vk_test::TempDir dir;
    std::ofstream(dir.path() / "bug.json") << R"({"image": "bug.png", "animations": {"walk":
        {"fps": )" << GetParam().fps << R"(, "frames": [[0, 0, 20, 20], [20, 0, 20, 20]]}}})";
    ResourceCache resources(dir.path(), nullptr, nullptr);
    vk_test::LogCapture log;
    const auto set = AnimationSet::load_sheet(resources, "bug.json");
    ASSERT_TRUE(set);
    // Two frames divided by the rate: 20 s at 0.1 fps, 0.2 s for every rate replaced by 10.
    EXPECT_DOUBLE_EQ(set->length("walk"), 2.0 / GetParam().plays_at);
    // The warning is expected exactly when the rate played is the default. A case that asks for 10
    // itself would therefore fail here, as it needs no warning.
    EXPECT_EQ(log.contains(spdlog::level::warn, "is outside 0.1 to 240; 10 is used"),
              GetParam().plays_at == AnimationSet::DEFAULT_FPS);
}

// Both ends of the range are allowed: 0.1 and 240 play as written, while 0.05 and 240.5 fall back
// to 10.
INSTANTIATE_TEST_SUITE_P(Rates, SheetRateTest,
                         ::testing::Values(SheetRateCase{"billion", "1e9", 10.0},
                                           SheetRateCase{"largest", "1e308", 10.0},
                                           SheetRateCase{"zero", "0", 10.0},
                                           SheetRateCase{"negative", "-12", 10.0},
                                           SheetRateCase{"too_slow", "0.05", 10.0},
                                           SheetRateCase{"just_too_fast", "240.5", 10.0},
                                           SheetRateCase{"slowest", "0.1", 0.1},
                                           SheetRateCase{"fastest", "240", 240.0},
                                           SheetRateCase{"usual", "12", 12.0}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace

TEST_F(SheetFixture, FramesOffThePictureAndPastTheLimitAreLeftOut) {
    // The picture is 80 by 20. The first frame fits; the others reach x = 90, start at x = -1 and
    // reach y = 21.
    std::string frames = "[0, 0, 20, 20], [70, 0, 20, 20], [-1, 0, 20, 20], [60, 0, 20, 21]";
    for (size_t i = 1; i < AnimationSet::MAX_FRAMES + 5; ++i)
        frames += ", [0, 0, 20, 20]";
    std::ofstream(dir.path() / "odd.json")
        << R"({"image": "bug.png", "animations": {"odd": [)" << frames << "]}}";
    vk_test::LogCapture log;
    const auto set = AnimationSet::load_sheet(*resources, "odd.json");
    ASSERT_TRUE(set);
    const auto* odd = set->find("odd");
    ASSERT_NE(odd, nullptr);
    // The list has 1032 entries, of which the limit admits the first 1024. The three bad ones are
    // among those and are not made up for by later entries, so 1021 remain.
    EXPECT_EQ(odd->frames.size(), AnimationSet::MAX_FRAMES - 3);
    EXPECT_EQ(log.count("AnimationSet: bad frame in odd.json animation odd"), 3u);
    EXPECT_TRUE(log.contains("has more than 1024 frames"));
}
