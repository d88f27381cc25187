// The built sounds and music as the game decodes them from MP3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "decoded_sound.hpp"

namespace {

constexpr double full_scale = 32768.0;

double peak_of(const DecodedSound& sound, std::size_t begin, std::size_t end) {
    int peak = 0;
    for (std::size_t frame = begin; frame < end; ++frame) {
        for (int c = 0; c < DecodedSound::channels; ++c) {
            peak = std::max(peak, std::abs(static_cast<int>(sound.at(frame, c))));
        }
    }
    return peak / full_scale;
}

double rms_of(const DecodedSound& sound, std::size_t begin, std::size_t end) {
    double sum = 0.0;
    for (std::size_t i = begin * DecodedSound::channels; i < end * DecodedSound::channels; ++i) {
        sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
    }
    return std::sqrt(sum / static_cast<double>((end - begin) * DecodedSound::channels)) /
           full_scale;
}

double to_db(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9));
}

int step_between(const DecodedSound& sound, std::size_t from, std::size_t to) {
    int step = 0;
    for (int c = 0; c < DecodedSound::channels; ++c) {
        step = std::max(step, std::abs(sound.at(to, c) - sound.at(from, c)));
    }
    return step;
}

// Mean step between neighbouring frames over the last and the first `window` frames.
double typical_step_at_seam(const DecodedSound& sound, std::size_t window) {
    const std::size_t last = sound.frames() - window;
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < window; ++i) {
        sum += step_between(sound, i, i + 1) + step_between(sound, last + i, last + i + 1);
    }
    return sum / (2.0 * static_cast<double>(window - 1));
}

struct Asset {
    const char* path;
    double min_seconds;
    double max_seconds;
};

// Decoding a minute of music takes a moment; each file is decoded once per run.
const DecodedSound& decoded(const std::string& path) {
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
    const auto [low, high] = std::minmax_element(sound.samples.begin(), sound.samples.end());
    EXPECT_GT(*low, -32768) << "clipped";
    EXPECT_LT(*high, 32767) << "clipped";
    // Normalized close to full scale, not left quiet.
    EXPECT_GT(to_db(peak_of(sound, 0, sound.frames())), -3.0);
}

INSTANTIATE_TEST_SUITE_P(Assets, BuiltSound,
                         ::testing::Values(Asset{"/assets/sounds/ui_click.mp3", 0.02, 0.25},
                                           Asset{"/assets/music/background.mp3", 60.0, 600.0},
                                           Asset{"/assets/music/battle.mp3", 60.0, 600.0}));

TEST(UiClick, StartsAndEndsInNearSilence) {
    const DecodedSound& click = decoded("/assets/sounds/ui_click.mp3");
    ASSERT_TRUE(click.loaded);
    // The fade-in is short enough to feel instant; its first quarter millisecond is still quiet.
    const std::size_t onset = DecodedSound::rate / 4000;
    const std::size_t millisecond = DecodedSound::rate / 1000;
    const double peak = peak_of(click, 0, click.frames());
    EXPECT_LT(peak_of(click, 0, onset), 0.03 * peak);
    EXPECT_LT(peak_of(click, click.frames() - millisecond, click.frames()), 0.03 * peak);
}

class BuiltMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltMusic, LoopSeamIsAsSmoothAsTheMusicAroundIt) {
    const DecodedSound& music = decoded(GetParam());
    ASSERT_TRUE(music.loaded);
    const double typical = typical_step_at_seam(music, 1024);
    const int seam = step_between(music, music.frames() - 1, 0);
    EXPECT_LE(seam, 4.0 * typical + 8.0) << "typical step " << typical;
    // Encoder delay or padding left in would show as a gap of silence on one side.
    const std::size_t gap = DecodedSound::rate / 100;
    EXPECT_GT(to_db(rms_of(music, 0, gap)), -45.0) << "silence after the seam";
    EXPECT_GT(to_db(rms_of(music, music.frames() - gap, music.frames())), -45.0)
        << "silence before the seam";
}

TEST_P(BuiltMusic, PlaysThroughoutWithoutDropouts) {
    const DecodedSound& music = decoded(GetParam());
    ASSERT_TRUE(music.loaded);
    EXPECT_GT(to_db(rms_of(music, 0, music.frames())), -24.0);
    const std::size_t window = 4 * DecodedSound::rate;
    for (std::size_t begin = 0; begin + window <= music.frames(); begin += window) {
        EXPECT_GT(to_db(rms_of(music, begin, begin + window)), -32.0)
            << "quiet from " << begin / DecodedSound::rate << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, BuiltMusic,
                         ::testing::Values("/assets/music/background.mp3",
                                           "/assets/music/battle.mp3"));

}  // namespace
