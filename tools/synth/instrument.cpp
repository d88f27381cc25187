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

double layer_ratio(const LayerSpec& layer) {
    return std::exp2((layer.semitones + layer.detune_cents / 100.0) / 12.0);
}

// Per-sample multiplier of a layer's own exponential fade.
double fade_factor(const LayerSpec& layer, int sample_rate) {
    return layer.fade_seconds > 0.0 ? std::exp(-1.0 / (layer.fade_seconds * sample_rate)) : 1.0;
}

}  // namespace

Instrument::Instrument(const InstrumentSpec& spec, int sample_rate)
    : spec_(spec), sample_rate_(sample_rate), amplitude_(spec.amplitude) {}

double Instrument::gate_seconds(const NoteEvent& note) const {
    if (spec_.one_shot) {
        return spec_.amplitude.attack + spec_.amplitude.decay;
    }
    return spec_.gate * static_cast<double>(note.length_frames) / sample_rate_;
}

std::size_t Instrument::voice_frames(const NoteEvent& note) const {
    const double gate = gate_seconds(note);
    double end = amplitude_.end_time(gate);
    if (spec_.noise.envelope) {
        end = std::max(end, Envelope(*spec_.noise.envelope).end_time(gate));
    }
    return static_cast<std::size_t>(std::ceil(end * sample_rate_)) + 1;
}

void Instrument::render(const NoteEvent& note, std::uint64_t seed, std::span<float> out) const {
    std::fill(out.begin(), out.end(), 0.0F);
    const double gate = gate_seconds(note);
    if (!spec_.layers.empty()) {
        render_tone(note, gate, out);
    }
    if (spec_.noise.gain != 0.0) {
        render_noise(note, gate, seed, out);
    }
    const auto scale = static_cast<float>(spec_.gain * note.velocity);
    for (float& sample : out) {
        sample *= scale;
    }
}

double Instrument::pitch_offset(double time) const {
    double semitones = 0.0;
    if (spec_.pitch.semitones != 0.0 && spec_.pitch.seconds > 0.0) {
        semitones += spec_.pitch.semitones * std::exp(-time / spec_.pitch.seconds);
    }
    if (spec_.vibrato.cents != 0.0 && time > spec_.vibrato.delay_seconds) {
        // The vibrato fades in over a quarter second so held notes start clean.
        const double since = time - spec_.vibrato.delay_seconds;
        const double depth = std::min(since / 0.25, 1.0) * spec_.vibrato.cents / 100.0;
        semitones += depth * std::sin(2.0 * std::numbers::pi * spec_.vibrato.rate_hz * since);
    }
    return semitones;
}

void Instrument::render_tone(const NoteEvent& note, double gate, std::span<float> out) const {
    std::vector<Oscillator> oscillators;
    std::vector<double> ratios;
    std::vector<double> fades;
    std::vector<double> gains;
    for (const LayerSpec& layer : spec_.layers) {
        oscillators.emplace_back(layer.wave, sample_rate_, layer.pulse_width);
        ratios.push_back(layer_ratio(layer));
        fades.push_back(fade_factor(layer, sample_rate_));
        gains.push_back(layer.gain);
    }
    std::optional<SweptFilter> filter;
    if (spec_.filter) {
        filter.emplace(*spec_.filter, note, gate, sample_rate_);
    }
    const double base_hz = NoteName::frequency(note.midi);
    const bool bends = spec_.pitch.semitones != 0.0 || spec_.vibrato.cents != 0.0;
    for (std::size_t frame = 0; frame < out.size(); ++frame) {
        const double time = static_cast<double>(frame) / sample_rate_;
        const double hz = bends ? base_hz * std::exp2(pitch_offset(time) / 12.0) : base_hz;
        double sum = 0.0;
        for (std::size_t i = 0; i < oscillators.size(); ++i) {
            sum += gains[i] * oscillators[i].next(hz * ratios[i]);
            gains[i] *= fades[i];
        }
        auto sample = static_cast<float>(sum);
        if (filter) {
            sample = filter->process(sample, frame);
        }
        out[frame] += static_cast<float>(sample * amplitude_.level(time, gate));
    }
}

void Instrument::render_noise(const NoteEvent& note, double gate, std::uint64_t seed,
                              std::span<float> out) const {
    NoiseSource noise(seed);
    std::optional<CrackleSource> crackle;
    if (spec_.noise.crackle) {
        crackle.emplace(seed, spec_.noise.crackle->rate_hz, spec_.noise.crackle->pop_seconds,
                        sample_rate_);
    }
    const Envelope envelope(spec_.noise.envelope.value_or(spec_.amplitude));
    std::optional<SweptFilter> filter;
    if (spec_.noise.filter) {
        filter.emplace(*spec_.noise.filter, note, gate, sample_rate_);
    }
    const auto gain = static_cast<float>(spec_.noise.gain);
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
