/*
 * Converts note names to MIDI numbers and MIDI numbers to hertz. A name is read as letter,
 * accidentals and octave, and one that does not fit gives an empty result.
 */
#include "synth/note_name.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace synth {
namespace {

std::optional<int> letter_offset(char letter) {
    // Semitones above C, because octave numbers change at C and not at A.
    constexpr std::array<int, 7> offsets{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    return offsets[static_cast<std::size_t>(letter - 'A')];
}

}  // namespace

std::optional<int> NoteName::midi_number(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    const std::optional<int> offset = letter_offset(name.front());
    if (!offset) {
        return std::nullopt;
    }
    std::size_t position = 1;
    int accidental = 0;
    // Accidentals add up: ## raises by two, and #b cancels out.
    while (position < name.size() && (name[position] == '#' || name[position] == 'b')) {
        accidental += name[position] == '#' ? 1 : -1;
        ++position;
    }
    const std::string_view octave_text = name.substr(position);
    int octave = 0;
    const auto [end, error] =
        std::from_chars(octave_text.data(), octave_text.data() + octave_text.size(), octave);
    // The number has to use up the rest of the name, so C4x is refused.
    if (octave_text.empty() || error != std::errc{} ||
        end != octave_text.data() + octave_text.size() || octave < -1 || octave > 9) {
        return std::nullopt;
    }
    // Octave -1 starts at 0, hence the + 1: Bb3 gives 48 + 11 - 1 = 58.
    return (octave + 1) * 12 + *offset + accidental;
}

double NoteName::frequency(double midi_number) {
    return 440.0 * std::exp2((midi_number - 69.0) / 12.0);
}

}  // namespace synth
