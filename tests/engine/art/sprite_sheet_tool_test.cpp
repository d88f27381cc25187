/*
 * Runs the built sprite sheet tool as a separate process and judges it by its exit status, its log
 * and the files it leaves. Each test gets its own temporary folder, removed afterwards. Packing is
 * checked by reading the description, then comparing every frame's rectangle in the sheet with its
 * source picture. Broken frame sets must fail with a stated reason and leave no output, and the
 * JPEG command must write a real JPEG of the expected size.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "loaded_picture.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path FRAMES = fs::path(VK_TEST_FIXTURES) / "frames" / "critter.frames";
const fs::path LEAF = fs::path(VK_TEST_FIXTURES) / "assets" / "fixture_leaf.png";

// Built piece by piece: g++ 12 at -O3 warns falsely about "'" + std::string.
std::string quoted(const fs::path& path) {
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the built tool in a fresh folder; its messages go to a log file there.
class SpriteSheetToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // folder's name is read back from that string.
        std::string pattern = (fs::temp_directory_path() / "vk-art-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // When mkdtemp failed, scratch_ is still empty and there is no folder to remove. The error
        // code keeps a failed removal from throwing.
        if (!scratch_.empty())
            fs::remove_all(scratch_, ignored);
    }

    // Returns the status from std::system, which is 0 when the tool succeeded. Paths are
    // single-quoted for the shell, since folders such as "not from zero" hold spaces. The log is
    // overwritten by each run, so log() shows the latest run's messages.
    int run(const std::string& arguments) const {
        const std::string command = quoted(VK_SPRITESHEET_TOOL) + " " + arguments + " > " +
                                    quoted(scratch_ / "tool.log") + " 2>&1";
        return std::system(command.c_str());
    }

    // Passes the frames in the order given, so a test can hand them over unsorted. The output goes
    // to the subfolder "out", which the fixture does not create.
    int pack(const std::vector<fs::path>& frames) const {
        std::string arguments = "pack --sheet ";
        arguments += quoted(sheet()) + " --description " + quoted(description());
        for (const auto& frame : frames)
            arguments += ' ' + quoted(frame);
        return run(arguments);
    }

    fs::path sheet() const { return scratch_ / "out" / "critter.png"; }
    fs::path description() const { return scratch_ / "out" / "critter.json"; }
    std::string log() const { return read_text(scratch_ / "tool.log"); }

    fs::path scratch_;
};

// Takes rect as left, top, width and height within the sheet. A failed ASSERT leaves this helper
// but not the calling test, which goes on to its next check.
void expect_same_pixels(const LoadedPicture& sheet, const nlohmann::json& rect,
                        const fs::path& frame_file) {
    const LoadedPicture frame(frame_file);
    ASSERT_TRUE(frame.valid()) << frame_file;
    const int left = rect[0], top = rect[1], width = rect[2], height = rect[3];
    ASSERT_EQ(width, frame.width());
    ASSERT_EQ(height, frame.height());
    // The rectangle must lie within the sheet before its pixels are read, because at() does not
    // check its range.
    ASSERT_LE(left + width, sheet.width());
    ASSERT_LE(top + height, sheet.height());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(sheet.at(left + x, top + y), frame.at(x, y))
                << frame_file.filename() << " pixel " << x << "," << y;
        }
    }
}

// Rectangles that merely touch do not overlap, as both comparisons are strict. With widths of 40,
// one at x = 0 and one at x = 42 are apart because 42 < 0 + 40 is false.
bool overlap(const nlohmann::json& a, const nlohmann::json& b) {
    const int ax = a[0], ay = a[1], aw = a[2], ah = a[3];
    const int bx = b[0], by = b[1], bw = b[2], bh = b[3];
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

TEST_F(SpriteSheetToolTest, PacksFramesByAnimationInNumberOrder) {
    // Given out of order, as a folder listing might hand them over.
    ASSERT_EQ(pack({FRAMES / "walk_00.png", FRAMES / "idle_01.png", FRAMES / "idle_00.png"}), 0)
        << log();

    const LoadedPicture picture(sheet());
    ASSERT_TRUE(picture.valid());
    const auto json = nlohmann::json::parse(read_text(description()));
    EXPECT_EQ(json["image"], "critter.png");
    EXPECT_EQ(json["frame_size"], nlohmann::json({40, 30}));
    EXPECT_EQ(json["sheet_size"], nlohmann::json({picture.width(), picture.height()}));

    const auto& animations = json["animations"];
    ASSERT_EQ(animations.size(), 2u);
    ASSERT_EQ(animations["idle"].size(), 2u);
    ASSERT_EQ(animations["walk"].size(), 1u);
    expect_same_pixels(picture, animations["idle"][0], FRAMES / "idle_00.png");
    expect_same_pixels(picture, animations["idle"][1], FRAMES / "idle_01.png");
    expect_same_pixels(picture, animations["walk"][0], FRAMES / "walk_00.png");

    const std::vector<nlohmann::json> rects{animations["idle"][0], animations["idle"][1],
                                            animations["walk"][0]};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 compares each pair once and no rectangle with itself.
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(overlap(rects[i], rects[j])) << rects[i] << " and " << rects[j];
        }
    }
    // Three frames fit in two rows of two, with a gap between neighbours.
    EXPECT_EQ(picture.width(), 2 * 40 + 2);
    EXPECT_EQ(picture.height(), 2 * 30 + 2);
}

// The reason is a piece of text that the tool's log must contain.
struct BrokenSet {
    std::string label;
    std::vector<std::pair<fs::path, std::string>> frames;  // source file, name it is given
    std::string reason;
};

// The cases share one sheet path and one description path, so a file left by an earlier case would
// also fail the later ones.
TEST_F(SpriteSheetToolTest, RefusesBrokenSetsAndWritesNothing) {
    const std::vector<BrokenSet> cases{
        {"gap",
         {{FRAMES / "idle_00.png", "idle_00.png"}, {FRAMES / "idle_01.png", "idle_02.png"}},
         "'idle' has no frame 1"},
        {"not from zero", {{FRAMES / "walk_00.png", "walk_01.png"}}, "'walk' has no frame 0"},
        {"misnamed", {{FRAMES / "idle_00.png", "idle.png"}}, "named <animation>_<nn>.png"},
        {"twice",
         {{FRAMES / "idle_00.png", "idle_00.png"}, {FRAMES / "idle_01.png", "idle_0.png"}},
         "frame 0 of 'idle' is given twice"},
        {"sizes",
         {{FRAMES / "idle_00.png", "idle_00.png"}, {LEAF, "idle_01.png"}},
         "all frames of a set share one size"},
    };
    for (const BrokenSet& broken : cases) {
        const fs::path folder = scratch_ / broken.label;
        fs::create_directories(folder);
        std::vector<fs::path> frames;
        for (const auto& [source, name] : broken.frames) {
            // Copying under a new name makes the set broken without touching the fixtures. In the
            // "twice" case, idle_00.png and idle_0.png both stand for frame 0.
            fs::copy_file(source, folder / name);
            frames.push_back(folder / name);
        }
        EXPECT_NE(pack(frames), 0) << broken.label;
        EXPECT_NE(log().find(broken.reason), std::string::npos) << broken.label << ": " << log();
        EXPECT_FALSE(fs::exists(sheet())) << broken.label;
        EXPECT_FALSE(fs::exists(description())) << broken.label;
    }
}

TEST_F(SpriteSheetToolTest, ConvertsBackgroundsToJpeg) {
    const fs::path jpeg = scratch_ / "maps" / "leaf.jpg";
    ASSERT_EQ(run(std::string("jpeg --quality 85 ") + quoted(LEAF) + ' ' + quoted(jpeg)), 0)
        << log();

    SDL_RWops* file = SDL_RWFromFile(jpeg.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Looks at the file's content, so a PNG merely named .jpg would fail here.
    EXPECT_TRUE(IMG_isJPG(file));
    SDL_RWclose(file);
    const LoadedPicture picture(jpeg);
    ASSERT_TRUE(picture.valid());
    EXPECT_EQ(picture.width(), 256);
    EXPECT_EQ(picture.height(), 256);
}

}  // namespace
