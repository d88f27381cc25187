/*
 * Fills a temporary folder with short silent WAV files, writing each header field by field and
 * then a block of zero samples.
 */
#include "sound_folder.hpp"

#include <cstdint>
#include <fstream>
#include <vector>

namespace vk_test {

namespace {

constexpr uint32_t SAMPLE_RATE = 22050;

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void put_u32(std::ofstream& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
void put_u16(std::ofstream& out, uint16_t value) {
    out.put(static_cast<char>(value & 0xff));
    out.put(static_cast<char>(value >> 8));
}

// 16-bit mono silence.
void write_silence(const std::filesystem::path& file, double seconds) {
    const auto samples = static_cast<uint32_t>(seconds * SAMPLE_RATE);
    // Two bytes per sample: 0.2 s make 4410 samples and 8820 bytes.
    const uint32_t data_bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // Counts the bytes after this field: 36 of remaining header plus the samples.
    put_u32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    put_u32(out, 16);
    put_u16(out, 1);
    put_u16(out, 1);
    put_u32(out, SAMPLE_RATE);
    put_u32(out, SAMPLE_RATE * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    out.write("data", 4);
    put_u32(out, data_bytes);
    const std::vector<char> zeros(data_bytes, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

}  // namespace

SoundFolder::SoundFolder(std::initializer_list<std::string_view> file_names) {
    const auto sounds = dir_.path() / "assets" / "sounds";
    // Must come first, since opening an output stream does not create missing folders.
    std::filesystem::create_directories(sounds);
    for (std::string_view name : file_names)
        write_silence(sounds / name, SOUND_SECONDS);
}

}  // namespace vk_test
