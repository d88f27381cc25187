/*
 * Writes small generated WAV files into a temporary folder, so that audio tests can load real
 * files. wav() builds the bytes with wav_bytes(), hands them to write(), and returns the same data
 * path for the caller to load by. The static helpers append to a byte vector in file order and
 * keep no state of their own.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.hpp"

// A temporary data folder with generated sound files, removed at the end of the test.
class SoundFiles {
public:
    const std::filesystem::path& dir() const { return dir_.path(); }

    // A 16-bit PCM WAV of a quiet tone, `seconds` long; returns its data path.
    std::string wav(std::string_view data_path, double seconds, int rate = 8000,
                    int channels = 1) const {
        write(data_path, wav_bytes(seconds, rate, channels));
        return std::string(data_path);
    }
    void write(std::string_view data_path, const std::vector<uint8_t>& bytes) const {
        // The data path must be relative: joining an absolute path would replace the temporary
        // folder instead of extending it.
        const auto file = dir() / data_path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    static std::vector<uint8_t> wav_bytes(double seconds, int rate, int channels) {
        const auto frames = static_cast<uint32_t>(seconds * rate);
        // Two bytes per sample: 0.25 s at 8000 Hz mono gives 2000 frames and 4000 data bytes.
        const uint32_t data_size = frames * static_cast<uint32_t>(channels) * 2;
        std::vector<uint8_t> bytes;
        append(bytes, "RIFF");
        // The RIFF size leaves out its own first 8 bytes, so the 44 header bytes count as 36.
        append_u32(bytes, 36 + data_size);
        append(bytes, "WAVEfmt ");
        append_u32(bytes, 16);
        append_u16(bytes, 1);  // PCM
        append_u16(bytes, static_cast<uint16_t>(channels));
        append_u32(bytes, static_cast<uint32_t>(rate));
        append_u32(bytes, static_cast<uint32_t>(rate * channels * 2));
        append_u16(bytes, static_cast<uint16_t>(channels * 2));
        append_u16(bytes, 16);
        append(bytes, "data");
        append_u32(bytes, data_size);
        for (uint32_t i = 0; i < frames; ++i) {
            // The sign flips after 20 frames, so a cycle takes 40 frames, which is 200 Hz at a
            // rate of 8000. Casting -800 to uint16_t gives 64736, its two's complement bits.
            const auto sample = static_cast<uint16_t>((i / 20) % 2 ? 800 : -800);
            for (int c = 0; c < channels; ++c)
                append_u16(bytes, sample);
        }
        return bytes;
    }

    static void append(std::vector<uint8_t>& bytes, std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    // Low byte first, as WAV needs, whatever the byte order of the host; append_u32 builds on this
    // with the low half first.
    static void append_u16(std::vector<uint8_t>& bytes, uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    static void append_u32(std::vector<uint8_t>& bytes, uint32_t v) {
        append_u16(bytes, static_cast<uint16_t>(v));
        append_u16(bytes, static_cast<uint16_t>(v >> 16));
    }

private:
    vk_test::TempDir dir_;
};
