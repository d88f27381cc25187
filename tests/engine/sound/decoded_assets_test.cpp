// The built sounds and music as the game decodes them, from MP3 or WAV.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "decoded_sound.hpp"

namespace {

// Magnitude of the lowest 16-bit sample, so levels run from 0 to 1.
constexpr double full_scale = 32768.0;

// Highest magnitude in either channel over the frames from begin up to, but not including, end. An
// empty range gives 0.
double peak_of(const DecodedSound& sound, std::size_t begin, std::size_t end) {
    int peak = 0;
    for (std::size_t frame = begin; frame < end; ++frame) {
        for (std::size_t c = 0; c < DecodedSound::channels; ++c) {
            peak = std::max(peak, std::abs(static_cast<int>(sound.at(frame, c))));
        }
    }
    return peak / full_scale;
}

// Pools the channels into one level. Samples are interleaved, so frame numbers are multiplied by
// the channel count to index them. The range must not be empty, as its length is the divisor.
double rms_of(const DecodedSound& sound, std::size_t begin, std::size_t end) {
    double sum = 0.0;
    for (std::size_t i = begin * DecodedSound::channels; i < end * DecodedSound::channels; ++i) {
        sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
    }
    return std::sqrt(sum / static_cast<double>((end - begin) * DecodedSound::channels)) /
           full_scale;
}

double to_db(double level) {
    // The floor keeps digital silence at a finite -180 dB instead of minus infinity. A level of
    // 0.5 gives about -6 dB.
    return 20.0 * std::log10(std::max(level, 1e-9));
}

// Takes the channel with the larger jump, so a click on one side is not averaged away. The frames
// need not be neighbours: passing the last frame and 0 measures the jump made when a loop wraps.
int step_between(const DecodedSound& sound, std::size_t from, std::size_t to) {
    int step = 0;
    for (std::size_t c = 0; c < DecodedSound::channels; ++c) {
        step = std::max(step, std::abs(sound.at(to, c) - sound.at(from, c)));
    }
    return step;
}

// Mean step between neighbouring frames over the last and the first `window` frames.
double typical_step_at_seam(const DecodedSound& sound, std::size_t window) {
    // The sound must hold at least `window` frames, or this unsigned subtraction wraps round;
    // `window` itself must be at least 2 for the division below.
    const std::size_t last = sound.frames() - window;
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < window; ++i) {
        sum += step_between(sound, i, i + 1) + step_between(sound, last + i, last + i + 1);
    }
    // A window of 1024 frames has 1023 steps, and both ends are summed, so the divisor is 2046.
    return sum / (2.0 * static_cast<double>(window - 1));
}

struct Asset {
    const char* path;
    double min_seconds;
    double max_seconds;
};

// Decoding a minute of music takes a moment; each file is decoded once per run.
const DecodedSound& decoded(const std::string& path) {
    // Entries of a std::map stay in place when others are added, so references handed out earlier
    // remain valid. A load that failed is kept as well, which is why the tests check `loaded`
    // first.
    static std::map<std::string, DecodedSound> cache;
    auto found = cache.find(path);
    if (found == cache.end()) {
        found = cache.emplace(path, DecodedSound::load(VK_DATA_DIR + path)).first;
    }
    return found->second;
}

class BuiltSound : public ::testing::TestWithParam<Asset> {};

TEST_P(BuiltSound, DecodesToTheExpectedLengthWithoutClipping) {
    const Asset asset = GetParam();
    const DecodedSound& sound = decoded(asset.path);
    ASSERT_TRUE(sound.loaded) << asset.path << ": " << Mix_GetError();
    EXPECT_GE(sound.seconds(), asset.min_seconds);
    EXPECT_LE(sound.seconds(), asset.max_seconds);
    // Covers the samples of both channels at once; one sample at either end of the 16-bit range
    // fails the check.
    const auto [low, high] = std::minmax_element(sound.samples.begin(), sound.samples.end());
    EXPECT_GT(*low, -32768) << "clipped";
    EXPECT_LT(*high, 32767) << "clipped";
    // Normalized close to full scale, not left quiet.
    EXPECT_GT(to_db(peak_of(sound, 0, sound.frames())), -3.0);
}

// Paths begin with a slash because they are appended directly to VK_DATA_DIR.
INSTANTIATE_TEST_SUITE_P(Assets, BuiltSound,
                         ::testing::Values(Asset{"/assets/sounds/ui_click.mp3", 0.02, 0.25},
                                           Asset{"/assets/music/background.mp3", 60.0, 600.0},
                                           Asset{"/assets/music/battle.mp3", 60.0, 600.0}));

class OneShotSound : public ::testing::TestWithParam<const char*> {};

TEST_P(OneShotSound, StartsAndEndsInNearSilence) {
    const DecodedSound& sound = decoded(GetParam());
    ASSERT_TRUE(sound.loaded);
    // The fade-in is short enough to feel instant; its first quarter millisecond is still quiet.
    const std::size_t onset = DecodedSound::rate / 4000;
    const std::size_t millisecond = DecodedSound::rate / 1000;
    // Limits are relative to the sound's own peak, so a quieter effect is held to the same shape:
    // 0.03 is about 30 dB below it.
    const double peak = peak_of(sound, 0, sound.frames());
    EXPECT_LT(peak_of(sound, 0, onset), 0.03 * peak);
    EXPECT_LT(peak_of(sound, sound.frames() - millisecond, sound.frames()), 0.03 * peak);
}

// The pepper flame is absent because it is checked as a loop, where a fade at the ends would be
// heard on each round.
INSTANTIATE_TEST_SUITE_P(
    Sounds, OneShotSound,
    ::testing::Values("/assets/sounds/ui_click.mp3", "/assets/sounds/hero_orb.wav",
                      "/assets/sounds/hero_arrow.wav", "/assets/sounds/onion_zap.wav",
                      "/assets/sounds/corn_throw.wav", "/assets/sounds/butter_splat.wav"));

// The fields of a WAV file's format chunk, and the size of its data chunk.
struct WavFormat {
    // Becomes true when a format chunk came before the data chunk and the data fits inside the
    // file; the other fields mean little without it.
    bool found = false;
    unsigned encoding = 0;  // 1 is integer PCM
    unsigned channels = 0;
    unsigned rate = 0;
    unsigned bits = 0;
    std::uint32_t data_bytes = 0;
};

// Starts at the highest byte and shifts down to the lowest: the bytes 44 AC give 0xAC44 = 44100.
// Callers must make sure that `width` bytes exist from `at`.
std::uint32_t little_endian(const std::vector<unsigned char>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8U) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// Walks the RIFF chunks, so a file with extra chunks before its data is still read right.
WavFormat read_wav_format(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    WavFormat format;
    // A file that could not be opened reads as no bytes and leaves here too, with `found` still
    // false.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        return format;
    }
    bool has_format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::uint32_t size = little_endian(bytes, at + 4, 4);
        // The fields lie behind the chunk's 8 byte header, and 16 bytes of them must be present,
        // hence at + 24. The bytes from at + 16 to at + 21 hold the byte rate and block size,
        // which are not needed.
        if (id == "fmt " && size >= 16 && at + 24 <= bytes.size()) {
            format.encoding = little_endian(bytes, at + 8, 2);
            format.channels = little_endian(bytes, at + 10, 2);
            format.rate = little_endian(bytes, at + 12, 4);
            format.bits = little_endian(bytes, at + 22, 2);
            has_format = true;
        } else if (id == "data") {
            format.data_bytes = size;
            // A data chunk that claims more bytes than the file holds is reported as not found, so
            // a truncated file fails the test.
            format.found = has_format && at + 8 + size <= bytes.size();
            return format;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a chunk of size 5
        // takes 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1U);
    }
    return format;
}

struct Effect {
    const char* name;  // under assets/sounds, without ".wav"
    double min_seconds;
    double max_seconds;
};

class BuiltEffect : public ::testing::TestWithParam<Effect> {
protected:
    static std::string path_of(const Effect& effect) {
        return std::string("/assets/sounds/") + effect.name + ".wav";
    }
};

TEST_P(BuiltEffect, IsSixteenBitMonoPcmAtFortyFourKilohertz) {
    // Reads the file itself, because DecodedSound has one fixed rate and channel count and would
    // not show how the sound is stored.
    const WavFormat format = read_wav_format(VK_DATA_DIR + path_of(GetParam()));
    ASSERT_TRUE(format.found) << GetParam().name << ": no readable WAV";
    EXPECT_EQ(format.encoding, 1U);
    EXPECT_EQ(format.channels, 1U);
    EXPECT_EQ(format.rate, 44100U);
    EXPECT_EQ(format.bits, 16U);
    // The flame loop runs to data bytes / 2 frames, which is the whole sound only for this format.
    const double seconds = format.data_bytes / 2.0 / 44100.0;
    EXPECT_GE(seconds, GetParam().min_seconds);
    EXPECT_LE(seconds, GetParam().max_seconds);
}

TEST_P(BuiltEffect, PeaksWithHeadroomButNotQuiet) {
    const DecodedSound& sound = decoded(path_of(GetParam()));
    ASSERT_TRUE(sound.loaded) << GetParam().name << ": " << Mix_GetError();
    // Together with the -6 dB floor below, this asks for a peak between about half of full scale
    // and just under it.
    const auto [low, high] = std::minmax_element(sound.samples.begin(), sound.samples.end());
    EXPECT_GT(*low, -32767) << "clipped";
    EXPECT_LT(*high, 32767) << "clipped";
    EXPECT_GT(to_db(peak_of(sound, 0, sound.frames())), -6.0);
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, BuiltEffect,
    ::testing::Values(Effect{"hero_orb", 0.25, 0.4}, Effect{"hero_arrow", 0.2, 0.3},
                      Effect{"onion_zap", 0.3, 0.5}, Effect{"pepper_flame", 1.5, 3.0},
                      Effect{"corn_throw", 0.3, 0.4}, Effect{"butter_splat", 0.25, 0.4}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(PepperFlame, WrapsWithoutASeam) {
    const DecodedSound& flame = decoded("/assets/sounds/pepper_flame.wav");
    ASSERT_TRUE(flame.loaded);
    const double typical = typical_step_at_seam(flame, 1024);
    // The step from the last frame to the first is the one heard when the loop wraps. It may be
    // four times the usual step nearby; the extra 8 keeps the limit from falling to nearly nothing
    // where the sound is quiet. A typical step of 100 allows 408.
    const int seam = step_between(flame, flame.frames() - 1, 0);
    EXPECT_LE(seam, 4.0 * typical + 8.0) << "typical step " << typical;
}

// A window length with the deviation from the whole loop's level allowed for it. Short windows of
// noise vary more by chance, so they get the wider tolerance.
struct LevelWindow {
    double seconds;
    double tolerance_db;
};

class FlameLevel : public ::testing::TestWithParam<LevelWindow> {};

// Window by window, once round the loop and across the wrap, the roar holds its level:
// short windows catch a fade or a click at the wrap, long ones a dip in the blend.
TEST_P(FlameLevel, HoldsSteadyRoundTheLoop) {
    const DecodedSound& flame = decoded("/assets/sounds/pepper_flame.wav");
    ASSERT_TRUE(flame.loaded);
    const auto window = static_cast<std::size_t>(GetParam().seconds * DecodedSound::rate);
    DecodedSound wrapped = flame;
    // Appends the opening of the loop to a copy, so a window that starts near the end runs on into
    // the beginning as it does in play. Even one starting at the last frame stays in bounds. The
    // cached sound is left as it is for other tests.
    wrapped.samples.insert(
        wrapped.samples.end(), flame.samples.begin(),
        flame.samples.begin() + static_cast<std::ptrdiff_t>(window * DecodedSound::channels));
    const double whole = to_db(rms_of(flame, 0, flame.frames()));
    // Windows overlap by about half, so a dip on the border of one falls well inside the next.
    // Rounding up keeps the step above 0: 220 frames step by 110, and 1 frame would step by 1.
    for (std::size_t begin = 0; begin < flame.frames(); begin += (window + 1) / 2) {
        EXPECT_NEAR(to_db(rms_of(wrapped, begin, begin + window)), whole, GetParam().tolerance_db)
            << "window from frame " << begin;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FlameLevel,
                         ::testing::Values(LevelWindow{0.005, 6.0}, LevelWindow{0.1, 1.5}),
                         [](const auto& test_case) {
                             // Whole milliseconds, such as "5ms" and "100ms", because a test name
                             // may not contain a decimal point.
                             return std::to_string(std::lround(test_case.param.seconds * 1000)) +
                                    "ms";
                         });

class BuiltMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltMusic, LoopSeamIsAsSmoothAsTheMusicAroundIt) {
    const DecodedSound& music = decoded(GetParam());
    ASSERT_TRUE(music.loaded);
    const double typical = typical_step_at_seam(music, 1024);
    const int seam = step_between(music, music.frames() - 1, 0);
    // Same limit as for the flame: the seam is compared with the steps around it, so loud, busy
    // music is allowed a larger jump than a quiet passage.
    EXPECT_LE(seam, 4.0 * typical + 8.0) << "typical step " << typical;
    // Encoder delay or padding left in would show as a gap of silence on one side.
    const std::size_t gap = DecodedSound::rate / 100;
    // Both sides are measured apart, so a failure tells whether the silence lies at the start or
    // the end of the track.
    EXPECT_GT(to_db(rms_of(music, 0, gap)), -45.0) << "silence after the seam";
    EXPECT_GT(to_db(rms_of(music, music.frames() - gap, music.frames())), -45.0)
        << "silence before the seam";
}

TEST_P(BuiltMusic, PlaysThroughoutWithoutDropouts) {
    const DecodedSound& music = decoded(GetParam());
    ASSERT_TRUE(music.loaded);
    EXPECT_GT(to_db(rms_of(music, 0, music.frames())), -24.0);
    // Windows of four seconds are long enough to bridge a short rest in the music, yet a longer
    // dropout pulls one below the limit. The average over the whole track above could hide it.
    const std::size_t window = 4 * DecodedSound::rate;
    // Windows follow one another without overlap, and a remainder shorter than four seconds is
    // left out: a track of 62 s is checked up to 60 s.
    for (std::size_t begin = 0; begin + window <= music.frames(); begin += window) {
        EXPECT_GT(to_db(rms_of(music, begin, begin + window)), -32.0)
            << "quiet from " << begin / DecodedSound::rate << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, BuiltMusic,
                         ::testing::Values("/assets/music/background.mp3",
                                           "/assets/music/battle.mp3"));

}  // namespace
