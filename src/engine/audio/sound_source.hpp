#pragma once

#include <string_view>

#include "engine/audio/audio_device.hpp"

namespace engine {

// Sounds by data path ("sounds/click.wav"), for players that do not know where files live.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    // NO_SOUND when missing; music streams, short sounds are decoded whole.
    virtual SoundId sound(std::string_view data_path, bool stream = false) = 0;
    // Seconds, 0 when unknown.
    virtual double sound_length(SoundId sound) const = 0;
};

}  // namespace engine
