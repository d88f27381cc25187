#pragma once

#include <optional>
#include <string_view>

namespace synth {

// Note names as musicians write them: a letter, sharps (#) or flats (b), an octave.
// C4 is middle C (MIDI 60), A4 is 440 Hz.
class NoteName {
public:
    static std::optional<int> midi_number(std::string_view name);

    // Equal temperament; fractional numbers lie between the keys.
    static double frequency(double midi_number);
};

}  // namespace synth
