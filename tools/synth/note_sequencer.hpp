#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "synth/recipe.hpp"

namespace synth {

// A note placed in time, ready for an instrument.
struct NoteEvent {
    std::size_t start_frame = 0;
    std::size_t length_frames = 0;  // as written, before the instrument's gate
    double midi = 60.0;
    double velocity = 1.0;
};

// Lays a track's sequence of patterns end to end on the sample clock. Positions are
// rounded from exact step times, so long pieces never drift off the beat.
class NoteSequencer {
public:
    NoteSequencer(double tempo_bpm, int steps_per_beat, int sample_rate);

    double step_frames() const { return step_frames_; }
    std::size_t frame_of_step(long long step) const;

    // In sequence order. Throws RecipeError for a pattern name the recipe does not define.
    std::vector<NoteEvent> schedule(const TrackSettings& track,
                                    const std::map<std::string, Pattern>& patterns) const;

    // Length of a track's sequence in steps.
    static long long sequence_steps(const TrackSettings& track,
                                    const std::map<std::string, Pattern>& patterns);

private:
    void place(const Pattern& pattern, const SequenceEntry& entry, long long first_step,
               std::vector<NoteEvent>& events) const;

    double step_frames_;
};

}  // namespace synth
