/*
 * Turns Values into one-line text and back. Writing recurses through lists and maps and appends to
 * a single string. Reading builds a short-lived ValueText that holds the input, a position and an
 * error; read_value looks at the first character and hands over to the reader for that form, and
 * lists and maps call back into it with a growing depth. A reader that fails leaves the position
 * at the trouble, records one message and returns false, which every caller passes straight up to
 * the static entry point.
 */
#include "engine/data/value_text.hpp"

#include <spdlog/fmt/fmt.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

// Bad tokens are quoted in messages; a hostile megabyte of digits need not be.
constexpr size_t MAX_QUOTED_TOKEN = 24;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_word_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool is_number_char(char c) {
    return is_digit(c) || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
}

// Gives -1 for anything that is no hex digit, including the '\0' that peek returns at the end of
// input.
int hex_digit(char c) {
    if (is_digit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A token of 24 bytes is quoted whole, one of 25 is cut and gets dots. The callers pass runs of
// ASCII number and word characters, so the cut cannot split a UTF-8 character.
std::string quoted_token(std::string_view token) {
    if (token.size() <= MAX_QUOTED_TOKEN)
        return fmt::format("'{}'", token);
    return fmt::format("'{}...'", token.substr(0, MAX_QUOTED_TOKEN));
}

std::string describe_byte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Space, control bytes and bytes from 0x7f up would be invisible or broken inside quotes, so
    // they are shown in hex: a space becomes "byte 0x20".
    if (byte > 0x20 && byte < 0x7f)
        return fmt::format("'{}'", c);
    return fmt::format("byte 0x{:02x}", byte);
}

// Writes inf, -inf and nan as words; false for finite numbers.
template <class Real>
bool write_special(Real real, std::string& out) {
    // Handled apart from to_chars so the words are exactly those read_special_real knows. The sign
    // of a NaN is dropped.
    if (std::isnan(real)) {
        out += "nan";
    } else if (std::isinf(real)) {
        out += real < 0 ? "-inf" : "inf";
    } else {
        return false;
    }
    return true;
}

// Shortest form that reads back to the same bits; returns what was appended.
template <class Number>
std::string_view append_shortest(Number number, std::string& out) {
    // Large enough for the longest shortest-form double (24 characters) and int64_t (20), so the
    // result needs no error check.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    const size_t start = out.size();
    out.append(buffer, result.ptr);
    // The view points into out and is valid only until out changes again; write_real finishes its
    // search before appending.
    return std::string_view(out).substr(start);
}

void write_real(double real, std::string& out) {
    if (write_special(real, out))
        return;
    // "3" would read back as an integer.
    if (append_shortest(real, out).find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

// Needs no ".0", unlike write_real: read_coordinate parses a float whatever the spelling, so -2
// stays "-2".
void write_coordinate(float coordinate, std::string& out) {
    if (!write_special(coordinate, out))
        append_shortest(coordinate, out);
}

void write_escaped(char c, std::string& out) {
    switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Two digits always, since read_escape takes exactly two: byte 0x01 followed by the
            // letter 'a' becomes \x01a and still reads back as two characters.
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
            break;
    }
}

bool needs_escape(char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // byte without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return c == '"' || c == '\\' || byte < 0x20 || byte == 0x7f;
}

void write_list(const Value::List& list, std::string& out) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ", ";
        ValueText::write(list[i], out);
    }
    out += ']';
}

void write_map(const Value::Map& map, std::string& out) {
    out += '{';
    bool first = true;
    // The map iterates in key order, so equal maps are written identically.
    for (const auto& [key, value] : map) {
        if (!first)
            out += ", ";
        first = false;
        ValueText::write_text(key, out);
        out += ": ";
        ValueText::write(value, out);
    }
    out += '}';
}

}  // namespace

void ValueText::write(const Value& value, std::string& out) {
    // The as_ accessors below never reach their fallbacks, since each case has already settled the
    // kind.
    switch (value.kind()) {
        case Value::Kind::nil:
            out += "nil";
            break;
        case Value::Kind::flag:
            out += value.as_flag() ? "true" : "false";
            break;
        case Value::Kind::integer:
            append_shortest(value.as_int(), out);
            break;
        case Value::Kind::real:
            write_real(value.as_real(), out);
            break;
        case Value::Kind::text:
            write_text(value.as_text(), out);
            break;
        case Value::Kind::point: {
            const Vec2 point = value.as_point();
            out += '(';
            write_coordinate(point.x, out);
            out += ", ";
            write_coordinate(point.y, out);
            out += ')';
            break;
        }
        case Value::Kind::list:
            write_list(value.as_list(), out);
            break;
        case Value::Kind::map:
            write_map(value.as_map(), out);
            break;
    }
}

void ValueText::write_text(std::string_view text, std::string& out) {
    out += '"';
    // Start of the run of bytes not yet copied. Runs are appended whole and only the bytes between
    // them go through write_escaped.
    size_t plain_start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!needs_escape(text[i]))
            continue;
        out.append(text, plain_start, i - plain_start);
        write_escaped(text[i], out);
        plain_start = i + 1;
    }
    out.append(text, plain_start);
    out += '"';
}

bool ValueText::read(std::string_view text, size_t& pos, Value& out, std::string& error) {
    ValueText reader(text, pos);
    const bool ok = reader.read_value(out, 0);
    // The position is handed back on failure too, so the caller can point at the offending byte.
    pos = reader.pos_;
    if (!ok)
        error = std::move(reader.error_);
    return ok;
}

bool ValueText::read_text(std::string_view text, size_t& pos, std::string& out,
                          std::string& error) {
    ValueText reader(text, pos);
    // Goes straight to the opening quote: unlike read, leading spaces are not skipped here.
    const bool ok = reader.read_quoted(out);
    pos = reader.pos_;
    if (!ok)
        error = std::move(reader.error_);
    return ok;
}

bool ValueText::read_value(Value& out, int depth) {
    skip_spaces();
    if (at_end())
        return fail("missing value");
    const char c = peek();
    double special = 0.0;
    // Tried before the number and word readers, because "-inf" would be a bad number to the one
    // and "nan" an unknown word to the other. When it does not match, nothing is consumed, so
    // "nil" and "-7" go on to their own branches.
    if ((c == 'i' || c == 'n' || c == '-') && read_special_real(special)) {
        out = Value(special);
        return true;
    }
    if (c == '"') {
        std::string text;
        if (!read_quoted(text))
            return false;
        out = Value(std::move(text));
        return true;
    }
    // The outermost value has depth 0, so its brackets open level 1. With MAX_DEPTH at 64, the
    // 64th nested bracket is accepted and the 65th refused.
    if (c == '[')
        return read_list(out, depth + 1);
    if (c == '{')
        return read_map(out, depth + 1);
    if (c == '(')
        return read_point(out);
    // Must come before the word test, since is_word_char accepts digits as well.
    if (is_digit(c) || c == '-' || c == '.')
        return read_number(out);
    if (is_word_char(c))
        return read_word(out);
    return fail(fmt::format("unexpected {}", describe_byte(c)));
}

// Copies plain runs whole and stops at a quote, a backslash or a raw line break. Each search
// resumes where the last one ended, so the work stays linear. An unterminated text is reported at
// its opening quote, a bad escape at its backslash.
bool ValueText::read_quoted(std::string& out) {
    if (!expect('"', "text"))
        return false;
    const size_t start = pos_ - 1;
    // read_map passes the same string for every key, so the previous key has to go first.
    out.clear();
    while (!at_end()) {
        const size_t plain_end = text_.find_first_of("\"\\\n", pos_);
        if (plain_end == std::string_view::npos)
            break;
        out.append(text_, pos_, plain_end - pos_);
        pos_ = plain_end;
        if (text_[pos_] == '\n')
            break;
        // Steps past the quote or the backslash alike. If it was a backslash, pos_ now stands on
        // the character after it, which is where read_escape expects to start.
        if (text_[pos_++] == '"')
            return true;
        if (at_end())
            break;
        if (!read_escape(out))
            return false;
    }
    pos_ = start;
    return fail("unterminated text");
}

// Expects pos_ just past the backslash with at least one character left; read_quoted checks both.
bool ValueText::read_escape(std::string& out) {
    const size_t backslash = pos_ - 1;
    const char c = text_[pos_++];
    switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'x': {
            const int high = hex_digit(peek());
            // Bounds are checked by hand because peek covers only the first digit. For \x41 the
            // digits are 4 and 1, giving 4 * 16 + 1 = 65, the letter 'A'.
            const int low = pos_ + 1 < text_.size() ? hex_digit(text_[pos_ + 1]) : -1;
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                pos_ += 2;
                return true;
            }
            pos_ = backslash;
            return fail("bad \\x escape: two hex digits expected");
        }
        default:
            pos_ = backslash;
            return fail(fmt::format("unknown escape {} after '\\'", describe_byte(c)));
    }
}

// Called with pos_ on the opening bracket, which read_value has already seen. out is assigned only
// once the whole list has been read.
bool ValueText::read_list(Value& out, int depth) {
    if (depth > MAX_DEPTH)
        return fail(fmt::format("nested deeper than {} levels", MAX_DEPTH));
    ++pos_;
    Value::List list;
    skip_spaces();
    if (peek() == ']') {
        ++pos_;
        out = Value(std::move(list));
        return true;
    }
    while (true) {
        // The element is added as nil and filled in place. After a comma a value must follow, so
        // "[1, ]" fails here on the ']'.
        if (!read_value(list.emplace_back(), depth))
            return false;
        skip_spaces();
        if (peek() == ']')
            break;
        if (!expect(',', "',' or ']' in list"))
            return false;
    }
    ++pos_;
    out = Value(std::move(list));
    return true;
}

bool ValueText::read_map(Value& out, int depth) {
    if (depth > MAX_DEPTH)
        return fail(fmt::format("nested deeper than {} levels", MAX_DEPTH));
    ++pos_;
    Value::Map map;
    skip_spaces();
    if (peek() == '}') {
        ++pos_;
        out = Value(std::move(map));
        return true;
    }
    std::string key;
    while (true) {
        skip_spaces();
        if (peek() != '"')
            return fail("expected a quoted key in map");
        if (!read_quoted(key))
            return false;
        skip_spaces();
        if (!expect(':', "':' after map key"))
            return false;
        // A repeated key finds its existing entry, and the later value replaces the earlier one. A
        // comma before '}' has already been refused, as no quoted key follows it.
        if (!read_value(map[key], depth))
            return false;
        skip_spaces();
        if (peek() == '}')
            break;
        if (!expect(',', "',' or '}' in map"))
            return false;
    }
    ++pos_;
    out = Value(std::move(map));
    return true;
}

bool ValueText::read_point(Value& out) {
    ++pos_;
    Vec2 point;
    skip_spaces();
    if (!read_coordinate(point.x))
        return false;
    skip_spaces();
    if (!expect(',', "',' between point coordinates"))
        return false;
    skip_spaces();
    if (!read_coordinate(point.y))
        return false;
    skip_spaces();
    if (!expect(')', "')' after point"))
        return false;
    out = Value(point);
    return true;
}

// Parses directly to float rather than through double, so the shortest float form written by
// write_coordinate gives back the same bits.
bool ValueText::read_coordinate(float& out) {
    double special = 0.0;
    if (read_special_real(special)) {
        out = static_cast<float>(special);
        return true;
    }
    const size_t start = pos_;
    while (!at_end() && is_number_char(text_[pos_]))
        ++pos_;
    const std::string_view token = text_.substr(start, pos_ - start);
    const auto result = std::from_chars(token.data(), token.data() + token.size(), out);
    // Format is judged before range. "5x" and "5-3" are bad coordinates, while "1e99" is consumed
    // to its end and falls through to the range error below.
    if (token.empty() || result.ptr != token.data() + token.size() ||
        (!at_end() && is_word_char(peek()))) {
        pos_ = start;
        return fail(token.empty() ? "expected a point coordinate"
                                  : fmt::format("bad point coordinate {}", quoted_token(token)));
    }
    if (result.ec != std::errc()) {
        pos_ = start;
        return fail(fmt::format("point coordinate out of range {}", quoted_token(token)));
    }
    return true;
}

bool ValueText::read_number(Value& out) {
    const size_t start = pos_;
    if (peek() == '-')
        ++pos_;
    // Signs belong only right after the exponent mark, so "1-2" is refused as one token.
    while (!at_end()) {
        const char c = text_[pos_];
        const char before = pos_ > start ? text_[pos_ - 1] : '\0';
        const bool sign_ok = (c == '-' || c == '+') && (before == 'e' || before == 'E');
        if (!is_digit(c) && c != '.' && c != 'e' && c != 'E' && !sign_ok)
            break;
        ++pos_;
    }
    // Whatever clings to the number makes it bad as a whole ("12x", "1-2").
    while (!at_end() && (is_word_char(text_[pos_]) || is_number_char(text_[pos_])))
        ++pos_;
    const std::string_view token = text_.substr(start, pos_ - start);
    const char* end = token.data() + token.size();
    // The spelling alone decides the kind: "3" is an integer, "3.0" and "3e0" are reals.
    const bool real = token.find_first_of(".eE") != std::string_view::npos;
    std::from_chars_result result{};
    if (real) {
        double number = 0.0;
        result = std::from_chars(token.data(), end, number);
        out = Value(number);
    } else {
        int64_t number = 0;
        result = std::from_chars(token.data(), end, number);
        out = Value(number);
    }
    // from_chars consumes the whole token even when the number does not fit, so
    // 9223372036854775808 is reported as out of range and not as malformed.
    if (result.ptr == end && result.ec == std::errc::result_out_of_range) {
        pos_ = start;
        return fail(
            fmt::format("{} out of range {}", real ? "real" : "integer", quoted_token(token)));
    }
    if (result.ptr != end || result.ec != std::errc()) {
        pos_ = start;
        return fail(fmt::format("bad number {}", quoted_token(token)));
    }
    return true;
}

bool ValueText::read_word(Value& out) {
    const size_t start = pos_;
    // Takes the whole run before comparing, so "nilx" is one unknown word rather than nil with
    // something after it. Case matters: "True" is refused.
    while (!at_end() && is_word_char(text_[pos_]))
        ++pos_;
    const std::string_view word = text_.substr(start, pos_ - start);
    if (word == "nil") {
        out = Value();
    } else if (word == "true" || word == "false") {
        out = Value(word == "true");
    } else {
        pos_ = start;
        return fail(fmt::format("unknown word {} (texts need quotes)", quoted_token(word)));
    }
    return true;
}

bool ValueText::read_special_real(double& out) {
    static constexpr std::pair<std::string_view, double> SPECIALS[] = {
        {"inf", std::numeric_limits<double>::infinity()},
        {"-inf", -std::numeric_limits<double>::infinity()},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
    };
    const std::string_view rest = text_.substr(pos_);
    for (const auto& [word, real] : SPECIALS) {
        if (!rest.starts_with(word))
            continue;
        // The word must end here: "inf" followed by a comma matches, "info" does not and is left
        // for the caller to report.
        if (rest.size() == word.size() || !is_word_char(rest[word.size()])) {
            pos_ += word.size();
            out = real;
            return true;
        }
    }
    return false;
}

// Consumes c or fails without moving. A zero byte in the input also peeks as '\0', so at_end tells
// it apart from the end of the text.
bool ValueText::expect(char c, std::string_view what) {
    if (peek() == c) {
        ++pos_;
        return true;
    }
    if (at_end())
        return fail(fmt::format("expected {}, found end of line", what));
    return fail(fmt::format("expected {}, found {}", what, describe_byte(peek())));
}

void ValueText::skip_spaces() {
    // Line breaks are not skipped, which keeps a value to a single line.
    while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
        ++pos_;
}

// Returns false so a reader can fail in one return statement. It leaves pos_ alone; callers that
// want another position set it beforehand.
bool ValueText::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

}  // namespace engine
