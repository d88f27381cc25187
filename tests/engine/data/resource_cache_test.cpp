/*
 * Checks which pictures and sounds a ResourceCache loads from its data folder and which it
 * refuses. The fixture builds a temporary data folder with loadable files inside it and matching
 * ones just outside, then gives the cache a null renderer and a recording audio device. Each
 * hostile case first creates its file if it needs one and returns the path to ask for; the test
 * then expects the "no resource" id and a warning that states the reason. Four of the cases are
 * shared by pictures and sounds, and the rest test limits on bytes, dimensions and format.
 */
#include "engine/loading/resource_cache.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/null/recording_audio_device.hpp"
#include "picture_bytes.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

void write(const fs::path& file, const std::string& contents) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the contents are on disk before
    // the function returns.
    std::ofstream(file, std::ios::binary) << contents;
}

// A data folder with a picture and a sound inside and another of each outside it.
class ResourceCacheTest : public ::testing::Test {
protected:
    // Runs after all the members are built, so the cache is constructed before these files exist
    // and can only find them when asked.
    ResourceCacheTest() {
        write(data / "assets/ok.png", picture_bytes::png(64, 32));
        write(root.path() / "outside.png", picture_bytes::png(64, 32));
        // Four bytes are enough here, as the recording device stands in for real audio output.
        write(data / "assets/ok.wav", "RIFF");
        write(root.path() / "outside.wav", "RIFF");
    }

    // Declaration order matters: data is derived from root, and resources takes data and the
    // addresses of renderer and audio, so each must come after what it uses.
    vk_test::TempDir root;
    fs::path data = root.path() / "data";
    NullRenderer renderer;
    RecordingAudioDevice audio;
    ResourceCache resources{data, &renderer, &audio};
    vk_test::LogCapture log;
};

TEST_F(ResourceCacheTest, PicturesAndSoundsInsideTheDataFolderLoad) {
    const TextureId picture = resources.texture("assets/ok.png");
    EXPECT_NE(picture, NO_TEXTURE);
    EXPECT_EQ(resources.texture_size(picture), (Vec2{64, 32}));
    EXPECT_NE(resources.sound("assets/ok.wav"), NO_SOUND);
    // A successful load must log nothing.
    EXPECT_TRUE(log.lines().empty());
}

struct HostileCase {
    const char* name;
    // Makes the hostile file in the data folder when it needs one; gives the data path.
    std::string (*make)(const fs::path& data, const fs::path& outside, const char* extension);
    // Text that must appear in the log. It tells the intended refusal from one made on other
    // grounds.
    const char* reason;
};

std::string outside_absolute(const fs::path&, const fs::path& outside, const char* extension) {
    // The fixture wrote this file, so the refusal is for its place and not because it is missing.
    return (outside / "outside").string() + extension;
}

std::string outside_by_dots(const fs::path&, const fs::path&, const char* extension) {
    // From data/assets the two steps up lead to the root folder, so this names root/outside.png,
    // which exists.
    return std::string("assets/../../outside") + extension;
}

std::string fifo(const fs::path& data, const fs::path&, const char* extension) {
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
    const std::string path = std::string("assets/fifo") + extension;
    ::mkfifo((data / path).c_str(), 0600);
    return path;
}

std::string endless_device(const fs::path& data, const fs::path&, const char* extension) {
    const std::string path = std::string("assets/zero") + extension;
    // The link itself lies inside the data folder, yet the expected reason is the kind of file it
    // leads to. A device reports no useful size, so a byte cap checked against the stated size
    // would not stop it.
    fs::create_symlink("/dev/zero", data / path);
    return path;
}

// Sparse, so it costs no disk.
std::string sparse_of(const fs::path& data, const char* extension, uint64_t bytes) {
    const std::string path = std::string("assets/huge") + extension;
    write(data / path, "");
    // Resizing needs an existing file, hence the empty write first.
    fs::resize_file(data / path, bytes);
    return path;
}

const HostileCase OUTSIDE_ABSOLUTE{"outside_absolute", outside_absolute,
                                   "it leaves the data folder"};
const HostileCase OUTSIDE_BY_DOTS{"outside_by_dots", outside_by_dots, "it leaves the data folder"};
const HostileCase FIFO{"fifo", fifo, "not a regular file"};
const HostileCase ENDLESS_DEVICE{"endless_device", endless_device, "not a regular file"};

std::string case_name(const ::testing::TestParamInfo<HostileCase>& info) {
    return info.param.name;
}

class HostilePictureTest : public ResourceCacheTest,
                           public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePictureTest, IsRefusedBeforeDecodingWithAWarning) {
    // Must come before the request, since this creates the file. The makers rely on the assets
    // folder the fixture has already made.
    const std::string path = GetParam().make(data, root.path(), ".png");
    EXPECT_EQ(resources.texture(path), NO_TEXTURE);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "ResourceCache: refused picture " + path));
    EXPECT_TRUE(log.contains(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, HostilePictureTest,
    ::testing::Values(
        OUTSIDE_ABSOLUTE, OUTSIDE_BY_DOTS, FIFO, ENDLESS_DEVICE,
        HostileCase{"over_the_size_cap",
                    [](const fs::path& data, const fs::path&, const char* extension) {
                        // One byte over the cap. The contents are all zeros and no picture either,
                        // so the expected reason also shows that the size is checked before the
                        // format.
                        return sparse_of(data, extension, ResourceCache::MAX_PICTURE_BYTES + 1);
                    },
                    "larger than"},
        HostileCase{"png_claiming_30000_squared",
                    [](const fs::path& data, const fs::path&, const char*) {
                        // The file is only 29 bytes long, so the byte cap cannot catch it. At four
                        // bytes a pixel, decoding to the claimed size would take 3.6 GB.
                        write(data / "assets/vast.png", picture_bytes::png(30000, 30000));
                        return std::string("assets/vast.png");
                    },
                    "30000 × 30000 pixels"},
        HostileCase{"jpeg_claiming_30000_squared",
                    [](const fs::path& data, const fs::path&, const char*) {
                        write(data / "assets/vast.jpg", picture_bytes::jpeg(30000, 30000));
                        return std::string("assets/vast.jpg");
                    },
                    "30000 × 30000 pixels"},
        HostileCase{"one_row_too_wide",
                    [](const fs::path& data, const fs::path&, const char*) {
                        // Only 16385 pixels in all, so this tests the limit on a side and not on
                        // the area. The text expected below fixes MAX_PICTURE_SIDE at 16384;
                        // change both together.
                        write(data / "assets/wide.png",
                              picture_bytes::png(ResourceCache::MAX_PICTURE_SIDE + 1, 1));
                        return std::string("assets/wide.png");
                    },
                    "16385 × 1 pixels"},
        HostileCase{"not_a_picture",
                    [](const fs::path& data, const fs::path&, const char*) {
                        // The bytes decide the format, not the .png in the name.
                        write(data / "assets/text.png", "GIF89a and then some text");
                        return std::string("assets/text.png");
                    },
                    "not a PNG or JPEG picture"}),
    case_name);

class HostileSoundTest : public ResourceCacheTest,
                         public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSoundTest, IsRefusedBeforeDecodingWithAWarning) {
    const std::string path = GetParam().make(data, root.path(), ".wav");
    EXPECT_EQ(resources.sound(path), NO_SOUND);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "ResourceCache: refused sound " + path));
    EXPECT_TRUE(log.contains(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, HostileSoundTest,
    ::testing::Values(OUTSIDE_ABSOLUTE, OUTSIDE_BY_DOTS, FIFO, ENDLESS_DEVICE,
                      HostileCase{"over_the_size_cap",
                                  [](const fs::path& data, const fs::path&, const char* extension) {
                                      return sparse_of(data, extension,
                                                       ResourceCache::MAX_SOUND_BYTES + 1);
                                  },
                                  "larger than"}),
    case_name);

TEST_F(ResourceCacheTest, AMissingFileIsToldMissingOnce) {
    EXPECT_EQ(resources.texture("assets/none.png"), NO_TEXTURE);
    // The second request gives the same answer without a second log line, so a failed path must be
    // remembered.
    EXPECT_EQ(resources.texture("assets/none.png"), NO_TEXTURE);
    EXPECT_EQ(log.count("ResourceCache: missing picture assets/none.png"), 1u);
}

}  // namespace
}  // namespace engine
