#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "synth/envelope.hpp"
#include "synth/note_sequencer.hpp"
#include "synth/recipe.hpp"

namespace synth {

// Plays notes with one voice recipe: tone layers through a swept filter, a noise (or crackle)
// layer with its own filter, an amplitude envelope, and pitch sweep and vibrato on top.
class Instrument {
public:
    Instrument(const InstrumentSettings& settings, int sample_rate);

    // How many samples a note sounds, release included.
    std::size_t voice_frames(const NoteEvent& note) const;

    // Renders one note into `out` (voice_frames long), velocity and gain applied.
    void render(const NoteEvent& note, std::uint64_t seed, std::span<float> out) const;

    const InstrumentSettings& settings() const { return settings_; }

private:
    double gate_seconds(const NoteEvent& note) const;
    double pitch_offset(double time) const;
    void render_tone(const NoteEvent& note, double gate, std::span<float> out) const;
    void render_noise(const NoteEvent& note, double gate, std::uint64_t seed,
                      std::span<float> out) const;

    InstrumentSettings settings_;
    int sample_rate_;
    Envelope amplitude_;
};

}  // namespace synth
