#pragma once

#include <string_view>

#include "synth/recipe.hpp"

namespace synth {

// Reads the two ways a recipe writes a pattern.
//
// Notes: tokens separated by spaces, each NOTE[:STEPS][@VELOCITY]. NOTE is a name (F#4),
// a chord of names joined by '+' (C4+E4+G4), or 'r' for a rest. STEPS defaults to 1,
// VELOCITY to 1. Bar lines '|' may be written between tokens and are ignored.
//
// Grid: one character per step for a single pitch, 'X' accent, 'x' normal, 'o' ghost
// note, '.' or '-' silence; spaces and '|' are ignored.
class PatternParser {
public:
    static Pattern parse_notes(std::string_view text);
    static Pattern parse_grid(std::string_view grid, int midi);
};

}  // namespace synth
