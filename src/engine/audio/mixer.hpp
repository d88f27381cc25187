#pragma once

#include <sigc++/functors/slot.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/core/tracked.hpp"

namespace engine {

// Named buses with volumes in decibels, and the voices sounding through them. Music and SFX
// feed Master; more buses may be added by name. The mixer keeps every live voice so a bus
// change reaches the sounding ones at once. Without a device nothing sounds, but bus state
// still works and play() gives NO_VOICE.
class Mixer : public Tracked {
public:
    static constexpr std::string_view MASTER = "Master";
    static constexpr std::string_view MUSIC = "Music";
    static constexpr std::string_view SFX = "SFX";
    // A level at or below this, or a sum of levels at or below it, is silence.
    static constexpr float SILENCE_DB = -80.0f;

    explicit Mixer(AudioDevice* device);

    AudioDevice* device() const { return device_; }

    // Linear gain of a level in decibels; silence at or below the floor.
    static float gain_of_db(float db);

    // --- buses ---
    // A new bus feeding `parent`; false (and a warning) if the name is taken or the parent
    // is unknown.
    bool add_bus(std::string name, std::string_view parent = MASTER);
    bool has_bus(std::string_view bus) const;
    // Unknown buses: setting warns and does nothing, reading gives 0 dB and not muted.
    void set_bus_volume_db(std::string_view bus, float db);
    float bus_volume_db(std::string_view bus) const;
    void set_bus_muted(std::string_view bus, bool muted);
    bool is_bus_muted(std::string_view bus) const;

    // --- voices ---
    // Starts `sound` from its beginning on `bus` (Master, with a warning, when unknown).
    // `on_finished` runs from update() when a non-looping voice ends by itself, not on stop().
    VoiceId play(SoundId sound, float volume_db, std::string_view bus, bool loop,
                 sigc::slot<void()> on_finished = {});
    void stop(VoiceId voice);
    void set_voice_volume_db(VoiceId voice, float db);
    void set_voice_bus(VoiceId voice, std::string_view bus);
    bool is_playing(VoiceId voice) const;
    // The gain the voice sounds at now; 0 for no voice.
    float voice_gain(VoiceId voice) const;
    size_t voice_count() const { return voices_.size(); }

    // Once per frame, whether the game is paused or not: moves the device's time on and
    // reports the voices that ended.
    void update(double real_dt);

private:
    static constexpr size_t NO_BUS = static_cast<size_t>(-1);

    struct Bus {
        std::string name;
        size_t parent = NO_BUS;
        float volume_db = 0.0f;
        bool muted = false;
    };
    struct Voice {
        VoiceId id = NO_VOICE;
        size_t bus = 0;
        float volume_db = 0.0f;
        bool loop = false;
        sigc::slot<void()> on_finished;
    };

    size_t find_bus(std::string_view bus) const;
    size_t bus_or_master(std::string_view bus) const;
    Bus* bus_named(std::string_view bus, std::string_view action);
    Voice* find_voice(VoiceId voice);
    const Voice* find_voice(VoiceId voice) const;
    float gain_of(const Voice& voice) const;
    void apply_gain(const Voice& voice);
    void apply_all_gains();

    AudioDevice* device_;
    std::vector<Bus> buses_;
    std::vector<Voice> voices_;
    // Reused each frame: the callbacks of voices that ended, run after the list settled.
    std::vector<sigc::slot<void()>> finished_batch_;
};

}  // namespace engine
