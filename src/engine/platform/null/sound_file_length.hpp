#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

// How long a sound file plays, read from its headers without decoding it: WAV from its
// format and data chunks, MP3 by counting its frames, less what its encoder tag says was
// added as padding (which decoders leave out).
class SoundFileLength {
public:
    // Seconds; 0 when the file cannot be read or its format is not known.
    static double of_file(const std::filesystem::path& file);
    static double of_bytes(std::span<const uint8_t> bytes);

private:
    static double of_wav(std::span<const uint8_t> bytes);
    static double of_mp3(std::span<const uint8_t> bytes);
};

}  // namespace engine
