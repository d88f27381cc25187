/*
 * Plays sounds through SDL_mixer along two paths: whole chunks on numbered channels, and streams
 * in the single music slot. Loading gives a sound id, which is a position in sounds_; playing
 * gives a voice id, which is recorded against the channel or the slot that sounds it. Later calls
 * look the voice up there, trying the music slot first, and do nothing when it is not found. If
 * opening fails, sounds are still registered but hold no data, so playing them returns NO_VOICE.
 */
#include "engine/platform/sdl/sdl_audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;

// Maps gain 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 becomes 64; gains outside that range are
// clamped.
int mixer_volume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() : channel_voices_(CHANNELS, NO_VOICE) {
    open_ = open();
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_)
        return;
    // Playback stops before the chunks and music are freed, and they are freed before the mixer
    // closes, since the audio thread reads them while they sound.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (const Loaded& sound : sounds_) {
        if (sound.chunk)
            Mix_FreeChunk(sound.chunk);
        if (sound.music)
            Mix_FreeMusic(sound.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("SdlAudioDevice: no sound device ({}), the game stays silent", SDL_GetError());
        return false;
    }
    // Decoders for compressed files; WAV needs none, so a missing one is not fatal.
    if ((Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG) & MIX_INIT_MP3) == 0) {
        spdlog::warn("SdlAudioDevice: no MP3 decoder ({})", Mix_GetError());
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        spdlog::warn("SdlAudioDevice: cannot open audio ({}), the game stays silent",
                     Mix_GetError());
        // Undoes the earlier steps here, because the destructor does nothing when open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // Asks what was really opened, as the device may differ from the request. At 44100 Hz, 2
    // channels and 16 bits this gives 44100 * 2 * 2 = 176400 bytes per second.
    Mix_QuerySpec(&frequency, &format, &channels);
    bytes_per_second_ = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return true;
}

SoundId SdlAudioDevice::load_sound(const std::filesystem::path& file, bool stream) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return NO_SOUND;
    Loaded loaded;
    if (open_) {
        // A stream only reads the file's headers now; the audio thread decodes as it plays.
        if (stream) {
            loaded.music = Mix_LoadMUS(file.string().c_str());
        } else {
            loaded.chunk = Mix_LoadWAV(file.string().c_str());
        }
        if (!loaded.chunk && !loaded.music) {
            spdlog::warn("SdlAudioDevice: cannot decode {} ({})", file.string(), Mix_GetError());
            return NO_SOUND;
        }
    }
    // While the device is closed an empty entry is added, so the file still gets a usable id.
    sounds_.push_back(loaded);
    return static_cast<SoundId>(sounds_.size());
}

double SdlAudioDevice::sound_length(SoundId sound) const {
    const Loaded* loaded = loaded_of(sound);
    if (!loaded)
        return 0.0;
    // SDL_mixer reports an unknown duration as a negative number, which becomes 0 here.
    if (loaded->music)
        return std::max(Mix_MusicDuration(loaded->music), 0.0);
    // Chunks are converted to the output format on loading, so their byte length divides straight
    // into seconds: 352800 / 176400 = 2.
    return loaded->chunk && bytes_per_second_ > 0.0 ? loaded->chunk->alen / bytes_per_second_ : 0.0;
}

VoiceId SdlAudioDevice::play(SoundId sound, float gain, bool loop) {
    const Loaded* loaded = loaded_of(sound);
    if (loaded && loaded->music)
        return play_music(loaded->music, gain, loop);
    Mix_Chunk* chunk = loaded ? loaded->chunk : nullptr;
    if (!chunk)
        return NO_VOICE;
    const int channel = free_channel();
    if (channel < 0) {
        spdlog::debug("SdlAudioDevice: all {} channels busy, a sound is dropped", CHANNELS);
        return NO_VOICE;
    }
    // The level goes on before the first sample sounds.
    Mix_Volume(channel, mixer_volume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        spdlog::debug("SdlAudioDevice: cannot play a sound ({})", Mix_GetError());
        return NO_VOICE;
    }
    // Overwrites the voice that sounded here before, so its old id no longer reaches this channel
    // and cannot stop or change the new sound.
    channel_voices_[static_cast<size_t>(channel)] = next_voice();
    return last_voice_;
}

VoiceId SdlAudioDevice::play_music(Mix_Music* music, float gain, bool loop) {
    // The level goes on before the first sample sounds.
    Mix_VolumeMusic(mixer_volume(gain));
    if (Mix_PlayMusic(music, loop ? -1 : 0) < 0) {
        spdlog::debug("SdlAudioDevice: cannot play music ({})", Mix_GetError());
        // The slot's earlier voice is forgotten on failure too, so its id stops steering the
        // music.
        music_voice_ = NO_VOICE;
        return NO_VOICE;
    }
    music_voice_ = next_voice();
    return music_voice_;
}

// Channels and the music slot draw from this one counter, so a voice id names one or the other.
// NO_VOICE is stepped over if the count comes round to it.
VoiceId SdlAudioDevice::next_voice() {
    if (++last_voice_ == NO_VOICE)
        ++last_voice_;
    return last_voice_;
}

void SdlAudioDevice::stop(VoiceId voice) {
    // An unused slot holds NO_VOICE, so without the first test stopping NO_VOICE would match it
    // and halt the music.
    if (voice != NO_VOICE && voice == music_voice_) {
        Mix_HaltMusic();
        music_voice_ = NO_VOICE;
        return;
    }
    const int channel = channel_of(voice);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    channel_voices_[static_cast<size_t>(channel)] = NO_VOICE;
}

void SdlAudioDevice::set_gain(VoiceId voice, float gain) {
    if (voice != NO_VOICE && voice == music_voice_) {
        Mix_VolumeMusic(mixer_volume(gain));
        return;
    }
    const int channel = channel_of(voice);
    if (channel >= 0)
        Mix_Volume(channel, mixer_volume(gain));
}

bool SdlAudioDevice::is_playing(VoiceId voice) const {
    if (voice != NO_VOICE && voice == music_voice_)
        return Mix_PlayingMusic() != 0;
    const int channel = channel_of(voice);
    // A voice stays recorded after its sound runs out, so the mixer has the last word on whether
    // it still plays.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

const SdlAudioDevice::Loaded* SdlAudioDevice::loaded_of(SoundId sound) const {
    // Ids run from 1 to the number of sounds. The pointer is good only until the next
    // load_sound(), which may move the entries.
    return sound != NO_SOUND && sound <= sounds_.size() ? &sounds_[sound - 1] : nullptr;
}

int SdlAudioDevice::channel_of(VoiceId voice) const {
    // Unused channels hold NO_VOICE too, so searching for it would find one of them.
    if (voice == NO_VOICE)
        return -1;
    const auto it = std::find(channel_voices_.begin(), channel_voices_.end(), voice);
    return it == channel_voices_.end() ? -1 : static_cast<int>(it - channel_voices_.begin());
}

// Takes the lowest channel the mixer reports as silent, even if an ended voice is still recorded
// for it; -1 when all are busy or the device is closed.
int SdlAudioDevice::free_channel() const {
    if (!open_)
        return -1;
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (Mix_Playing(channel) == 0)
            return channel;
    }
    return -1;
}

}  // namespace engine
