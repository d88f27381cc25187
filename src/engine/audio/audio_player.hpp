#pragma once

#include <sigc++/signal.h>

#include <string>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/handle.hpp"

namespace engine {

class SoundSource;

// One sound, its loudness and bus, and the voice it sounds in: at most one voice at a time,
// so playing again restarts instead of layering. Outside the scene tree it serves what
// outlasts screens (the music goes on across screen changes); SoundPlayer is the same as an
// element of the tree. The sound source must outlive the binding; the mixer may go first.
class AudioPlayer : public sigc::trackable {
public:
    AudioPlayer() = default;
    AudioPlayer(Mixer* mixer, SoundSource* sounds);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Unbinding stops the voice. Until bound, settings are kept and play() does nothing.
    void bind(Mixer* mixer, SoundSource* sounds);
    bool is_bound() const { return mixer_ && sounds_; }

    // A data path; loaded at once when bound, else when bound. A new path stops the voice;
    // the same path again changes nothing.
    void set_stream(std::string data_path);
    const std::string& stream_path() const { return stream_path_; }
    // Whether the stream loaded: false while unbound, or when the file is missing (the
    // sound source warned).
    bool has_sound() const { return sound_ != NO_SOUND; }
    // Seconds; 0 when unknown or not loaded.
    double length() const;

    // Applies to the sounding voice at once.
    void set_volume_db(float db);
    float volume_db() const { return volume_db_; }
    void set_bus(std::string bus);
    const std::string& bus() const { return bus_; }
    // Takes effect at the next play().
    void set_looping(bool looping) { looping_ = looping; }
    bool looping() const { return looping_; }
    // Music: read from its file while it plays instead of decoded whole, one streamed sound
    // sounding at a time. Takes effect at the next set_stream() or bind().
    void set_streamed(bool streamed) { streamed_ = streamed; }
    bool streamed() const { return streamed_; }

    // From the beginning; a sounding voice is stopped first.
    void play();
    void stop();
    bool is_playing() const;

    // A non-looping sound ended by itself (not on stop()), seen in Mixer::update().
    sigc::signal<void()> finished;

private:
    void load();
    void voice_finished();

    Handle<Mixer> mixer_;
    SoundSource* sounds_ = nullptr;
    std::string stream_path_;
    SoundId sound_ = NO_SOUND;
    float volume_db_ = 0.0f;
    // The default channel: interface sounds and anything not told otherwise.
    std::string bus_{Mixer::MASTER};
    bool looping_ = false;
    bool streamed_ = false;
    VoiceId voice_ = NO_VOICE;
};

}  // namespace engine
