/*
 * Ties a data path to at most one live voice in the mixer. Binding or a new path stops the voice,
 * forgets the sound id and loads again through the sound source; play() then hands the mixer the
 * sound, the settings and voice_finished() as the callback. The voice id tells whether there is
 * anything to stop, and both stop() and the callback clear it.
 */
#include "engine/audio/audio_player.hpp"

#include <sigc++/functors/mem_fun.h>

#include "engine/audio/sound_source.hpp"

namespace engine {

AudioPlayer::AudioPlayer(Mixer* mixer, SoundSource* sounds) {
    bind(mixer, sounds);
}

AudioPlayer::~AudioPlayer() {
    stop();
}

void AudioPlayer::bind(Mixer* mixer, SoundSource* sounds) {
    // Must come before mixer_ changes: the voice id means something only to the mixer that gave
    // it.
    stop();
    mixer_ = mixer;
    sounds_ = sounds;
    sound_ = NO_SOUND;
    load();
}

void AudioPlayer::set_stream(std::string data_path) {
    if (data_path == stream_path_)
        return;
    stop();
    stream_path_ = std::move(data_path);
    sound_ = NO_SOUND;
    load();
}

double AudioPlayer::length() const {
    return sounds_ ? sounds_->sound_length(sound_) : 0.0;
}

void AudioPlayer::set_volume_db(float db) {
    volume_db_ = db;
    if (Mixer* mixer = mixer_.get())
        mixer->set_voice_volume_db(voice_, db);
}

void AudioPlayer::set_bus(std::string bus) {
    bus_ = std::move(bus);
    if (Mixer* mixer = mixer_.get())
        mixer->set_voice_bus(voice_, bus_);
}

void AudioPlayer::play() {
    Mixer* mixer = mixer_.get();
    if (!mixer || sound_ == NO_SOUND)
        return;
    stop();
    voice_ = mixer->play(sound_, volume_db_, bus_, looping_,
                         sigc::mem_fun(*this, &AudioPlayer::voice_finished));
}

void AudioPlayer::stop() {
    if (voice_ == NO_VOICE)
        return;
    // The mixer may be gone already; the id is cleared either way.
    if (Mixer* mixer = mixer_.get())
        mixer->stop(voice_);
    voice_ = NO_VOICE;
}

bool AudioPlayer::is_playing() const {
    const Mixer* mixer = mixer_.get();
    return mixer && voice_ != NO_VOICE && mixer->is_playing(voice_);
}

void AudioPlayer::load() {
    if (is_bound() && !stream_path_.empty())
        sound_ = sounds_->sound(stream_path_, streamed_);
}

void AudioPlayer::voice_finished() {
    // Cleared before the signal, so a handler that calls play() keeps the new voice's id.
    voice_ = NO_VOICE;
    finished.emit();
}

}  // namespace engine
