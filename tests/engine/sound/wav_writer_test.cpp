/*
 * Writes small sounds to a temporary file, reads the raw bytes back and checks them against the
 * WAV layout. The fixture owns the path and removes the file after each test, while read_le() and
 * text_at() pick fields out of the bytes. Both rely on the size having been asserted first, as
 * they do not check their range.
 */
#include "synth/wav_writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using synth::Sound;
using synth::WavWriter;

class WavFile : public ::testing::Test {
protected:
    WavFile() {
        // A random name keeps tests running at the same time from overwriting each other's file.
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("vk_wav_" + std::to_string(seed()) + std::to_string(seed()) + ".wav");
    }
    // Removing a file that was never made is not an error, which the failing write below relies
    // on.
    ~WavFile() override { std::filesystem::remove(path_); }

    std::vector<unsigned char> bytes() const {
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path path_;
};

std::uint32_t read_le(const std::vector<unsigned char>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    // Starts at the highest byte, which little-endian order puts last: 2C 01 becomes 1, then 1 ×
    // 256 + 44 = 300.
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8U) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

std::string text_at(const std::vector<unsigned char>& bytes, std::size_t at) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

TEST_F(WavFile, WritesACanonicalPcmHeader) {
    // Six samples in two channels are three frames of 4 bytes, 12 bytes of data after the 44-byte
    // header.
    const Sound sound{22050, 2, std::vector<float>(6, 0.0F)};
    ASSERT_TRUE(WavWriter::write(sound, path_));
    const auto b = bytes();
    ASSERT_EQ(b.size(), 44U + 12U);
    EXPECT_EQ(text_at(b, 0), "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 56 - 8 = 48.
    EXPECT_EQ(read_le(b, 4, 4), 36U + 12U);
    EXPECT_EQ(text_at(b, 8), "WAVE");
    EXPECT_EQ(text_at(b, 12), "fmt ");
    EXPECT_EQ(read_le(b, 16, 4), 16U);
    EXPECT_EQ(read_le(b, 20, 2), 1U);  // integer PCM
    EXPECT_EQ(read_le(b, 22, 2), 2U);
    EXPECT_EQ(read_le(b, 24, 4), 22050U);
    EXPECT_EQ(read_le(b, 28, 4), 22050U * 4U);
    EXPECT_EQ(read_le(b, 32, 2), 4U);
    EXPECT_EQ(read_le(b, 34, 2), 16U);
    EXPECT_EQ(text_at(b, 36), "data");
    EXPECT_EQ(read_le(b, 40, 4), 12U);
}

TEST_F(WavFile, RoundsSamplesAndHoldsOverflowAtFullScale) {
    const Sound sound{44100, 1, {0.0F, 1.0F, -1.0F, 0.5F, -0.25F, 2.0F, -3.0F}};
    ASSERT_TRUE(WavWriter::write(sound, path_));
    const auto b = bytes();
    ASSERT_EQ(b.size(), 44U + 14U);
    // The scale is 32767 both ways, so -32768 does not occur. 0.5 gives 16383.5, rounded to 16384,
    // and -0.25 gives -8191.75, rounded to -8192.
    const std::vector<int> expected{0, 32767, -32767, 16384, -8192, 32767, -32767};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The cast to 16 bits brings back the sign that read_le() leaves out.
        const auto value = static_cast<std::int16_t>(read_le(b, 44 + 2 * i, 2));
        EXPECT_EQ(value, expected[i]) << "sample " << i;
    }
}

TEST_F(WavFile, ReportsAFileThatCannotBeWritten) {
    const Sound sound{44100, 1, {0.0F}};
    // The parent folders do not exist, and the writer must return false instead of creating them
    // or throwing.
    EXPECT_FALSE(WavWriter::write(sound, path_ / "no" / "such" / "folder.wav"));
}

}  // namespace
