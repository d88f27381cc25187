/*
 * Follows written music from note names to sample positions. NoteName turns a name into a MIDI
 * number and a frequency, PatternParser turns text into notes counted in steps, and NoteSequencer
 * lays those patterns along a track and converts steps to frames. Bad text is expected to raise
 * RecipeError, except that a bad note name alone gives an empty optional.
 */
#include "synth/note_sequencer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "synth/note_name.hpp"
#include "synth/pattern_parser.hpp"
#include "synth/recipe_error.hpp"

namespace {

using synth::NoteEvent;
using synth::NoteName;
using synth::NoteSequencer;
using synth::Pattern;
using synth::PatternParser;
using synth::RecipeError;
using synth::SequenceEntry;
using synth::TrackSettings;

struct NameCase {
    const char* name;
    int midi;
};

class ValidNoteName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ValidNoteName, GivesItsMidiNumber) {
    EXPECT_EQ(NoteName::midi_number(GetParam().name), GetParam().midi) << GetParam().name;
}

// The octave belongs to the letter and the accidentals are applied afterwards: B#3 is 59 + 1 = 60,
// the same key as C4, and Ebb4 is 64 - 2 = 62. C-1 and G9 are the two ends of the MIDI range.
INSTANTIATE_TEST_SUITE_P(Names, ValidNoteName,
                         ::testing::Values(NameCase{"C4", 60}, NameCase{"A4", 69},
                                           NameCase{"F#3", 54}, NameCase{"Bb2", 46},
                                           NameCase{"C-1", 0}, NameCase{"B#3", 60},
                                           NameCase{"Cb4", 59}, NameCase{"G9", 127},
                                           NameCase{"Ebb4", 62}));

TEST(NoteName, RefusesWhatIsNotANote) {
    // C10 is well formed but would be 132, above the MIDI limit of 127. The whole text must match,
    // so a trailing space is refused too.
    for (const char* bad : {"", "H2", "C", "C#", "4C", "c4", "Cx4", "C10", "C4 ", "C+4"}) {
        EXPECT_FALSE(NoteName::midi_number(bad).has_value()) << "'" << bad << "'";
    }
}

TEST(NoteName, TunesToConcertPitch) {
    EXPECT_DOUBLE_EQ(NoteName::frequency(69), 440.0);
    EXPECT_NEAR(NoteName::frequency(60), 261.6256, 1e-4);
    // Twelve semitones below 69 halves the frequency.
    EXPECT_DOUBLE_EQ(NoteName::frequency(57), 220.0);
}

TEST(PatternParser, ReadsLengthsChordsRestsAndVelocities) {
    const Pattern pattern = PatternParser::parse_notes("C4:2 r:2 | E4+G4:4@0.5 D4");
    // 2 + 2 + 4 + 1 steps: the rest takes time without making a note, the bar line takes none, and
    // a note without a length lasts one step.
    EXPECT_EQ(pattern.steps, 9);
    ASSERT_EQ(pattern.notes.size(), 4U);
    const auto expect = [&](std::size_t i, int step, int length, int midi, double velocity) {
        EXPECT_EQ(pattern.notes[i].step, step) << i;
        EXPECT_EQ(pattern.notes[i].length, length) << i;
        EXPECT_EQ(pattern.notes[i].midi, midi) << i;
        EXPECT_DOUBLE_EQ(pattern.notes[i].velocity, velocity) << i;
    };
    expect(0, 0, 2, 60, 1.0);
    // Both notes of the chord share its start, length and velocity.
    expect(1, 4, 4, 64, 0.5);
    expect(2, 4, 4, 67, 0.5);
    expect(3, 8, 1, 62, 1.0);
}

TEST(PatternParser, RefusesBadNoteTokens) {
    // Lengths start at 1, and a velocity of 0 or above 1 is refused. A chord may not have an empty
    // member, nor a token two lengths.
    for (const char* bad : {"C4:0", "C4:x", "C4:", "Q4", "C4@1.5", "C4@0", "C4+:2", "C4:2:3"}) {
        EXPECT_THROW(PatternParser::parse_notes(bad), RecipeError) << bad;
    }
}

TEST(PatternParser, ReadsAGridOneStepPerSymbol) {
    // Spaces and bar lines take no step, while a dot or a dash takes one without starting a note.
    // That puts the hits on steps 0, 2, 4 and 6.
    const Pattern pattern = PatternParser::parse_grid("X.x. o-|x", 45);
    EXPECT_EQ(pattern.steps, 7);
    ASSERT_EQ(pattern.notes.size(), 4U);
    EXPECT_EQ(pattern.notes[0].step, 0);
    EXPECT_DOUBLE_EQ(pattern.notes[0].velocity, 1.0);
    EXPECT_EQ(pattern.notes[1].step, 2);
    EXPECT_EQ(pattern.notes[2].step, 4);
    EXPECT_LT(pattern.notes[2].velocity, pattern.notes[1].velocity);
    EXPECT_EQ(pattern.notes[3].step, 6);
    EXPECT_EQ(pattern.notes[3].midi, 45);
    EXPECT_THROW(PatternParser::parse_grid("x.z.", 45), RecipeError);
}

// 120 beats a minute, four steps a beat: a step is 5512.5 samples, so rounding matters.
class Sequencer : public ::testing::Test {
protected:
    NoteSequencer sequencer{120.0, 4, 44100};
    std::map<std::string, Pattern> patterns{{"motif", PatternParser::parse_notes("C4 D4:3")}};
};

TEST_F(Sequencer, LaysPatternsRestsAndRepeatsEndToEnd) {
    TrackSettings track;
    // The motif lasts 4 steps, the entry without a pattern rests for 16, and the last entry plays
    // the motif twice, an octave up at half velocity: 4 + 16 + 8 = 28 steps.
    track.sequence = {SequenceEntry{"motif"}, SequenceEntry{"", 0, 1, 1.0, 16},
                      SequenceEntry{"motif", 12, 2, 0.5}};
    const std::vector<NoteEvent> notes = sequencer.schedule(track, patterns);
    ASSERT_EQ(notes.size(), 6U);
    EXPECT_EQ(notes[0].start_frame, 0U);
    EXPECT_EQ(notes[0].length_frames, 5513U);
    EXPECT_EQ(notes[1].start_frame, 5513U);
    // A length is the distance between two rounded positions, here steps 1 and 4, so a note ends
    // exactly where the next step begins.
    EXPECT_EQ(notes[1].length_frames, 22050U - 5513U);
    EXPECT_EQ(notes[2].start_frame, 110250U);  // step 20: after the motif and a bar of rest
    EXPECT_DOUBLE_EQ(notes[2].midi, 72.0);
    EXPECT_DOUBLE_EQ(notes[2].velocity, 0.5);
    EXPECT_EQ(notes[4].start_frame, 132300U);  // step 24: the second pass
    EXPECT_EQ(NoteSequencer::sequence_steps(track, patterns), 28);
}

TEST_F(Sequencer, StaysOnTheBeatOverLongPieces) {
    // Rounding each step to 5513 and adding them up would give 5518513, 500 frames late. The
    // position has to be worked out from the step number in one go.
    EXPECT_EQ(sequencer.frame_of_step(1001), 5518013U);  // 1001 × 5512.5, rounded up
    EXPECT_EQ(sequencer.frame_of_step(16 * 400), 35280000U);
}

TEST_F(Sequencer, RefusesAnUnknownPattern) {
    TrackSettings track;
    track.sequence = {SequenceEntry{"missing"}};
    EXPECT_THROW(sequencer.schedule(track, patterns), RecipeError);
}

}  // namespace
