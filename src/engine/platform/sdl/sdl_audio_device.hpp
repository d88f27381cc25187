#pragma once

#include <filesystem>
#include <vector>

#include "engine/audio/audio_device.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The sound card through SDL_mixer, 44.1 kHz stereo. Short sounds are decoded whole into
// chunks, each voice on a channel of its own, so several loops sound at once. A sound loaded
// as a stream (music) is read from its file while it plays, in SDL_mixer's single music slot:
// one stream sounds at a time, and starting another cuts the one sounding. Ended voices are seen by
// polling the channels from the main thread; SDL_mixer's channel-finished callback, which runs on
// the audio thread, is not used. When the device cannot open it warns once and stays silent: files
// still load as known sounds of unknown length, and nothing plays.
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
    // A chunk, or for a stream its music; both null for a file known while closed.
    struct Loaded {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
    };

    bool open();
    const Loaded* loaded_of(SoundId sound) const;
    VoiceId next_voice();
    VoiceId play_music(Mix_Music* music, float gain, bool loop);
    int channel_of(VoiceId voice) const;
    int free_channel() const;

    bool open_ = false;
    double bytes_per_second_ = 0.0;
    // Index sound - 1.
    std::vector<Loaded> sounds_;
    // The voice of the music slot; NO_VOICE when it was never used or was stopped.
    VoiceId music_voice_ = NO_VOICE;
    // The voice each channel sounds, NO_VOICE when it was never used or was stopped.
    std::vector<VoiceId> channel_voices_;
    VoiceId last_voice_ = NO_VOICE;
};

}  // namespace engine
