/*
 * Checks that a picture's size can be read from its header bytes alone. One parameterised test
 * feeds byte strings built by the picture_bytes helpers to PictureHeader::size_of and expects
 * either a size or no value. A second test reads files from the assets folder, decodes the same
 * files with SDL_image and compares the two sizes. No upper limit is expected at this level: a
 * header claiming 30000 × 30000 is reported as it stands.
 */
#include "engine/data/picture_header.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/data/bounded_file.hpp"
#include "picture_bytes.hpp"

namespace engine {
namespace {

using Size = PictureHeader::Size;
using namespace picture_bytes;

const std::string JPEG_START("\xFF\xD8", 2);

struct HeaderCase {
    // Ends the name of the generated test, so gtest needs it unique and made of letters, digits
    // and underscores.
    const char* name;
    std::string bytes;
    // Empty when the bytes must yield no size.
    std::optional<Size> size;
};

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderTest, StatesTheSizeOrNothing) {
    EXPECT_EQ(PictureHeader::size_of(GetParam().bytes), GetParam().size);
}

// Both cuts fall inside the size fields. The PNG keeps 20 bytes: signature 8, chunk length 4, type
// 4 and width 4, so the height is gone. The JPEG keeps 26: start 2, first segment 18, then marker
// 2, length 2, precision 1 and one of the height's two bytes.
INSTANTIATE_TEST_SUITE_P(
    Headers, PictureHeaderTest,
    ::testing::Values(
        HeaderCase{"png", png(2560, 1440), Size{2560, 1440}},
        HeaderCase{"png_claiming_30000_squared", png(30000, 30000), Size{30000, 30000}},
        HeaderCase{"png_of_no_width", png(0, 10), std::nullopt},
        HeaderCase{"png_cut_short", png(20, 10).substr(0, 20), std::nullopt},
        HeaderCase{"png_without_its_header_chunk", [] {
                       // The chunk type starts at offset 12, after 8 signature and 4 length bytes.
                       // The size fields stay valid, so only the type can cause the refusal.
                       std::string bytes = png(20, 10);
                       bytes.replace(12, 4, "IDAT");
                       return bytes;
                   }(), std::nullopt},
        HeaderCase{"jpeg", jpeg(1024, 768), Size{1024, 768}},
        HeaderCase{"jpeg_progressive", JPEG_START + jpeg_frame(0xC2, 30, 40), Size{30, 40}},
        // Tables use a marker among the frame headers' but are none.
        HeaderCase{"jpeg_tables_first",
                   JPEG_START + jpeg_segment(0xC4, std::string(30, '\x01')) +
                       jpeg_frame(0xC0, 7, 9),
                   Size{7, 9}},
        HeaderCase{"jpeg_long_metadata_first",
                   JPEG_START + jpeg_segment(0xE1, std::string(65000, 'x')) +
                       jpeg_segment(0xE2, std::string(65000, 'y')) + jpeg_frame(0xC0, 640, 480),
                   Size{640, 480}},
        HeaderCase{"jpeg_fill_bytes_before_a_marker",
                   JPEG_START + "\xFF\xFF" + jpeg_frame(0xC1, 5, 6), Size{5, 6}},
        HeaderCase{"jpeg_scan_before_any_frame",
                   JPEG_START + jpeg_segment(0xDA, "abc") + jpeg_frame(0xC0, 5, 6), std::nullopt},
        HeaderCase{"jpeg_length_below_two", JPEG_START + std::string("\xFF\xE0\x00\x01", 4),
                   std::nullopt},
        HeaderCase{"jpeg_cut_in_its_frame", jpeg(64, 64).substr(0, 26), std::nullopt},
        HeaderCase{"jpeg_of_no_height", jpeg(64, 0), std::nullopt},
        HeaderCase{"jpeg_of_endless_empty_segments",
                   [] {
                       std::string bytes = JPEG_START;
                       // The <= makes one segment more than the limit. A valid frame follows them,
                       // so the refusal comes from the count and not from a missing frame.
                       for (int i = 0; i <= PictureHeader::MAX_JPEG_SEGMENTS; ++i)
                           bytes += jpeg_segment(0xFE, "");
                       return bytes + jpeg_frame(0xC0, 5, 6);
                   }(),
                   std::nullopt},
        HeaderCase{"text", "not a picture at all, but long enough", std::nullopt},
        HeaderCase{"empty", "", std::nullopt}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// What the headers of the game's own pictures state is what decoding them gives.
TEST(PictureHeaderFileTest, TheGamesPicturesStateTheirDecodedSize) {
    const std::filesystem::path assets = std::filesystem::path(VK_DATA_DIR) / "assets";
    for (const char* name : {"战斗地图.png", "battle_map_4.jpg", "enemies/ant.png"}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto file = BoundedFile::open(assets / name, 64 * 1024 * 1024, error);
        // Must stop the test here, as *file is dereferenced below.
        ASSERT_TRUE(file) << error;
        SDL_Surface* decoded = IMG_Load((assets / name).c_str());
        ASSERT_NE(decoded, nullptr);
        // Taken before the surface is freed. The casts are needed because braces do not allow
        // SDL's signed ints to narrow.
        const Size expected{static_cast<uint32_t>(decoded->w), static_cast<uint32_t>(decoded->h)};
        SDL_FreeSurface(decoded);
        EXPECT_EQ(PictureHeader::size_of(*file), expected);
    }
}

}  // namespace
}  // namespace engine
