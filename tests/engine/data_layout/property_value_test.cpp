/*
 * Checks how JSON values turn into typed C++ values, and which ones are refused. Most cases go
 * through a small helper that parses a JSON text and turns a failed read into an empty optional,
 * so one comparison covers both outcomes. The test for untouched targets calls the reader
 * directly, because the helper throws its target away on failure. The last test covers the short
 * descriptions made from JSON values.
 */
#include "engine/data/property_value.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "print_math.hpp"

namespace {

using engine::PropertyValue;
using engine::Rect;
using engine::Rgba;
using engine::Vec2;

// The text must be valid JSON, since parse throws on anything else; nullopt therefore means that
// the value was well formed but did not fit T.
template <class T>
std::optional<T> read_as(const char* text) {
    T out{};
    if (!PropertyValue::read(nlohmann::json::parse(text), out))
        return std::nullopt;
    return out;
}

TEST(PropertyValueTest, ReadsNumbersWithinTheirRange) {
    EXPECT_EQ(read_as<float>("2.5"), 2.5f);
    EXPECT_EQ(read_as<float>("-3"), -3.0f);
    EXPECT_EQ(read_as<float>("1e39"), std::nullopt);  // beyond a float
    EXPECT_EQ(read_as<double>("1e39"), 1e39);
    EXPECT_EQ(read_as<float>("\"2\""), std::nullopt);
    EXPECT_EQ(read_as<float>("true"), std::nullopt);

    EXPECT_EQ(read_as<int>("7"), 7);
    EXPECT_EQ(read_as<int>("3.0"), 3);  // hand-written whole reals
    EXPECT_EQ(read_as<int>("3.5"), std::nullopt);
    // One above the largest int, so a narrowing cast would wrap instead of failing.
    EXPECT_EQ(read_as<int>("2147483648"), std::nullopt);
    // Written as a subtraction because 2147483648 does not fit an int, and negating it would give
    // a wider type.
    EXPECT_EQ(read_as<int>("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(read_as<int64_t>("2147483648"), int64_t{2147483648});
    EXPECT_EQ(read_as<int64_t>("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(read_as<int64_t>("9223372036854775808"), std::nullopt);  // unsigned in JSON
    EXPECT_EQ(read_as<int64_t>("1e30"), std::nullopt);
}

TEST(PropertyValueTest, ReadsTextsAndFlagsOnlyFromTheirOwnKind) {
    EXPECT_EQ(read_as<std::string>("\"开始\""), "开始");
    EXPECT_EQ(read_as<std::string>("5"), std::nullopt);
    EXPECT_EQ(read_as<bool>("false"), false);
    EXPECT_EQ(read_as<bool>("1"), std::nullopt);
    EXPECT_EQ(read_as<bool>("\"true\""), std::nullopt);
}

TEST(PropertyValueTest, ReadsPointsAndRectangles) {
    EXPECT_EQ(read_as<Vec2>("[1, -2.5]"), Vec2(1, -2.5f));
    EXPECT_EQ(read_as<Vec2>("[1]"), std::nullopt);
    EXPECT_EQ(read_as<Vec2>("[1, 2, 3]"), std::nullopt);
    EXPECT_EQ(read_as<Vec2>("[1, \"2\"]"), std::nullopt);
    EXPECT_EQ(read_as<Vec2>("{\"x\": 1, \"y\": 2}"), std::nullopt);
    EXPECT_EQ(read_as<Rect>("[1, 2, 30, 40]"), Rect(1, 2, 30, 40));
    EXPECT_EQ(read_as<Rect>("[1, 2, -30, 40]"), std::nullopt);
    EXPECT_EQ(read_as<Rect>("[1, 2, 30]"), std::nullopt);
}

TEST(PropertyValueTest, ReadsColoursAsUnitRealsOrHexText) {
    EXPECT_EQ(read_as<Rgba>("[1, 0.5, 0]"), Rgba(1, 0.5f, 0, 1));
    EXPECT_EQ(read_as<Rgba>("[0, 0, 0, 0.25]"), Rgba(0, 0, 0, 0.25f));
    EXPECT_EQ(read_as<Rgba>("\"#f2c751\""), Rgba::hex(0xf2c751));
    // Two more digits carry the alpha: F0 is 240, hence 240 / 255. Upper-case digits are accepted
    // too.
    EXPECT_EQ(read_as<Rgba>("\"#0E131CF0\""), Rgba::hex(0x0e131c, 240.0f / 255.0f));
    // Byte colours are a mistake worth hearing about, not a colour to clamp.
    EXPECT_EQ(read_as<Rgba>("[255, 0, 0]"), std::nullopt);
    EXPECT_EQ(read_as<Rgba>("[-0.1, 0, 0]"), std::nullopt);
    EXPECT_EQ(read_as<Rgba>("[1, 0]"), std::nullopt);
    EXPECT_EQ(read_as<Rgba>("\"#f2c7\""), std::nullopt);
    EXPECT_EQ(read_as<Rgba>("\"#f2c75g\""), std::nullopt);
    EXPECT_EQ(read_as<Rgba>("\"f2c751\""), std::nullopt);
    EXPECT_EQ(read_as<Rgba>("\"red\""), std::nullopt);
}

TEST(PropertyValueTest, ReadsListsOnlyWhenEveryItemFits) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(read_as<Texts>("[\"a\", \"b\"]"), (Texts{"a", "b"}));
    EXPECT_EQ(read_as<Texts>("[]"), Texts{});
    // One misfit refuses the whole list; the good items before it are not returned.
    EXPECT_EQ(read_as<Texts>("[\"a\", 1]"), std::nullopt);
    EXPECT_EQ(read_as<Texts>("\"a\""), std::nullopt);
    EXPECT_EQ(read_as<std::vector<Vec2>>("[[0, 1], [2, 3]]"), (std::vector<Vec2>{{0, 1}, {2, 3}}));
    EXPECT_EQ(read_as<std::vector<Vec2>>("[[0, 1], [2]]"), std::nullopt);
    EXPECT_EQ(read_as<std::vector<float>>("[1, 2.5]"), (std::vector<float>{1, 2.5f}));
}

TEST(PropertyValueTest, LeavesTheTargetAloneOnAMismatch) {
    std::vector<std::string> texts{"kept"};
    // The first item fits and the second does not, so a reader that filled the target as it went
    // would already have replaced "kept".
    EXPECT_FALSE(PropertyValue::read(nlohmann::json::parse("[\"a\", 2]"), texts));
    EXPECT_EQ(texts, std::vector<std::string>{"kept"});
    Vec2 point{7, 8};
    // Here x would read as 1 before null fails for y; the point must not end up as (1, 8).
    EXPECT_FALSE(PropertyValue::read(nlohmann::json::parse("[1, null]"), point));
    EXPECT_EQ(point, Vec2(7, 8));
}

TEST(PropertyValueTest, DescribesBigValuesByTheirSize) {
    EXPECT_EQ(PropertyValue::describe(nlohmann::json::parse("[1, \"a\"]")), "[1,\"a\"]");
    EXPECT_EQ(PropertyValue::describe(nlohmann::json::parse("[[1]]")), "a list of 1 item");
    // With its quotes this is 202 characters of JSON, and the description may run at most three
    // bytes past DESCRIBE_LIMIT.
    const std::string long_text = "\"" + std::string(200, 'x') + "\"";
    EXPECT_LE(PropertyValue::describe(nlohmann::json::parse(long_text)).size(),
              PropertyValue::DESCRIBE_LIMIT + 3);
}

}  // namespace
