/*
 * Lets tests check a built sound as the mixer would play it: load() opens the dummy device through
 * open_audio(), has SDL_mixer convert the file and copies the result out. A failure in either step
 * leaves loaded false and samples empty.
 */
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A built sound file decoded by SDL_mixer to 44.1 kHz 16-bit stereo, the way the game hears it.
struct DecodedSound {
    static constexpr int rate = 44100;
    static constexpr std::size_t channels = 2;

    bool loaded = false;
    std::vector<int16_t> samples;  // interleaved

    std::size_t frames() const { return samples.size() / channels; }
    double seconds() const { return static_cast<double>(frames()) / rate; }
    int16_t at(std::size_t frame, std::size_t channel) const {
        return samples[frame * channels + channel];
    }

    // Opens the dummy audio device once per test program.
    static bool open_audio() {
        // The static keeps the first result, so a failed opening is not tried again.
        static const bool opened = [] {
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            if (SDL_Init(SDL_INIT_AUDIO) != 0) {
                return false;
            }
            // Exit handlers run in reverse order, so the mixer closes before SDL quits.
            std::atexit(SDL_Quit);
            if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, channels, 1024, nullptr, 0) != 0) {
                return false;
            }
            std::atexit(Mix_CloseAudio);
            return true;
        }();
        return opened;
    }

    static DecodedSound load(const std::string& path) {
        DecodedSound sound;
        Mix_Chunk* chunk = open_audio() ? Mix_LoadWAV(path.c_str()) : nullptr;
        if (chunk == nullptr) {
            return sound;
        }
        const auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
        // alen counts bytes, so 400 bytes give 200 samples, or 100 frames. They are copied before
        // the chunk is freed.
        sound.samples.assign(begin, begin + chunk->alen / sizeof(int16_t));
        sound.loaded = true;
        Mix_FreeChunk(chunk);
        return sound;
    }
};
