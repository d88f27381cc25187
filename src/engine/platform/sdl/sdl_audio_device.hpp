#pragma once

#include <filesystem>
#include <vector>

#include "engine/audio/audio_device.hpp"

struct Mix_Chunk;

namespace engine {

// The sound card through SDL_mixer, 44.1 kHz stereo. Every sound, music too, is decoded
// whole into a chunk and sounds on a channel of its own: SDL_mixer has a single music slot,
// and the game loops music and short sounds at once. The `stream` wish is therefore moot.
// Ended voices are seen by polling the channels from the main thread; SDL_mixer's
// channel-finished callback, which runs on the audio thread, is not used. When the device
// cannot open it warns once and stays silent: files still load as known sounds of unknown
// length, and nothing plays.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int CHANNELS = 32;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool is_open() const { return open_; }

    SoundId load_sound(const std::filesystem::path& file, bool stream) override;
    double sound_length(SoundId sound) const override;
    VoiceId play(SoundId sound, float gain, bool loop) override;
    void stop(VoiceId voice) override;
    void set_gain(VoiceId voice, float gain) override;
    bool is_playing(VoiceId voice) const override;

private:
    bool open();
    Mix_Chunk* chunk_of(SoundId sound) const;
    int channel_of(VoiceId voice) const;
    int free_channel() const;

    bool open_ = false;
    double bytes_per_second_ = 0.0;
    // Index sound - 1; null for files known while the device is closed.
    std::vector<Mix_Chunk*> chunks_;
    // The voice each channel sounds, NO_VOICE when it was never used or was stopped.
    std::vector<VoiceId> channel_voices_;
    VoiceId last_voice_ = NO_VOICE;
};

}  // namespace engine
