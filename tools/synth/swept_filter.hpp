#pragma once

#include <cstddef>

#include "synth/biquad_filter.hpp"
#include "synth/envelope.hpp"
#include "synth/note_sequencer.hpp"
#include "synth/recipe.hpp"

namespace synth {

// A voice's filter: the cutoff follows its envelope, the note's velocity and its pitch.
class SweptFilter {
public:
    SweptFilter(const FilterSettings& settings, const NoteEvent& note, double gate,
                int sample_rate);

    // `frame` counts from the note's start.
    float process(float input, std::size_t frame);

private:
    FilterSettings settings_;
    Envelope envelope_;
    double base_hz_;
    double sweep_hz_;
    double gate_;
    int sample_rate_;
    BiquadFilter filter_;
};

}  // namespace synth
