#include "engine/platform/sdl/sdl_audio_device.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;

int mixer_volume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() : channel_voices_(CHANNELS, NO_VOICE) { open_ = open(); }

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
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
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    bytes_per_second_ = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return true;
}

SoundId SdlAudioDevice::load_sound(const std::filesystem::path& file, bool /*stream*/) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return NO_SOUND;
    Mix_Chunk* chunk = nullptr;
    if (open_) {
        chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            spdlog::warn("SdlAudioDevice: cannot decode {} ({})", file.string(), Mix_GetError());
            return NO_SOUND;
        }
    }
    chunks_.push_back(chunk);
    return static_cast<SoundId>(chunks_.size());
}

double SdlAudioDevice::sound_length(SoundId sound) const {
    const Mix_Chunk* chunk = chunk_of(sound);
    return chunk && bytes_per_second_ > 0.0 ? chunk->alen / bytes_per_second_ : 0.0;
}

VoiceId SdlAudioDevice::play(SoundId sound, float gain, bool loop) {
    Mix_Chunk* chunk = chunk_of(sound);
    if (!chunk) return NO_VOICE;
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
    if (++last_voice_ == NO_VOICE) ++last_voice_;
    channel_voices_[static_cast<size_t>(channel)] = last_voice_;
    return last_voice_;
}

void SdlAudioDevice::stop(VoiceId voice) {
    const int channel = channel_of(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channel_voices_[static_cast<size_t>(channel)] = NO_VOICE;
}

void SdlAudioDevice::set_gain(VoiceId voice, float gain) {
    const int channel = channel_of(voice);
    if (channel >= 0) Mix_Volume(channel, mixer_volume(gain));
}

bool SdlAudioDevice::is_playing(VoiceId voice) const {
    const int channel = channel_of(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

Mix_Chunk* SdlAudioDevice::chunk_of(SoundId sound) const {
    return sound != NO_SOUND && sound <= chunks_.size() ? chunks_[sound - 1] : nullptr;
}

int SdlAudioDevice::channel_of(VoiceId voice) const {
    if (voice == NO_VOICE) return -1;
    const auto it = std::find(channel_voices_.begin(), channel_voices_.end(), voice);
    return it == channel_voices_.end() ? -1 : static_cast<int>(it - channel_voices_.begin());
}

int SdlAudioDevice::free_channel() const {
    if (!open_) return -1;
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (Mix_Playing(channel) == 0) return channel;
    }
    return -1;
}

}  // namespace engine
