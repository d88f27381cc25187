#include "engine/platform/null/sound_file_length.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace engine {
namespace {

bool has_tag(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
    return at + tag.size() <= bytes.size() &&
           std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char c, uint8_t b) { return static_cast<uint8_t>(c) == b; });
}

uint32_t big_u32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | static_cast<uint32_t>(bytes[at + 3]);
}

uint32_t little_u32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// One MPEG audio frame header, as far as its length and its samples go.
struct MpegFrame {
    size_t length = 0;
    uint32_t samples = 0;
    uint32_t sample_rate = 0;
    // Where an encoder's "Xing"/"Info" tag would sit in this frame.
    size_t tag_offset = 0;
};

constexpr std::array<std::array<uint16_t, 15>, 5> BITRATES_KBPS{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // 1, layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // 1, layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // 1, layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // 2, layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // 2, layer II/III
}};
constexpr std::array<std::array<uint32_t, 3>, 3> SAMPLE_RATES{{
    {44100, 48000, 32000},  // MPEG 1
    {22050, 24000, 16000},  // MPEG 2
    {11025, 12000, 8000},   // MPEG 2.5
}};

// A frame header at `at`, or a frame of length 0 when there is none.
MpegFrame read_frame(std::span<const uint8_t> bytes, size_t at) {
    if (at + 4 > bytes.size() || bytes[at] != 0xFF || (bytes[at + 1] & 0xE0) != 0xE0)
        return {};
    const int version_bits = (bytes[at + 1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int layer = 4 - ((bytes[at + 1] >> 1) & 3);   // 4 is reserved
    const int bitrate_index = bytes[at + 2] >> 4;
    const int rate_index = (bytes[at + 2] >> 2) & 3;
    if (version_bits == 1 || layer == 4 || bitrate_index == 0 || bitrate_index == 15 ||
        rate_index == 3) {
        return {};
    }
    const bool mpeg1 = version_bits == 3;
    const size_t table = mpeg1 ? static_cast<size_t>(layer - 1) : (layer == 1 ? 3 : 4);
    const uint32_t bitrate = BITRATES_KBPS[table][static_cast<size_t>(bitrate_index)] * 1000u;
    const size_t version = mpeg1 ? 0 : (version_bits == 2 ? 1 : 2);
    const uint32_t rate = SAMPLE_RATES[version][static_cast<size_t>(rate_index)];
    const uint32_t padding = (bytes[at + 2] >> 1) & 1;
    const bool mono = (bytes[at + 3] >> 6) == 3;

    MpegFrame frame;
    frame.sample_rate = rate;
    if (layer == 1) {
        frame.samples = 384;
        frame.length = (12 * bitrate / rate + padding) * 4;
    } else {
        frame.samples = layer == 3 && !mpeg1 ? 576 : 1152;
        frame.length = (frame.samples / 8) * bitrate / rate + padding;
    }
    const size_t side_info = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    frame.tag_offset = at + 4 + side_info;
    return frame;
}

// Past an ID3v2 tag at the start, if there is one.
size_t audio_start(std::span<const uint8_t> bytes) {
    if (!has_tag(bytes, 0, "ID3") || bytes.size() < 10)
        return 0;
    const size_t size =
        static_cast<size_t>(bytes[6] & 0x7F) << 21 | static_cast<size_t>(bytes[7] & 0x7F) << 14 |
        static_cast<size_t>(bytes[8] & 0x7F) << 7 | static_cast<size_t>(bytes[9] & 0x7F);
    const bool footer = (bytes[5] & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

// The silence the encoder added before and after the sound, as its tag frame tells it; what
// decoders leave out. Zero without a LAME tag.
uint64_t encoder_padding(std::span<const uint8_t> bytes, size_t tag_at) {
    if (tag_at + 8 > bytes.size())
        return 0;
    const uint32_t flags = big_u32(bytes, tag_at + 4);
    size_t at = tag_at + 8;
    if (flags & 1)
        at += 4;  // frame count
    if (flags & 2)
        at += 4;  // byte count
    if (flags & 4)
        at += 100;  // seek table
    if (flags & 8)
        at += 4;                   // quality
    constexpr size_t DELAYS = 21;  // past the version, method, lowpass, gains, flags, bitrate
    if (!has_tag(bytes, at, "LAME") || at + DELAYS + 3 > bytes.size())
        return 0;
    const uint32_t packed = static_cast<uint32_t>(bytes[at + DELAYS]) << 16 |
                            static_cast<uint32_t>(bytes[at + DELAYS + 1]) << 8 |
                            bytes[at + DELAYS + 2];
    return (packed >> 12) + (packed & 0xFFF);
}

// Stray bytes before the first frame are skipped, but no more than this.
constexpr size_t MAX_LEADING_JUNK = 4096;

}  // namespace

double SoundFileLength::of_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return 0.0;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    return of_bytes(bytes);
}

double SoundFileLength::of_bytes(std::span<const uint8_t> bytes) {
    if (has_tag(bytes, 0, "RIFF") && has_tag(bytes, 8, "WAVE"))
        return of_wav(bytes);
    return of_mp3(bytes);
}

double SoundFileLength::of_wav(std::span<const uint8_t> bytes) {
    uint32_t byte_rate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const size_t size = little_u32(bytes, at + 4);
        const size_t body = at + 8;
        if (has_tag(bytes, at, "fmt ") && size >= 16 && body + 16 <= bytes.size()) {
            byte_rate = little_u32(bytes, body + 8);
        } else if (has_tag(bytes, at, "data")) {
            // A cut-off file plays what it holds.
            const size_t held = std::min(size, bytes.size() - body);
            return byte_rate > 0 ? static_cast<double>(held) / byte_rate : 0.0;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return 0.0;
}

double SoundFileLength::of_mp3(std::span<const uint8_t> bytes) {
    size_t at = audio_start(bytes);
    const size_t junk_end = std::min(bytes.size(), at + MAX_LEADING_JUNK);
    MpegFrame frame = read_frame(bytes, at);
    while (frame.length == 0 && ++at < junk_end)
        frame = read_frame(bytes, at);
    if (frame.length == 0)
        return 0.0;

    const uint32_t sample_rate = frame.sample_rate;
    const bool tag_frame =
        has_tag(bytes, frame.tag_offset, "Xing") || has_tag(bytes, frame.tag_offset, "Info");
    const uint64_t padding = tag_frame ? encoder_padding(bytes, frame.tag_offset) : 0;
    uint64_t samples = tag_frame ? 0 : frame.samples;
    // Frames follow each other to the end; a trailing ID3v1 tag or a cut ends the count.
    for (at += frame.length; (frame = read_frame(bytes, at)).length > 0; at += frame.length) {
        if (at + frame.length > bytes.size())
            break;
        samples += frame.samples;
    }
    return static_cast<double>(samples > padding ? samples - padding : 0) / sample_rate;
}

}  // namespace engine
