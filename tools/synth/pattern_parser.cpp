/*
 * Turns the two text notations into a Pattern by walking the text once and using the pattern's
 * step count as the write position. Sounding notes are placed at the current count, which then
 * grows by the token's or symbol's length; rests only move it. Malformed input throws a
 * RecipeError that quotes the offending text.
 */
#include "synth/pattern_parser.hpp"

#include <spdlog/fmt/fmt.h>

#include <charconv>
#include <string>

#include "synth/note_name.hpp"
#include "synth/recipe_error.hpp"

namespace synth {
namespace {

// Parts between separators; empty parts are kept only when asked, so "C4+" shows its gap.
std::vector<std::string_view> split(std::string_view text, char separator, bool keep_empty) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The test includes the end of the text so that a closing separator yields one last empty
    // part: "C4+" gives "C4" at 0 and "" at 3.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start || keep_empty) {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

[[noreturn]] void bad_token(std::string_view token, std::string_view why) {
    throw RecipeError(fmt::format("note '{}': {}", token, why));
}

template <typename Number>
Number parse_number(std::string_view text, std::string_view token) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "2x" fails, as does a value too large for the type.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        bad_token(token, fmt::format("'{}' is not a number", text));
    }
    return value;
}

// Splits NOTE[:STEPS][@VELOCITY] into its three parts.
struct Token {
    std::string_view pitches;
    int steps = 1;
    double velocity = 1.0;
};

Token read_token(std::string_view text) {
    Token token;
    std::string_view rest = text;
    if (const std::size_t at = rest.find('@'); at != std::string_view::npos) {
        token.velocity = parse_number<double>(rest.substr(at + 1), text);
        rest = rest.substr(0, at);
    }
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        token.steps = parse_number<int>(rest.substr(colon + 1), text);
        rest = rest.substr(0, colon);
    }
    if (token.steps < 1) {
        bad_token(text, "a note lasts at least one step");
    }
    if (token.velocity <= 0.0 || token.velocity > 1.0) {
        bad_token(text, "velocity lies in (0, 1]");
    }
    token.pitches = rest;
    return token;
}

void add_token(Pattern& pattern, std::string_view text) {
    const Token token = read_token(text);
    if (token.pitches != "r") {
        for (const std::string_view name : split(token.pitches, '+', true)) {
            const std::optional<int> midi = NoteName::midi_number(name);
            if (!midi) {
                bad_token(text, fmt::format("'{}' is not a note name", name));
            }
            // Chord notes share one start, because the step count moves only after the loop.
            pattern.notes.push_back({pattern.steps, token.steps, *midi, token.velocity});
        }
    }
    pattern.steps += token.steps;
}

// An empty result means the symbol is no hit; parse_grid then tells silence from a mistake.
std::optional<double> grid_velocity(char symbol) {
    switch (symbol) {
        case 'X':
            return 1.0;
        case 'x':
            return 0.75;
        case 'o':
            return 0.4;
        default:
            return std::nullopt;
    }
}

}  // namespace

Pattern PatternParser::parse_notes(std::string_view text) {
    Pattern pattern;
    for (const std::string_view token : split(text, ' ', false)) {
        if (token != "|") {
            add_token(pattern, token);
        }
    }
    return pattern;
}

Pattern PatternParser::parse_grid(std::string_view grid, int midi) {
    Pattern pattern;
    for (const char symbol : grid) {
        if (symbol == ' ' || symbol == '|') {
            continue;
        }
        if (const std::optional<double> velocity = grid_velocity(symbol)) {
            pattern.notes.push_back({pattern.steps, 1, midi, *velocity});
        } else if (symbol != '.' && symbol != '-') {
            throw RecipeError(fmt::format("grid symbol '{}' is not one of X x o . -", symbol));
        }
        // Reached for hits and silences alike, so "x.x" puts notes at steps 0 and 2 and lasts 3.
        ++pattern.steps;
    }
    return pattern;
}

}  // namespace synth
