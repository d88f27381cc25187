/*
 * Builds the complete WAV image in memory, a 44-byte header followed by the samples, then writes
 * it to disk in one go. The header sizes are derived from the sample count, so nothing has to be
 * patched afterwards.
 */
#include "synth/wav_writer.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

namespace synth {
namespace {

void put_text(std::vector<char>& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// WAV fields are little-endian whatever the machine.
void put_le(std::vector<char>& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffU));
    }
}

std::vector<char> encode(const Sound& sound) {
    constexpr std::uint32_t bytes_per_sample = 2;
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sample_rate);
    const auto data_size = static_cast<std::uint32_t>(sound.samples.size() * bytes_per_sample);
    std::vector<char> bytes;
    bytes.reserve(44 + data_size);
    put_text(bytes, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and length, hence 36 and not 44.
    put_le(bytes, 36 + data_size, 4);
    put_text(bytes, "WAVEfmt ");
    put_le(bytes, 16, 4);
    put_le(bytes, 1, 2);  // integer PCM
    put_le(bytes, channels, 2);
    put_le(bytes, rate, 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put_le(bytes, rate * channels * bytes_per_sample, 4);
    put_le(bytes, channels * bytes_per_sample, 2);
    put_le(bytes, 16, 2);
    put_text(bytes, "data");
    put_le(bytes, data_size, 4);
    for (const float sample : sound.samples) {
        // Scaling by 32767 keeps both signs symmetric and in range: 1 becomes 32767 and -1 becomes
        // -32767. Clamping first prevents overflow in the 16-bit cast.
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
        put_le(bytes, static_cast<std::uint16_t>(value), 2);
    }
    return bytes;
}

}  // namespace

bool WavWriter::write(const Sound& sound, const std::filesystem::path& path) {
    const std::vector<char> bytes = encode(sound);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a failure at that point, such as a full disk, still shows
    // in the check below. A failed open ends up there too.
    file.close();
    if (!file) {
        spdlog::error("synth: cannot write {}", path.string());
        return false;
    }
    return true;
}

}  // namespace synth
