#pragma once

#include <filesystem>

#include "synth/sound.hpp"

namespace synth {

// Writes 16-bit PCM WAV. Samples beyond [-1, 1] are held at full scale.
class WavWriter {
public:
    // False, with an error logged, when the file cannot be written.
    static bool write(const Sound& sound, const std::filesystem::path& path);
};

}  // namespace synth
