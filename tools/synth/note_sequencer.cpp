/*
 * Turns a track's patterns and rests into notes with frame positions. schedule walks the entries
 * with a running step count, place adds the notes of each pass, and steps become frames only
 * there. sequence_steps adds up the same entry lengths without placing notes, so both agree on how
 * long a track is. Events come out in sequence order and are not sorted by start.
 */
#include "synth/note_sequencer.hpp"

#include <cmath>

#include "synth/recipe_error.hpp"

namespace synth {
namespace {

const Pattern& find_pattern(const std::map<std::string, Pattern>& patterns,
                            const std::string& name) {
    const auto found = patterns.find(name);
    if (found == patterns.end()) {
        throw RecipeError("unknown pattern '" + name + "'");
    }
    return found->second;
}

// An empty pattern name marks a rest. A pattern counts once per repeat, widened before the
// multiplication so that the product cannot overflow an int.
long long entry_steps(const SequenceEntry& entry, const std::map<std::string, Pattern>& patterns) {
    if (entry.pattern.empty()) {
        return entry.rest_steps;
    }
    return static_cast<long long>(find_pattern(patterns, entry.pattern).steps) * entry.repeat;
}

}  // namespace

// Frames per step keep their fraction: 140 bpm with 4 steps per beat at 48000 Hz gives about
// 5142.857.
NoteSequencer::NoteSequencer(double tempo_bpm, int steps_per_beat, int sample_rate)
    : step_frames_(60.0 / tempo_bpm / steps_per_beat * sample_rate) {}

std::size_t NoteSequencer::frame_of_step(long long step) const {
    // Rounding the whole position keeps errors from piling up. At 5142.857 frames per step, step 7
    // lands on 36000, while seven rounded steps would reach 36001.
    return static_cast<std::size_t>(std::llround(static_cast<double>(step) * step_frames_));
}

std::vector<NoteEvent> NoteSequencer::schedule(
    const TrackSettings& track, const std::map<std::string, Pattern>& patterns) const {
    std::vector<NoteEvent> events;
    long long step = 0;
    for (const SequenceEntry& entry : track.sequence) {
        if (!entry.pattern.empty()) {
            const Pattern& pattern = find_pattern(patterns, entry.pattern);
            for (int pass = 0; pass < entry.repeat; ++pass) {
                place(pattern, entry, step + static_cast<long long>(pass) * pattern.steps, events);
            }
        }
        step += entry_steps(entry, patterns);
    }
    return events;
}

long long NoteSequencer::sequence_steps(const TrackSettings& track,
                                        const std::map<std::string, Pattern>& patterns) {
    long long steps = 0;
    for (const SequenceEntry& entry : track.sequence) {
        steps += entry_steps(entry, patterns);
    }
    return steps;
}

void NoteSequencer::place(const Pattern& pattern, const SequenceEntry& entry, long long first_step,
                          std::vector<NoteEvent>& events) const {
    for (const PatternNote& note : pattern.notes) {
        const long long start = first_step + note.step;
        const std::size_t start_frame = frame_of_step(start);
        // The length is the difference of two rounded positions, so a note ends on the very frame
        // where one at its end step begins.
        events.push_back({start_frame, frame_of_step(start + note.length) - start_frame,
                          static_cast<double>(note.midi + entry.transpose),
                          note.velocity * entry.velocity});
    }
}

}  // namespace synth
