#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/data/value.hpp"

namespace engine {

// How a Value is spelled in a file, always on one line:
//   nil   true   false   42   -7   3.0   0.1   1e+300   -0.0   inf   -inf   nan
//   "text with \"quotes\", \\, \n, \r, \t and \x01"   (5.5, -2)   [1, "a", [nil]]
//   {"key": (1, 2), "other": {"deep": []}}
// Reals always carry '.', 'e', inf or nan, so they never read back as integers; both print
// in shortest round-trip form. Point coordinates are floats. Texts hold any bytes: control
// bytes are escaped, everything else (UTF-8 included) is written as it is.
class ValueText {
public:
    // Lists and maps nest at most this deep when read; deeper input is refused rather than
    // recursed into, so values nested deeper than this write but do not read back.
    static constexpr int MAX_DEPTH = 64;

    // Appends the spelling of value to out.
    static void write(const Value& value, std::string& out);
    // Appends text quoted and escaped.
    static void write_text(std::string_view text, std::string& out);

    // Reads one value starting at pos (leading spaces and tabs skipped) and leaves pos just
    // after it. On failure returns false with error set and pos at the offending byte; out
    // is then unspecified. Never throws on bad input, runs in time linear in what it reads.
    static bool read(std::string_view text, size_t& pos, Value& out, std::string& error);
    // Reads one quoted text, as write_text spells it.
    static bool read_text(std::string_view text, size_t& pos, std::string& out, std::string& error);

private:
    ValueText(std::string_view text, size_t pos) : text_(text), pos_(pos) {}

    bool read_value(Value& out, int depth);
    bool read_quoted(std::string& out);
    bool read_escape(std::string& out);
    bool read_list(Value& out, int depth);
    bool read_map(Value& out, int depth);
    bool read_point(Value& out);
    bool read_coordinate(float& out);
    bool read_number(Value& out);
    bool read_word(Value& out);
    bool read_special_real(double& out);
    bool expect(char c, std::string_view what);
    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[pos_]; }
    void skip_spaces();
    bool fail(std::string message);

    std::string_view text_;
    size_t pos_;
    std::string error_;
};

}  // namespace engine
