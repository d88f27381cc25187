#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_texture_store.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "test_pictures.hpp"

namespace engine {
namespace {

class PictureDecodingTest : public ::testing::Test {
protected:
    PictureDecodingTest()
        : target_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(target_)) {}
    ~PictureDecodingTest() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }

    std::filesystem::path file(const char* name) const { return dir_.path() / name; }

    // The header of a real PNG, cut off after it.
    void write_broken_png(const char* name) const {
        ASSERT_TRUE(render_test::write_halves_picture(file(name), 30, 10));
        std::filesystem::resize_file(file(name), 33);
    }

    vk_test::TempDir dir_;
    SDL_Surface* target_;
    SDL_Renderer* renderer_;
};

// Decoded in the background, a picture has its size at once and its texture once the store
// made it; it is the same picture the store makes when decoding at once.
TEST_F(PictureDecodingTest, InTheBackgroundGivesTheSamePicturesOnceMade) {
    ASSERT_TRUE(render_test::write_halves_picture(file("halves.png"), 64, 32));
    ASSERT_TRUE(render_test::write_halves_picture(file("halves.jpg"), 40, 20));
    write_broken_png("broken.png");
    std::ofstream(file("notes.txt")) << "not a picture";
    struct Case {
        const char* name;
        Vec2 size;
        bool decodes;
    };
    const std::vector<Case> cases = {{"halves.png", {64, 32}, true},
                                     {"halves.jpg", {40, 20}, true},
                                     {"broken.png", {30, 10}, false},
                                     {"notes.txt", {}, false}};
    SdlTextureStore at_once(renderer_);
    SdlTextureStore later(renderer_);
    later.decode_in_background(2);
    std::vector<TextureId> ids;
    for (const Case& c : cases) {
        const TextureId id = later.load(file(c.name));
        ids.push_back(id);
        // A file without a picture header is refused at once.
        EXPECT_EQ(id != NO_TEXTURE, c.size != Vec2{}) << c.name;
        EXPECT_EQ(later.size(id), c.size) << c.name;
        EXPECT_EQ(later.texture(id), nullptr) << c.name;
    }

    vk_test::LogCapture log;
    const Renderer::PictureProgress progress = later.upload_decoded(0.0, true);
    EXPECT_TRUE(progress.arrived);
    EXPECT_TRUE(progress.complete);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "Renderer: cannot decode"));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const TextureId made = at_once.load(file(c.name));
        EXPECT_EQ(later.texture(ids[i]) != nullptr, c.decodes) << c.name;
        EXPECT_EQ(made != NO_TEXTURE, c.decodes) << c.name;
        if (c.decodes) {
            EXPECT_EQ(later.size(ids[i]), at_once.size(made)) << c.name;
            EXPECT_EQ(later.opaque(ids[i]), at_once.opaque(made)) << c.name;
        }
    }
    // Asked again, a picture is the one already known.
    const TextureId first = ids.front();
    EXPECT_EQ(later.load(file("halves.png")), first);
    EXPECT_FALSE(later.upload_decoded(0.0).arrived);
}

}  // namespace
}  // namespace engine
