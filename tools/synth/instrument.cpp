/*
 * Renders one note at a time into a mono buffer. render works out the gate, the time the note
 * counts as held, then adds a tone part and a noise part and scales the sum by gain and velocity.
 * Oscillators, filters and noise generators are built anew for each call and the methods are
 * const, so nothing carries over from one note to the next. The caller sizes the buffer with
 * voice_frames, which uses the same gate as render.
 */
#include "synth/instrument.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "synth/crackle_source.hpp"
#include "synth/noise_source.hpp"
#include "synth/note_name.hpp"
#include "synth/oscillator.hpp"
#include "synth/swept_filter.hpp"

namespace synth {
namespace {

// Frequency of the layer relative to the note: 12 semitones give 2, and so do 1200 cents.
double layer_ratio(const LayerSettings& layer) {
    return std::exp2((layer.semitones + layer.detune_cents / 100.0) / 12.0);
}

// Per-sample multiplier of a layer's own exponential fade.
double fade_factor(const LayerSettings& layer, int sample_rate) {
    // The level falls to 1/e after fade_seconds. Zero or less gives a factor of 1, which means no
    // fade.
    return layer.fade_seconds > 0.0 ? std::exp(-1.0 / (layer.fade_seconds * sample_rate)) : 1.0;
}

}  // namespace

Instrument::Instrument(const InstrumentSettings& settings, int sample_rate)
    : settings_(settings), sample_rate_(sample_rate), amplitude_(settings.amplitude) {}

// A one-shot ignores the written length and is held just for its attack and decay. Otherwise the
// gate is a share of the note: 0.5 of 24000 frames at 48000 Hz is 0.25 s.
double Instrument::gate_seconds(const NoteEvent& note) const {
    if (settings_.one_shot) {
        return settings_.amplitude.attack + settings_.amplitude.decay;
    }
    return settings_.gate * static_cast<double>(note.length_frames) / sample_rate_;
}

std::size_t Instrument::voice_frames(const NoteEvent& note) const {
    const double gate = gate_seconds(note);
    double end = amplitude_.end_time(gate);
    // The noise may release for longer than the tone. The buffer has to reach the later end, or
    // the tail would be cut off.
    if (settings_.noise.envelope) {
        end = std::max(end, Envelope(*settings_.noise.envelope).end_time(gate));
    }
    return static_cast<std::size_t>(std::ceil(end * sample_rate_)) + 1;
}

void Instrument::render(const NoteEvent& note, std::uint64_t seed, std::span<float> out) const {
    // The tone and noise methods add to what is in the buffer, so it must start at zero.
    std::fill(out.begin(), out.end(), 0.0F);
    const double gate = gate_seconds(note);
    if (!settings_.layers.empty()) {
        render_tone(note, gate, out);
    }
    if (settings_.noise.gain != 0.0) {
        render_noise(note, gate, seed, out);
    }
    const auto scale = static_cast<float>(settings_.gain * note.velocity);
    for (float& sample : out) {
        sample *= scale;
    }
}

double Instrument::pitch_offset(double time) const {
    double semitones = 0.0;
    if (settings_.pitch.semitones != 0.0 && settings_.pitch.seconds > 0.0) {
        // The note starts the whole offset away and glides to its own pitch: 12 semitones at the
        // start are about 4.4 after pitch.seconds.
        semitones += settings_.pitch.semitones * std::exp(-time / settings_.pitch.seconds);
    }
    if (settings_.vibrato.cents != 0.0 && time > settings_.vibrato.delay_seconds) {
        // The vibrato fades in over a quarter second so held notes start clean.
        const double since = time - settings_.vibrato.delay_seconds;
        // Dividing by 100 turns cents into semitones. With 50 cents, 0.125 s after the delay, the
        // depth is 0.5 * 0.5 = 0.25.
        const double depth = std::min(since / 0.25, 1.0) * settings_.vibrato.cents / 100.0;
        semitones += depth * std::sin(2.0 * std::numbers::pi * settings_.vibrato.rate_hz * since);
    }
    return semitones;
}

void Instrument::render_tone(const NoteEvent& note, double gate, std::span<float> out) const {
    std::vector<Oscillator> oscillators;
    std::vector<double> ratios;
    std::vector<double> fades;
    std::vector<double> gains;
    for (const LayerSettings& layer : settings_.layers) {
        oscillators.emplace_back(layer.wave, sample_rate_, layer.pulse_width);
        ratios.push_back(layer_ratio(layer));
        fades.push_back(fade_factor(layer, sample_rate_));
        gains.push_back(layer.gain);
    }
    std::optional<SweptFilter> filter;
    if (settings_.filter) {
        filter.emplace(*settings_.filter, note, gate, sample_rate_);
    }
    const double base_hz = NoteName::frequency(note.midi);
    // A steady note skips the pitch calculation on each frame.
    const bool bends = settings_.pitch.semitones != 0.0 || settings_.vibrato.cents != 0.0;
    for (std::size_t frame = 0; frame < out.size(); ++frame) {
        const double time = static_cast<double>(frame) / sample_rate_;
        const double hz = bends ? base_hz * std::exp2(pitch_offset(time) / 12.0) : base_hz;
        double sum = 0.0;
        for (std::size_t i = 0; i < oscillators.size(); ++i) {
            sum += gains[i] * oscillators[i].next(hz * ratios[i]);
            // This fade runs from the start of the note whatever the gate is, and multiplies with
            // the amplitude envelope below.
            gains[i] *= fades[i];
        }
        auto sample = static_cast<float>(sum);
        if (filter) {
            sample = filter->process(sample, frame);
        }
        // The envelope is applied after the filter, so anything still ringing in the filter fades
        // out with the note.
        out[frame] += static_cast<float>(sample * amplitude_.level(time, gate));
    }
}

void Instrument::render_noise(const NoteEvent& note, double gate, std::uint64_t seed,
                              std::span<float> out) const {
    NoiseSource noise(seed);
    std::optional<CrackleSource> crackle;
    if (settings_.noise.crackle) {
        crackle.emplace(seed, settings_.noise.crackle->rate_hz,
                        settings_.noise.crackle->pop_seconds, sample_rate_);
    }
    // Without an envelope of its own the noise follows the amplitude envelope. voice_frames counts
    // on this when it leaves the noise out of the length.
    const Envelope envelope(settings_.noise.envelope.value_or(settings_.amplitude));
    std::optional<SweptFilter> filter;
    if (settings_.noise.filter) {
        filter.emplace(*settings_.noise.filter, note, gate, sample_rate_);
    }
    const auto gain = static_cast<float>(settings_.noise.gain);
    for (std::size_t frame = 0; frame < out.size(); ++frame) {
        float sample = (crackle ? crackle->next() : noise.next()) * gain;
        if (filter) {
            sample = filter->process(sample, frame);
        }
        const double time = static_cast<double>(frame) / sample_rate_;
        out[frame] += static_cast<float>(sample * envelope.level(time, gate));
    }
}

}  // namespace synth
