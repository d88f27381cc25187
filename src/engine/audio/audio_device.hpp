#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

// A decoded sound or a music stream known to the audio device; 0 is none.
using SoundId = uint32_t;
inline constexpr SoundId NO_SOUND = 0;
// One sounding instance of a sound; 0 is none.
using VoiceId = uint32_t;
inline constexpr VoiceId NO_VOICE = 0;

// What the mixer needs from the sound hardware (or from a recorder in headless runs).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // NO_SOUND when missing or undecodable (the caller logs the warning). `stream` asks for
    // music-style streaming where the device has it.
    virtual SoundId load_sound(const std::filesystem::path& file, bool stream) = 0;
    // Length in seconds, 0 when unknown.
    virtual double sound_length(SoundId sound) const = 0;
    // Starts the sound from its beginning at a linear gain.
    virtual VoiceId play(SoundId sound, float gain, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void set_gain(VoiceId voice, float gain) = 0;
    virtual bool is_playing(VoiceId voice) const = 0;
    // Moves the device's own time on, once per frame. Sound cards play in real time and
    // ignore it; a recorder without one counts played time by it.
    virtual void advance(double /*seconds*/) {}
};

}  // namespace engine
