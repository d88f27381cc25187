#include "synth/song_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "synth/normalizer.hpp"
#include "synth/recipe_reader.hpp"

namespace {

using nlohmann::json;
using synth::Recipe;
using synth::RecipeReader;
using synth::SongRenderer;
using synth::Sound;

// One bar at 120 beats a minute (2 s); a held note starts on the last beat and its
// release and echo ring on past the end of the bar.
json ringing_loop() {
    return json::parse(R"({
        "loop": true, "channels": 2, "tempo": 120, "bars": 1, "tail": 3,
        "echo": {"steps": 2, "feedback": 0.4},
        "instruments": {"tone": {"layers": [{"wave": "saw"}],
                                 "filter": {"cutoff": 2000},
                                 "envelope": {"attack": 0.01, "decay": 0.1,
                                              "sustain": 0.8, "release": 0.8},
                                 "echo": 0.5}},
        "patterns": {"late": {"bars": 1, "notes": "r:12 A3:4"}},
        "tracks": [{"instrument": "tone", "sequence": ["late"]}]
    })");
}

double peak_between(const Sound& sound, std::size_t begin, std::size_t end) {
    double peak = 0.0;
    for (std::size_t i = begin * sound.channels; i < end * sound.channels; ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(sound.samples[i])));
    }
    return peak;
}

double seam_jump(const Sound& sound) {
    double jump = 0.0;
    const std::size_t last = sound.frames() - 1;
    for (int c = 0; c < sound.channels; ++c) {
        jump = std::max(jump, static_cast<double>(std::abs(
                                  sound.samples[c] - sound.samples[last * sound.channels + c])));
    }
    return jump;
}

double largest_step(const Sound& sound) {
    double step = 0.0;
    for (std::size_t i = sound.channels; i < sound.samples.size(); ++i) {
        step = std::max(step, static_cast<double>(
                                  std::abs(sound.samples[i] - sound.samples[i - sound.channels])));
    }
    return step;
}

TEST(SongRenderer, LoopLastsItsBarsAndItsTailWrapsToTheStart) {
    const Recipe recipe = RecipeReader::parse(ringing_loop());
    const Sound sound = SongRenderer(recipe).render();
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.frames(), 88200U);
    // Nothing is written in the first three beats, so what sounds there rang over the seam.
    EXPECT_GT(peak_between(sound, 0, 4410), 0.1);
    EXPECT_LT(seam_jump(sound), largest_step(sound));
    EXPECT_NEAR(20.0 * std::log10(synth::Normalizer::peak(sound)), -1.0, 0.01);
}

TEST(SongRenderer, SaturationKeepsTheSeamAndThePeak) {
    json source = ringing_loop();
    source["saturation"] = 2.0;
    source["peak_db"] = -3.0;
    const Recipe recipe = RecipeReader::parse(source);
    const Sound sound = SongRenderer(recipe).render();
    EXPECT_LT(seam_jump(sound), largest_step(sound));
    EXPECT_NEAR(20.0 * std::log10(synth::Normalizer::peak(sound)), -3.0, 0.01);
}

json noisy_one_shot() {
    return json::parse(R"({
        "length": 0.05, "fade_in": 0.002, "fade_out": 0.01,
        "instruments": {"hiss": {"noise": {"gain": 1.0},
                                 "envelope": {"attack": 0.0, "decay": 1.0, "sustain": 1.0}}},
        "patterns": {"hit": {"notes": "C4:8"}},
        "tracks": [{"instrument": "hiss", "sequence": ["hit"]}]
    })");
}

TEST(SongRenderer, OneShotHasItsLengthAndFadesToSilenceAtBothEnds) {
    const Recipe recipe = RecipeReader::parse(noisy_one_shot());
    const Sound sound = SongRenderer(recipe).render();
    EXPECT_EQ(sound.channels, 1);
    ASSERT_EQ(sound.frames(), 2205U);
    EXPECT_EQ(sound.samples.front(), 0.0F);
    EXPECT_EQ(sound.samples.back(), 0.0F);
    EXPECT_LT(peak_between(sound, 0, 10), 0.05);
    EXPECT_LT(peak_between(sound, sound.frames() - 10, sound.frames()), 0.05);
}

TEST(SongRenderer, SameSeedRendersTheSameSamples) {
    json source = noisy_one_shot();
    const Sound first = SongRenderer(RecipeReader::parse(source)).render();
    const Sound again = SongRenderer(RecipeReader::parse(source)).render();
    source["seed"] = 2;
    const Sound reseeded = SongRenderer(RecipeReader::parse(source)).render();
    EXPECT_EQ(first.samples, again.samples);
    EXPECT_NE(first.samples, reseeded.samples);
}

}  // namespace
