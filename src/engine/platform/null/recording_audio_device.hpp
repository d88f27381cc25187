#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine {

// The audio device of headless runs and tests: no sound card, every call written down.
// Lengths come from the file headers (WAV exactly, MP3 by counting its frames); other
// files count as of unknown length. A non-looping voice sounds until advance() has moved
// past its length (at once when the length is unknown), a looping one until stopped. As on
// the sound card, one sound loaded as a stream sounds at a time: a new one cuts it.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Record {
        enum class Kind { play, stop, gain };
        Kind kind = Kind::play;
        VoiceId voice = NO_VOICE;
        SoundId sound = NO_SOUND;
        float gain = 0.0f;
        bool loop = false;
        // The device's time when the call came, seconds.
        double time = 0.0;
    };

    SoundId load_sound(const std::filesystem::path& file, bool stream) override;
    double sound_length(SoundId sound) const override;
    VoiceId play(SoundId sound, float gain, bool loop) override;
    void stop(VoiceId voice) override;
    void set_gain(VoiceId voice, float gain) override;
    bool is_playing(VoiceId voice) const override;
    void advance(double seconds) override;

    double time() const { return time_; }
    // The file a sound was loaded from; empty for none.
    std::filesystem::path file_of(SoundId sound) const;
    // The gain a sounding voice has now; 0 when it is not sounding.
    float gain_of(VoiceId voice) const;
    // Voices sounding now, and those of them whose file name is `file_name`.
    size_t sounding_count() const;
    size_t sounding_count(std::string_view file_name) const;
    // How often sounds with this file name were started.
    size_t play_count(std::string_view file_name) const;

    // Every play, stop and gain call, in order. Tests may clear it.
    std::vector<Record> records;

private:
    struct Sound {
        std::filesystem::path file;
        double length = 0.0;
        bool stream = false;
    };
    struct Voice {
        VoiceId id = NO_VOICE;
        SoundId sound = NO_SOUND;
        float gain = 0.0f;
        bool loop = false;
        double elapsed = 0.0;
    };

    const Voice* find_voice(VoiceId voice) const;
    bool is_sounding(const Voice& voice) const;
    bool has_file_name(SoundId sound, std::string_view file_name) const;

    std::vector<Sound> sounds_;
    std::vector<Voice> voices_;
    VoiceId last_voice_ = NO_VOICE;
    double time_ = 0.0;
};

}  // namespace engine
