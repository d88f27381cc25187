#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "synth/biquad_filter.hpp"
#include "synth/envelope.hpp"
#include "synth/oscillator.hpp"

// The parsed form of a sound recipe: what RecipeReader builds and SongRenderer plays.
namespace synth {

struct LayerSettings {
    Waveform wave = Waveform::sine;
    double gain = 1.0;
    double semitones = 0.0;  // offset from the played note
    double detune_cents = 0.0;
    double pulse_width = 0.5;
    double fade_seconds = 0.0;  // own exponential fade on top of the envelope; 0 holds steady
};

struct FilterSettings {
    FilterKind kind = FilterKind::lowpass;
    double cutoff_hz = 20000.0;
    double q = 0.707;
    double envelope_hz = 0.0;   // added to the cutoff at the envelope's peak, times velocity
    double key_tracking = 0.0;  // 1 moves the cutoff along with the note's pitch (from C4)
    EnvelopeShape envelope{};
};

// White noise comes in pops instead: `rate_hz` a second on average, each dying away over
// `pop_seconds`.
struct CrackleSettings {
    double rate_hz = 50.0;
    double pop_seconds = 0.002;
};

struct NoiseSettings {
    double gain = 0.0;
    std::optional<CrackleSettings> crackle;
    std::optional<FilterSettings> filter;
    std::optional<EnvelopeShape> envelope;  // the voice's amplitude envelope when absent
};

// The voice starts `semitones` above the note and glides down with this time constant.
struct PitchSweep {
    double semitones = 0.0;
    double seconds = 0.0;
};

struct Vibrato {
    double rate_hz = 0.0;
    double cents = 0.0;
    double delay_seconds = 0.0;
};

struct InstrumentSettings {
    std::vector<LayerSettings> layers;
    NoiseSettings noise;
    std::optional<FilterSettings> filter;  // on the tone layers
    EnvelopeShape amplitude;
    PitchSweep pitch;
    Vibrato vibrato;
    bool one_shot = false;  // plays attack and decay in full however short the note is
    double gate = 1.0;      // part of the written note that is held before release
    double gain = 1.0;
    double pan = 0.0;  // -1 left … 1 right
    double reverb_send = 0.0;
    double echo_send = 0.0;
};

struct PatternNote {
    int step = 0;
    int length = 1;  // in steps
    int midi = 60;
    double velocity = 1.0;
};

struct Pattern {
    int steps = 0;
    std::vector<PatternNote> notes;
};

// One place of a track's sequence: a pattern, or a rest when `pattern` is empty.
struct SequenceEntry {
    std::string pattern;
    int transpose = 0;
    int repeat = 1;
    double velocity = 1.0;
    int rest_steps = 0;
};

struct TrackSettings {
    std::string instrument;
    double gain = 1.0;
    std::vector<SequenceEntry> sequence;
};

struct ReverbSettings {
    double room = 0.75;    // 0 … 1: decay length
    double damping = 0.5;  // 0 … 1: how fast the highs die away
    double width = 1.0;    // 0 mono … 1 wide
    double level = 1.0;    // return gain
};

struct EchoSettings {
    double steps = 3.0;  // delay in sequencer steps
    double feedback = 0.35;
    double damping_hz = 3500.0;
    double level = 1.0;
};

struct Recipe {
    int sample_rate = 44100;
    int channels = 1;
    bool loop = false;
    double length_seconds = 0.0;  // one-shots only; loops last their bars
    double fade_in_seconds = 0.0;
    double fade_out_seconds = 0.0;
    double crossfade_seconds = 0.0;  // one-shots that loop over their whole length; 0 is off
    double tail_seconds = 6.0;       // how long effects and releases ring past the end
    double tempo_bpm = 120.0;
    int beats_per_bar = 4;
    int steps_per_beat = 4;
    int bars = 1;
    double peak_db = -1.0;
    double saturation = 0.0;  // soft clipping drive of the finished mix; 0 is off
    std::uint64_t seed = 1;
    ReverbSettings reverb;
    EchoSettings echo;
    std::map<std::string, InstrumentSettings> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<TrackSettings> tracks;

    int steps_per_bar() const { return beats_per_bar * steps_per_beat; }
};

}  // namespace synth
