/*
 * Simulates playback without sound: loading notes a file's length, playing adds a voice, and
 * advance() moves the clock that ends voices. Live voices and the log of calls are kept apart, so
 * a voice that has ended still shows in the records. The queries share one test of whether a voice
 * is sounding, while play_count() reads the log instead.
 */
#include "engine/platform/null/recording_audio_device.hpp"

#include <algorithm>

#include "engine/platform/null/sound_file_length.hpp"

namespace engine {

SoundId RecordingAudioDevice::load_sound(const std::filesystem::path& file, bool stream) {
    std::error_code error;
    // The overload with an error code reports a missing or unreadable path as false instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, error))
        return NO_SOUND;
    // Loading the same file twice makes two sounds with separate ids. Sounds are never removed, so
    // the index behind an id stays valid.
    sounds_.push_back({file, SoundFileLength::of_file(file), stream});
    return static_cast<SoundId>(sounds_.size());
}

double RecordingAudioDevice::sound_length(SoundId sound) const {
    return sound != NO_SOUND && sound <= sounds_.size() ? sounds_[sound - 1].length : 0.0;
}

VoiceId RecordingAudioDevice::play(SoundId sound, float gain, bool loop) {
    if (sound == NO_SOUND || sound > sounds_.size())
        return NO_VOICE;
    // As on the sound card: a new stream cuts the one sounding.
    if (sounds_[sound - 1].stream) {
        // Must run before the new voice is added, or it would be cut too. The cut voices leave no
        // stop record.
        std::erase_if(voices_, [this](const Voice& v) { return sounds_[v.sound - 1].stream; });
    }
    // Skips the value reserved for "no voice" should the counter come round to it.
    if (++last_voice_ == NO_VOICE)
        ++last_voice_;
    voices_.push_back({last_voice_, sound, gain, loop, 0.0});
    records.push_back({Record::Kind::play, last_voice_, sound, gain, loop, time_});
    return last_voice_;
}

void RecordingAudioDevice::stop(VoiceId voice) {
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice; });
    // A voice that advance() has already dropped is unknown here, so stopping it late records
    // nothing.
    if (it == voices_.end())
        return;
    // Recorded before the erase, which invalidates `it`.
    records.push_back({Record::Kind::stop, voice, it->sound, it->gain, it->loop, time_});
    voices_.erase(it);
}

void RecordingAudioDevice::set_gain(VoiceId voice, float gain) {
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end())
        return;
    it->gain = gain;
    records.push_back({Record::Kind::gain, voice, it->sound, gain, it->loop, time_});
}

bool RecordingAudioDevice::is_playing(VoiceId voice) const {
    const Voice* found = find_voice(voice);
    return found && is_sounding(*found);
}

void RecordingAudioDevice::advance(double seconds) {
    time_ += seconds;
    for (auto& voice : voices_)
        voice.elapsed += seconds;
    // Runs after the elapsed times grow: a 1.0 s voice advanced twice by 0.5 s is dropped on the
    // second call.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [this](const Voice& v) { return !is_sounding(v); }),
                  voices_.end());
}

std::filesystem::path RecordingAudioDevice::file_of(SoundId sound) const {
    return sound != NO_SOUND && sound <= sounds_.size() ? sounds_[sound - 1].file
                                                        : std::filesystem::path{};
}

float RecordingAudioDevice::gain_of(VoiceId voice) const {
    const Voice* found = find_voice(voice);
    return found && is_sounding(*found) ? found->gain : 0.0f;
}

size_t RecordingAudioDevice::sounding_count() const {
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(),
                                             [this](const Voice& v) { return is_sounding(v); }));
}

size_t RecordingAudioDevice::sounding_count(std::string_view file_name) const {
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return is_sounding(v) && has_file_name(v.sound, file_name);
    }));
}

// Counts from `records`, so clearing them starts this count afresh.
size_t RecordingAudioDevice::play_count(std::string_view file_name) const {
    return static_cast<size_t>(std::count_if(records.begin(), records.end(), [&](const Record& r) {
        return r.kind == Record::Kind::play && has_file_name(r.sound, file_name);
    }));
}

// The pointer leads into voices_ and holds only until that list changes.
const RecordingAudioDevice::Voice* RecordingAudioDevice::find_voice(VoiceId voice) const {
    for (const auto& v : voices_) {
        if (v.id == voice)
            return &v;
    }
    return nullptr;
}

bool RecordingAudioDevice::is_sounding(const Voice& voice) const {
    // The strict comparison keeps a voice of length 0 from ever sounding unless it loops.
    return voice.loop || voice.elapsed < sound_length(voice.sound);
}

bool RecordingAudioDevice::has_file_name(SoundId sound, std::string_view file_name) const {
    // Only the last path component is compared, so files of the same name in different folders
    // count together.
    return file_of(sound).filename() == file_name;
}

}  // namespace engine
