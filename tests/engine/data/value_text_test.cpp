/*
 * Checks the text form of Values in both directions. The spell and read helpers wrap
 * ValueText::write and ValueText::read, and the tests compare exact spellings, round trips, looser
 * input, and failures with their positions. The reader works from a position that it moves: after
 * success it stands just past the value, after failure at the place to blame. Nesting depth and
 * the length of error messages are bounded, so huge input gives a short error.
 */
#include "engine/data/value_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

std::string spell(const Value& value) {
    std::string out;
    ValueText::write(value, out);
    return out;
}

struct ReadResult {
    bool ok = false;
    Value value;
    // Passed in as the start of reading and changed by the reader, so it must be 0 before the
    // call.
    size_t pos = 0;
    std::string error;
};

ReadResult read(std::string_view text) {
    ReadResult result;
    result.ok = ValueText::read(text, result.pos, result.value, result.error);
    return result;
}

TEST(ValueText, SpellsEachKind) {
    const double inf = std::numeric_limits<double>::infinity();
    // A whole real keeps ".0" or an exponent, since "3" would read back as an integer. Point
    // coordinates need no such mark: -2.0f is "-2". They use the shortest digits for a float, so
    // 0.1f is "0.1" and not the longer digits of its double. Map keys come out sorted, whatever
    // order they were given in, and bytes of UTF-8 text pass through unescaped.
    const struct {
        Value value;
        std::string_view spelling;
    } cases[] = {
        {Value(), "nil"},
        {Value(true), "true"},
        {Value(-42), "-42"},
        {Value(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Value(3.0), "3.0"},
        {Value(-0.0), "-0.0"},
        {Value(0.1), "0.1"},
        {Value(1e300), "1e+300"},
        {Value(1e-7), "1e-07"},
        {Value(123456789012345678.0), "123456789012345680.0"},
        {Value(inf), "inf"},
        {Value(-inf), "-inf"},
        {Value(std::nan("")), "nan"},
        {Value("say \"hi\"\\\n\r\t\x01\x7f 蔬菜"), R"("say \"hi\"\\\n\r\t\x01\x7f 蔬菜")"},
        {Value(std::string("a\0b", 3)), R"("a\x00b")"},
        {Value(Vec2{1.5f, -2.0f}), "(1.5, -2)"},
        {Value(Vec2{0.1f, 1e20f}), "(0.1, 1e+20)"},
        {Value(Value::List{}), "[]"},
        {Value(Value::List{1, "a", Value::List{Value()}}), R"([1, "a", [nil]])"},
        {Value(Value::Map{{"b", 1}, {"a", Value::Map{}}}), R"({"a": {}, "b": 1})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spell(c.value), c.spelling);
}

TEST(ValueText, ReadsWhatItWritesBitForBit) {
    // Values that lose something if digits are dropped: the smallest and largest numbers,
    // 0.30000000000000004, which needs 17 digits, a negative zero, and bytes that are not valid
    // UTF-8.
    const Value cases[] = {
        Value(std::numeric_limits<int64_t>::max()),
        Value(std::numeric_limits<double>::denorm_min()),
        Value(std::numeric_limits<double>::max()),
        Value(-std::numeric_limits<double>::min()),
        Value(0.30000000000000004),
        Value(Vec2{std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()}),
        Value(Vec2{-0.0f, std::numeric_limits<float>::infinity()}),
        Value(Vec2{0.1f, 1.0f / 3.0f}),
        Value(std::string("\xff\xfe raw bytes \x80")),
    };
    for (const Value& value : cases) {
        const std::string text = spell(value);
        const ReadResult result = read(text);
        EXPECT_TRUE(result.ok) << text << ": " << result.error;
        EXPECT_EQ(result.value, value) << text;
        // All of the text must be used up; a reader that stopped early could still give an equal
        // value.
        EXPECT_EQ(result.pos, text.size()) << text;
    }
}

TEST(ValueText, AcceptsLooserHandWrittenForms) {
    // An exponent makes a real even when the number is whole: "1E3" must equal 1000.0, and the
    // integer 1000 would not match. Coordinates may be written as integers, and a raw tab is
    // accepted though the writer escapes it.
    const struct {
        std::string_view text;
        Value expected;
    } cases[] = {
        {"  [ 1 ,2,\t3 ]", Value(Value::List{1, 2, 3})},
        {"{ \"a\" : 1 , \"a\": 2 }", Value(Value::Map{{"a", 2}})},  // the later key wins
        {"( 1 , 2.5 )", Value(Vec2{1, 2.5f})},
        {"(inf, -inf)", Value(Vec2{INFINITY, -INFINITY})},
        {"007", Value(7)},
        {"1E3", Value(1000.0)},
        {"\"\\x4A\"", Value("J")},
        {"\"raw\ttab\"", Value("raw\ttab")},
    };
    for (const auto& c : cases) {
        const ReadResult result = read(c.text);
        EXPECT_TRUE(result.ok) << c.text << ": " << result.error;
        EXPECT_EQ(result.value, c.expected) << c.text;
    }
}

TEST(ValueText, StopsRightAfterTheValue) {
    const ReadResult result = read("[1, 2] # rest");
    EXPECT_TRUE(result.ok);
    // The position is on the space after the bracket; what follows is left to the caller.
    EXPECT_EQ(result.pos, 6u);
}

TEST(ValueText, RefusesBrokenInputNamingThePlace) {
    // The position is where the faulty part starts, not where reading gave up: text without an end
    // points at its opening quote, a bad escape at its backslash. A missing separator points at
    // what was found instead, after any spaces, so "[1 2]" gives 3. 1e39 fits a double but not the
    // float of a coordinate.
    const struct {
        std::string_view text;
        size_t pos;
        std::string_view error;
    } cases[] = {
        {"", 0, "missing value"},
        {"\"abc", 0, "unterminated text"},
        {"\"abc\\", 0, "unterminated text"},
        {"\"line\nbreak\"", 0, "unterminated text"},
        {"\"\\q\"", 1, "unknown escape 'q'"},
        {"\"\\x4\"", 1, "bad \\x escape"},
        {"12x", 0, "bad number '12x'"},
        {"1.2.3", 0, "bad number"},
        {"1-2", 0, "bad number"},
        {"-", 0, "bad number"},
        {"+5", 0, "unexpected '+'"},
        {"99999999999999999999", 0, "integer out of range"},
        {"1e999", 0, "real out of range"},
        {"-nan", 0, "bad number"},
        {"yes", 0, "unknown word 'yes'"},
        {"nilly", 0, "unknown word 'nilly'"},
        {"[1, 2", 5, "expected ',' or ']' in list, found end of line"},
        {"[1 2]", 3, "expected ',' or ']'"},
        {"[1,]", 3, "unexpected ']'"},
        {"{a: 1}", 1, "expected a quoted key"},
        {"{\"a\" 1}", 5, "expected ':'"},
        {"{\"a\": 1", 7, "expected ',' or '}'"},
        {"(1, 2", 5, "expected ')'"},
        {"(1 2)", 3, "expected ','"},
        {"(1, x)", 4, "expected a point coordinate"},
        {"(1e39, 0)", 1, "point coordinate out of range"},
        {"\x01", 0, "unexpected byte 0x01"},
    };
    for (const auto& c : cases) {
        const ReadResult result = read(c.text);
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_EQ(result.pos, c.pos) << c.text;
        // A substring search, so the table needs only the telling part of each message.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.text << ": " << result.error;
    }
}

TEST(ValueText, NestsToTheLimitAndNoFurther) {
    // A depth of 2 gives "[[]]".
    const auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<size_t>(depth), open) +
               std::string(static_cast<size_t>(depth), close);
    };
    EXPECT_TRUE(read(nested(ValueText::MAX_DEPTH, '[', ']')).ok);
    EXPECT_FALSE(read(nested(ValueText::MAX_DEPTH + 1, '[', ']')).ok);
    std::string maps;
    // One map more than allowed, so the reader must refuse before it reaches the million brackets.
    // This shows that maps count towards the depth as lists do.
    for (int i = 0; i < ValueText::MAX_DEPTH + 1; ++i)
        maps += "{\"k\": ";
    const ReadResult bomb = read(maps + std::string(1000000, '['));
    EXPECT_FALSE(bomb.ok);
    // The 64 is written out, so it must follow any change to MAX_DEPTH.
    EXPECT_NE(bomb.error.find("nested deeper than 64"), std::string::npos) << bomb.error;
}

TEST(ValueText, QuotesOnlyTheStartOfAHugeBadToken) {
    // The bad token is 100001 characters long, but the message must stay under 80.
    const ReadResult result = read(std::string(100000, '7') + "x");
    EXPECT_FALSE(result.ok);
    EXPECT_LT(result.error.size(), 80u) << result.error;
}

}  // namespace
}  // namespace engine
