/*
 * Pins down how a Value chooses its kind, converts between kinds, compares and changes in place.
 * Reading as the wrong kind gives a fallback and leaves the value alone, while editing as a list
 * or map replaces whatever was there. Equality is stricter than C++ number comparison, and tests
 * of the text format rely on that to detect any change after a round trip.
 */
#include "engine/data/value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Value, ConstructorsPickTheKindTheCallerMeant) {
    EXPECT_EQ(Value().kind(), Value::Kind::nil);
    EXPECT_EQ(Value(true).kind(), Value::Kind::flag);
    EXPECT_EQ(Value(7).kind(), Value::Kind::integer);
    EXPECT_EQ(Value(7u).kind(), Value::Kind::integer);
    EXPECT_EQ(Value(int64_t{7}).kind(), Value::Kind::integer);
    EXPECT_EQ(Value(7.0f).kind(), Value::Kind::real);
    EXPECT_EQ(Value("pepper").kind(), Value::Kind::text);  // not a flag from a decayed pointer
    EXPECT_EQ(Value(std::string_view("pepper")).kind(), Value::Kind::text);
    EXPECT_EQ(Value(Vec2{1, 2}).kind(), Value::Kind::point);
    EXPECT_EQ(Value(Value::List{1, 2}).kind(), Value::Kind::list);
    EXPECT_EQ(Value(Value::Map{{"a", 1}}).kind(), Value::Kind::map);
}

// Without a fallback argument, as_text gives an empty text; lists and maps of another kind read as
// empty ones.
TEST(Value, AccessorsGiveTheFallbackForAnotherKind) {
    const Value text("x");
    EXPECT_TRUE(text.as_flag(true));
    EXPECT_EQ(text.as_int(-1), -1);
    EXPECT_EQ(text.as_real(2.5), 2.5);
    EXPECT_EQ(Value(5).as_text("none"), "none");
    EXPECT_EQ(Value(5).as_text(), "");
    EXPECT_EQ(text.as_point({3, 4}), (Vec2{3, 4}));
    EXPECT_TRUE(text.as_list().empty());
    EXPECT_TRUE(text.as_map().empty());
    EXPECT_EQ(text.as_text("none"), "x");
}

TEST(Value, RealsReadAsIntegersOnlyWhenWholeAndInRange) {
    struct Case {
        double real;
        int64_t expected;
    };
    // The two bounds differ: -2^63 is the smallest int64 and a double holds it exactly, but 2^63
    // is one more than the largest int64. That maximum itself rounds up to 2^63 as a double, so a
    // check against it must exclude equality.
    const Case cases[] = {
        {3.0, 3},
        {-0.0, 0},
        {3.5, -1},
        {-9223372036854775808.0, std::numeric_limits<int64_t>::min()},
        {9223372036854775808.0, -1},
        {1e300, -1},
        {std::numeric_limits<double>::infinity(), -1},
        {std::numeric_limits<double>::quiet_NaN(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(c.real).as_int(-1), c.expected) << c.real;
    // Integers do read as reals; 2^60 is a power of two and so converts exactly.
    EXPECT_EQ(Value(int64_t{1} << 60).as_real(), 1152921504606846976.0);
}

// Kinds must match before contents count, so 1 differs from 1.0. Zeros of opposite sign differ and
// NaNs are equal whatever their sign, both unlike the == of doubles. The same holds inside points,
// lists and maps.
TEST(Value, EqualityIsExact) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(0.0), Value(-0.0));
    EXPECT_EQ(Value(nan), Value(-nan));
    EXPECT_NE(Value(Vec2{0.0f, 1}), Value(Vec2{-0.0f, 1}));
    EXPECT_EQ(Value(Vec2{std::nanf(""), 1}), Value(Vec2{std::nanf(""), 1}));
    EXPECT_NE(Value(true), Value(1));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value(), Value(false));
    const Value nested(Value::List{Value::Map{{"p", Vec2{1, 2}}, {"n", nan}}});
    EXPECT_EQ(nested, Value(Value::List{Value::Map{{"p", Vec2{1, 2}}, {"n", nan}}}));
    EXPECT_NE(nested, Value(Value::List{Value::Map{{"p", Vec2{1, 2}}, {"n", 1.0}}}));
    EXPECT_NE(Value(Value::List{1, 2}), Value(Value::List{1, 2, 3}));
}

TEST(Value, EditingReplacesAnotherKindWithAnEmptyContainer) {
    Value value(5);
    value.edit_list().push_back("a");
    // The value is a list by now, so this call keeps "a" and appends to it; only the first call
    // dropped the 5.
    value.edit_list().push_back(2);
    EXPECT_EQ(value, Value(Value::List{"a", 2}));
    value.edit_map()["k"] = 1;
    EXPECT_EQ(value, Value(Value::Map{{"k", 1}}));
    // The entry held 1, and is itself replaced by a list inside the map.
    value.edit_map()["k"].edit_list().push_back(true);
    EXPECT_EQ(value.as_map().at("k"), Value(Value::List{true}));
}

}  // namespace
}  // namespace engine
