/*
 * Renders a recipe to finished audio. Each track's notes are scheduled, rendered voice by voice
 * and added to a stereo mix that is longer than the piece by the tail. One of three endings then
 * applies: a loop folds the tail onto its start, a crossfaded one-shot blends it into its start,
 * and a plain one-shot has no tail and is faded at its ends. Channel conversion, clipping and
 * normalizing follow, in that order. The ending steps index samples in pairs, so they must run
 * while the sound is still stereo.
 */
#include "synth/song_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "synth/instrument.hpp"
#include "synth/normalizer.hpp"
#include "synth/soft_clipper.hpp"

namespace synth {
namespace {

// The very end of the tail is tapered so whatever still rings there fades instead of stopping.
constexpr double tail_taper_seconds = 0.5;

// Gives each note its own repeatable seed. The track sits in the bits from 40 up, clear of the
// note index. A note's seed depends on its place in the schedule, so inserting one reseeds those
// after it.
std::uint64_t voice_seed(std::uint64_t seed, std::size_t track, std::size_t note) {
    return seed * 0x100000001b3ULL ^ (track << 40U) ^ note;
}

// Rises from 0 at x = 0 through 0.5 at 0.5 to 1 at 1, flat at both ends so a fade starts and stops
// without a corner.
double rising_cosine(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

}  // namespace

// The sequencer reads `recipe_`, not the moved-from parameter, so `recipe_` must stay declared
// first.
SongRenderer::SongRenderer(Recipe recipe)
    : recipe_(std::move(recipe)),
      sequencer_(recipe_.tempo_bpm, recipe_.steps_per_beat, recipe_.sample_rate) {}

// A loop's length comes from the sequencer's own step grid, so its end falls where the next bar's
// first note would start: 4 bars of 16 steps end at step 64.
std::size_t SongRenderer::piece_frames() const {
    if (recipe_.loop) {
        return sequencer_.frame_of_step(static_cast<long long>(recipe_.bars) *
                                        recipe_.steps_per_bar());
    }
    return static_cast<std::size_t>(std::llround(recipe_.length_seconds * recipe_.sample_rate));
}

std::size_t SongRenderer::tail_frames() const {
    const double seconds = recipe_.loop ? recipe_.tail_seconds : recipe_.crossfade_seconds;
    return static_cast<std::size_t>(std::llround(seconds * recipe_.sample_rate));
}

Sound SongRenderer::render() const {
    Mixdown mix(piece_frames() + tail_frames(), recipe_.sample_rate);
    mix.use_reverb(recipe_.reverb);
    // Rounded only after multiplying: 3 steps of 5512.5 frames make 16538, not 3 times a rounded
    // step.
    mix.use_echo(recipe_.echo, static_cast<std::size_t>(
                                   std::llround(recipe_.echo.steps * sequencer_.step_frames())));
    for (std::size_t i = 0; i < recipe_.tracks.size(); ++i) {
        render_track(recipe_.tracks[i], i, mix);
    }
    Sound stereo = mix.finish();
    if (recipe_.loop) {
        fold_tail(stereo);
    } else if (recipe_.crossfade_seconds > 0.0) {
        crossfade_overhang(stereo);
    } else {
        shape_ends(stereo);
    }
    Sound sound = to_output_channels(stereo);
    // Clipping waits until the tail is folded in, since that adds to the level. It leaves the
    // sound at full scale, so the peak level has to be set after it.
    SoftClipper::apply(sound, recipe_.saturation);
    Normalizer::normalize(sound, recipe_.peak_db);
    return sound;
}

void SongRenderer::render_track(const TrackSettings& track, std::size_t track_index,
                                Mixdown& mix) const {
    const InstrumentSettings& settings = recipe_.instruments.at(track.instrument);
    const Instrument instrument(settings, recipe_.sample_rate);
    const VoiceRouting routing{track.gain, settings.pan, settings.reverb_send, settings.echo_send};
    const std::vector<NoteEvent> notes = sequencer_.schedule(track, recipe_.patterns);
    std::vector<float> voice;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        voice.resize(instrument.voice_frames(notes[i]));
        instrument.render(notes[i], voice_seed(recipe_.seed, track_index, i), voice);
        mix.add_voice(voice, notes[i].start_frame, routing);
    }
}

// Adds each tail frame to the loop at its position modulo the loop length, so a tail longer than
// the loop wraps round several times: with a loop of 100 frames, tail frame 230 lands on frame 30.
// Reads stay past `loop` and writes before it, so no folded frame is read again.
void SongRenderer::fold_tail(Sound& sound) const {
    const std::size_t loop = piece_frames();
    const std::size_t tail = sound.frames() - loop;
    // A tail shorter than the taper is faded over its whole length.
    const auto taper =
        std::min(tail, static_cast<std::size_t>(tail_taper_seconds * recipe_.sample_rate));
    for (std::size_t i = 0; i < tail; ++i) {
        const std::size_t left_in_tail = tail - i;
        const double fade =
            left_in_tail < taper
                ? rising_cosine(static_cast<double>(left_in_tail) / static_cast<double>(taper))
                : 1.0;
        for (std::size_t c = 0; c < 2; ++c) {
            sound.samples[(i % loop) * 2 + c] +=
                static_cast<float>(sound.samples[(loop + i) * 2 + c] * fade);
        }
    }
    sound.samples.resize(loop * 2);
}

void SongRenderer::crossfade_overhang(Sound& sound) const {
    const std::size_t length = piece_frames();
    const std::size_t overhang = sound.frames() - length;
    for (std::size_t i = 0; i < overhang; ++i) {
        // Equal-power curves: noise, whose start and overhang are unrelated, keeps its level.
        const double angle =
            std::numbers::pi / 2.0 * static_cast<double>(i) / static_cast<double>(overhang);
        for (std::size_t c = 0; c < 2; ++c) {
            float& start = sound.samples[i * 2 + c];
            start = static_cast<float>(start * std::sin(angle) +
                                       sound.samples[(length + i) * 2 + c] * std::cos(angle));
        }
    }
    sound.samples.resize(length * 2);
}

// The first and last frames reach zero when their fades are on. Where the fades overlap, their
// gains multiply. A fade of 0 frames never meets its condition, so nothing is divided by zero.
void SongRenderer::shape_ends(Sound& sound) const {
    const std::size_t frames = sound.frames();
    const auto fade_in = static_cast<std::size_t>(recipe_.fade_in_seconds * recipe_.sample_rate);
    const auto fade_out = static_cast<std::size_t>(recipe_.fade_out_seconds * recipe_.sample_rate);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        double gain = 1.0;
        if (frame < fade_in) {
            gain *= rising_cosine(static_cast<double>(frame) / static_cast<double>(fade_in));
        }
        const std::size_t from_end = frames - 1 - frame;
        if (from_end < fade_out) {
            gain *= rising_cosine(static_cast<double>(from_end) / static_cast<double>(fade_out));
        }
        sound.samples[frame * 2] = static_cast<float>(sound.samples[frame * 2] * gain);
        sound.samples[frame * 2 + 1] = static_cast<float>(sound.samples[frame * 2 + 1] * gain);
    }
}

Sound SongRenderer::to_output_channels(const Sound& stereo) const {
    if (recipe_.channels == 2) {
        return stereo;
    }
    Sound mono{stereo.sample_rate, 1, std::vector<float>(stereo.frames())};
    for (std::size_t frame = 0; frame < mono.samples.size(); ++frame) {
        // Averaging keeps the result within the range of the two channels, and a centred sound
        // keeps its level.
        mono.samples[frame] = 0.5F * (stereo.samples[frame * 2] + stereo.samples[frame * 2 + 1]);
    }
    return mono;
}

}  // namespace synth
