#pragma once

#include <cstddef>

#include "synth/mixdown.hpp"
#include "synth/note_sequencer.hpp"
#include "synth/recipe.hpp"
#include "synth/sound.hpp"

namespace synth {

// Plays a whole recipe: every track through its instrument into the mix, then shapes the
// ends and normalizes.
//
// A loop renders its bars plus a tail and folds the tail back onto the start, which is what
// a listener hears from the second pass on: releases and echoes of the last bars ring on
// into the first, so the last sample flows straight into the first.
//
// A crossfaded one-shot loops too, for steady sounds such as a roar: it renders `crossfade`
// seconds past its length and blends that overhang into the start, so the first sample is
// the one that followed the last in the render.
class SongRenderer {
public:
    explicit SongRenderer(Recipe recipe);

    Sound render() const;

private:
    std::size_t piece_frames() const;
    std::size_t tail_frames() const;
    void render_track(const TrackSettings& track, std::size_t track_index, Mixdown& mix) const;
    void fold_tail(Sound& sound) const;
    void crossfade_overhang(Sound& sound) const;
    void shape_ends(Sound& sound) const;
    Sound to_output_channels(const Sound& stereo) const;

    Recipe recipe_;
    NoteSequencer sequencer_;
};

}  // namespace synth
