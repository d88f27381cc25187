/*
 * Turns decibel levels on voices and buses into linear gains for the device, and keeps a list of
 * the voices it started. A voice holds the index of its bus and a bus the index of its parent, so
 * a gain is found by walking from the voice up to Master. Changes to volume, mute or routing
 * recompute gains and push them to the device at once. update() finds the voices the device has
 * finished with, drops them and then runs their callbacks.
 */
#include "engine/audio/mixer.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Master must stay at index 0: Music and SFX name 0 as their parent, and bus_or_master() falls
// back to 0. Its own parent is NO_BUS, which ends the walk in gain_of().
Mixer::Mixer(AudioDevice* device) : device_(device) {
    buses_.push_back({std::string(MASTER)});
    buses_.push_back({std::string(MUSIC), 0});
    buses_.push_back({std::string(SFX), 0});
}

float Mixer::gain_of_db(float db) {
    // 0 dB gives 1 and -20 dB gives 10^-1 = 0.1. At -80 dB the formula would still give 0.0001, so
    // the floor is cut to an exact 0.
    return db <= SILENCE_DB ? 0.0f : std::pow(10.0f, db / 20.0f);
}

bool Mixer::add_bus(std::string name, std::string_view parent) {
    if (find_bus(name) != NO_BUS) {
        spdlog::warn("Mixer: bus {} exists already", name);
        return false;
    }
    const size_t parent_index = find_bus(parent);
    if (parent_index == NO_BUS) {
        spdlog::warn("Mixer: bus {} cannot feed unknown bus {}", name, parent);
        return false;
    }
    // The parent is already in the list, so its index is below the new one. Chains therefore
    // cannot form a loop, and the walk in gain_of() ends.
    buses_.push_back({std::move(name), parent_index});
    return true;
}

bool Mixer::has_bus(std::string_view bus) const {
    return find_bus(bus) != NO_BUS;
}

void Mixer::set_bus_volume_db(std::string_view bus, float db) {
    if (Bus* found = bus_named(bus, "set the volume of")) {
        found->volume_db = db;
        apply_all_gains();
    }
}

float Mixer::bus_volume_db(std::string_view bus) const {
    const size_t index = find_bus(bus);
    return index == NO_BUS ? 0.0f : buses_[index].volume_db;
}

void Mixer::set_bus_muted(std::string_view bus, bool muted) {
    if (Bus* found = bus_named(bus, "mute")) {
        found->muted = muted;
        apply_all_gains();
    }
}

bool Mixer::is_bus_muted(std::string_view bus) const {
    const size_t index = find_bus(bus);
    return index != NO_BUS && buses_[index].muted;
}

VoiceId Mixer::play(SoundId sound, float volume_db, std::string_view bus, bool loop,
                    sigc::slot<void()> on_finished) {
    if (!device_ || sound == NO_SOUND)
        return NO_VOICE;
    Voice voice{NO_VOICE, bus_or_master(bus), volume_db, loop, std::move(on_finished)};
    // The voice is filled in before it has an id so that gain_of() can work out its starting gain;
    // it joins the list only if the device accepted it.
    voice.id = device_->play(sound, gain_of(voice), loop);
    if (voice.id == NO_VOICE)
        return NO_VOICE;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void Mixer::stop(VoiceId voice) {
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice; });
    // Covers NO_VOICE and voices already dropped. Without a device the list stays empty, so
    // device_ is not touched below.
    if (it == voices_.end())
        return;
    // The callback goes with the entry, so a later update() has nothing to report for this voice.
    voices_.erase(it);
    device_->stop(voice);
}

void Mixer::set_voice_volume_db(VoiceId voice, float db) {
    if (Voice* found = find_voice(voice)) {
        found->volume_db = db;
        apply_gain(*found);
    }
}

void Mixer::set_voice_bus(VoiceId voice, std::string_view bus) {
    if (Voice* found = find_voice(voice)) {
        // An index is enough because buses are only ever appended.
        found->bus = bus_or_master(bus);
        apply_gain(*found);
    }
}

bool Mixer::is_playing(VoiceId voice) const {
    return find_voice(voice) && device_->is_playing(voice);
}

float Mixer::voice_gain(VoiceId voice) const {
    const Voice* found = find_voice(voice);
    return found ? gain_of(*found) : 0.0f;
}

void Mixer::update(double real_dt) {
    if (!device_)
        return;
    device_->advance(real_dt);
    // Callbacks may start new voices: settle the list first, then tell the owners.
    for (auto& voice : voices_) {
        if (device_->is_playing(voice.id))
            continue;
        // A looping voice that the device no longer plays is dropped without a report.
        if (!voice.loop && voice.on_finished) {
            finished_batch_.push_back(std::move(voice.on_finished));
        }
        // Marks the entry for the erase below; erasing here would upset the loop.
        voice.id = NO_VOICE;
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.id == NO_VOICE; });
    // A callback may call play() and grow voices_, which this loop does not walk.
    for (auto& on_finished : finished_batch_)
        on_finished();
    finished_batch_.clear();
}

size_t Mixer::find_bus(std::string_view bus) const {
    for (size_t i = 0; i < buses_.size(); ++i) {
        if (buses_[i].name == bus)
            return i;
    }
    return NO_BUS;
}

size_t Mixer::bus_or_master(std::string_view bus) const {
    const size_t index = find_bus(bus);
    if (index != NO_BUS)
        return index;
    spdlog::warn("Mixer: no bus {}, playing on {}", bus, MASTER);
    return 0;
}

// The action completes the warning, as in "cannot mute unknown bus". The pointer is good only
// until add_bus() grows the list.
Mixer::Bus* Mixer::bus_named(std::string_view bus, std::string_view action) {
    const size_t index = find_bus(bus);
    if (index != NO_BUS)
        return &buses_[index];
    spdlog::warn("Mixer: cannot {} unknown bus {}", action, bus);
    return nullptr;
}

Mixer::Voice* Mixer::find_voice(VoiceId voice) {
    for (auto& v : voices_) {
        if (v.id == voice)
            return &v;
    }
    return nullptr;
}

const Mixer::Voice* Mixer::find_voice(VoiceId voice) const {
    for (const auto& v : voices_) {
        if (v.id == voice)
            return &v;
    }
    return nullptr;
}

float Mixer::gain_of(const Voice& voice) const {
    // Each fader at the floor is off on its own: a silent bus stays silent under a loud voice.
    if (voice.volume_db <= SILENCE_DB)
        return 0.0f;
    // Decibels add where gains would multiply: a voice at -6 on Music at -10 under Master at -4
    // sums to -20, a gain of 0.1.
    float total_db = voice.volume_db;
    for (size_t index = voice.bus; index != NO_BUS; index = buses_[index].parent) {
        const Bus& bus = buses_[index];
        if (bus.muted || bus.volume_db <= SILENCE_DB)
            return 0.0f;
        total_db += bus.volume_db;
    }
    return gain_of_db(total_db);
}

void Mixer::apply_gain(const Voice& voice) {
    device_->set_gain(voice.id, gain_of(voice));
}

void Mixer::apply_all_gains() {
    // Goes over all voices, not just those directly on the changed bus, since a bus also affects
    // the buses that feed it.
    for (const auto& voice : voices_)
        apply_gain(voice);
}

}  // namespace engine
