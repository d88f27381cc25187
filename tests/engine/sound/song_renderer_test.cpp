/*
 * Renders small recipes from JSON to samples and measures the result instead of comparing it with
 * stored audio. The helpers find peaks, steps between neighbouring frames, the jump from the end
 * back to the start, and the average level. With them the tests check that loops wrap their tails,
 * one-shots fade, crossfades join up, crackle leaves gaps and a seed fixes the noise. Levels are
 * compared in decibels because the renderer normalizes its output.
 */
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
    // The note starts at step 12, frame 66150, and its 4 steps end exactly at the seam, so its
    // whole 0.8 s release falls beyond the bar.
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

std::size_t channels_of(const Sound& sound) {
    return static_cast<std::size_t>(sound.channels);
}

// Takes frames, not samples, and looks at all channels from begin up to but not including end.
double peak_between(const Sound& sound, std::size_t begin, std::size_t end) {
    double peak = 0.0;
    for (std::size_t i = begin * channels_of(sound); i < end * channels_of(sound); ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(sound.samples[i])));
    }
    return peak;
}

// The step a listener would hear when the loop restarts: the largest difference, per channel,
// between the last frame and the first. The sound needs at least one frame, or last wraps round.
double seam_jump(const Sound& sound) {
    double jump = 0.0;
    const std::size_t last = sound.frames() - 1;
    for (std::size_t c = 0; c < channels_of(sound); ++c) {
        jump = std::max(
            jump, static_cast<double>(
                      std::abs(sound.samples[c] - sound.samples[last * channels_of(sound) + c])));
    }
    return jump;
}

double largest_step(const Sound& sound) {
    double step = 0.0;
    // Samples are interleaved, so the previous value of the same channel lies one whole frame
    // back. Comparing adjacent samples would measure left against right.
    for (std::size_t i = channels_of(sound); i < sound.samples.size(); ++i) {
        step = std::max(step, static_cast<double>(std::abs(sound.samples[i] -
                                                           sound.samples[i - channels_of(sound)])));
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
    // A click-free seam is no rougher than the waveform itself, so the limit comes from the sound
    // and needs no fixed threshold.
    EXPECT_LT(seam_jump(sound), largest_step(sound));
    // The recipe sets no peak_db, so -1 dB is the default.
    EXPECT_NEAR(20.0 * std::log10(synth::Normalizer::peak(sound)), -1.0, 0.01);
}

TEST(SongRenderer, SaturationKeepsTheSeamAndThePeak) {
    // Saturation is not linear, so it could upset both the wrapped seam and the final level. The
    // peak must still land on the requested -3 dB.
    json source = ringing_loop();
    source["saturation"] = 2.0;
    source["peak_db"] = -3.0;
    const Recipe recipe = RecipeReader::parse(source);
    const Sound sound = SongRenderer(recipe).render();
    EXPECT_LT(seam_jump(sound), largest_step(sound));
    EXPECT_NEAR(20.0 * std::log10(synth::Normalizer::peak(sound)), -3.0, 0.01);
}

// The envelope starts at full level and stays there, so quiet at the edges can only come from the
// fades.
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
    // 0.05 s at 44100 frames a second.
    ASSERT_EQ(sound.frames(), 2205U);
    EXPECT_EQ(sound.samples.front(), 0.0F);
    EXPECT_EQ(sound.samples.back(), 0.0F);
    EXPECT_LT(peak_between(sound, 0, 10), 0.05);
    // The fade-out spans 441 frames, so its last ten have almost no gain left.
    EXPECT_LT(peak_between(sound, sound.frames() - 10, sound.frames()), 0.05);
}

// A steady hiss held past the end: half a second of it is blended into the start.
json steady_hiss(double length, double crossfade) {
    // At tempo 60 the 16 steps last 4 s, longer than the 2.5 s the tests need, so the note's
    // release never enters the sound.
    json recipe = json::parse(R"({
        "tempo": 60,
        "instruments": {"hiss": {"noise": {"gain": 1.0, "filter": {"cutoff": 3000}},
                                 "envelope": {"attack": 0.01, "sustain": 1.0}}},
        "patterns": {"held": {"notes": "C4:16"}},
        "tracks": [{"instrument": "hiss", "sequence": ["held"]}]
    })");
    recipe["length"] = length;
    recipe["crossfade"] = crossfade;
    return recipe;
}

// Indexes samples directly, so positions equal frames only in a mono sound. The range must not be
// empty, as its size is the divisor.
double rms_between(const Sound& sound, std::size_t begin, std::size_t end) {
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
    }
    return std::sqrt(sum / static_cast<double>(end - begin));
}

TEST(SongRenderer, CrossfadedOneShotStartsWithWhatFollowedItsEnd) {
    const Sound looped = SongRenderer(RecipeReader::parse(steady_hiss(2.0, 0.5))).render();
    // Lasts as long as the other sound plus its crossfade, and uses the same default seed, so it
    // holds the noise that came after the two-second mark.
    const Sound plain = SongRenderer(RecipeReader::parse(steady_hiss(2.5, 0.0))).render();
    ASSERT_EQ(looped.frames(), 88200U);
    ASSERT_EQ(plain.frames(), 110250U);
    // Past the blend the two renders differ by their normalizing gain alone.
    double cross = 0.0;
    double power = 0.0;
    // The blend covers the first 22050 frames, so this range lies clear of it.
    for (std::size_t i = 30000; i < 80000; ++i) {
        cross += static_cast<double>(looped.samples[i]) * plain.samples[i];
        power += static_cast<double>(plain.samples[i]) * plain.samples[i];
    }
    // The least-squares gain that best maps the plain render onto the looped one.
    const double gain = cross / power;
    EXPECT_NEAR(looped.samples[80000], gain * plain.samples[80000], 1e-5);
    EXPECT_NEAR(looped.samples.back(), gain * plain.samples[88199], 1e-5);
    // The last frame matches plain frame 88199 and the first matches 88200, so the repeat carries
    // on as if the noise had never stopped.
    EXPECT_NEAR(looped.samples.front(), gain * plain.samples[88200], 1e-5);
}

TEST(SongRenderer, CrossfadeKeepsTheLevelOfNoiseSteady) {
    const Sound sound = SongRenderer(RecipeReader::parse(steady_hiss(2.0, 0.5))).render();
    const double blend = rms_between(sound, 0, 22050);
    const double rest = rms_between(sound, 22050, sound.frames());
    // Two unrelated noises add by power. A straight-line crossfade would average two thirds of the
    // power over the blend, a dip of about 1.8 dB, and fail here.
    EXPECT_NEAR(20.0 * std::log10(blend / rest), 0.0, 0.5);
}

TEST(SongRenderer, CrackleNoiseComesInPops) {
    json source = noisy_one_shot();
    source["length"] = 1.0;
    source["instruments"]["hiss"]["noise"]["crackle"] = {{"rate", 20}, {"seconds", 0.001}};
    const Sound sound = SongRenderer(RecipeReader::parse(source)).render();
    // The gaps must be exactly zero, not merely quiet. Normalizing only scales the samples, so it
    // leaves zeros as they are.
    const auto silent = std::count(sound.samples.begin(), sound.samples.end(), 0.0F);
    EXPECT_GT(silent, static_cast<long>(sound.samples.size() / 2));
    EXPECT_NEAR(20.0 * std::log10(synth::Normalizer::peak(sound)), -1.0, 0.01);
}

TEST(SongRenderer, SameSeedRendersTheSameSamples) {
    json source = noisy_one_shot();
    const Sound first = SongRenderer(RecipeReader::parse(source)).render();
    const Sound again = SongRenderer(RecipeReader::parse(source)).render();
    // The first two renders use the default seed, which this one must differ from.
    source["seed"] = 2;
    const Sound reseeded = SongRenderer(RecipeReader::parse(source)).render();
    EXPECT_EQ(first.samples, again.samples);
    EXPECT_NE(first.samples, reseeded.samples);
}

}  // namespace
