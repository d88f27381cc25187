/*
 * Checks the nesting limit and the error texts of the JSON parser, in its plain and its
 * order-keeping form. Each case holds a text and the expected error, and both forms must agree on
 * it. The deep texts are generated, so they sit exactly at the limit or one level past it.
 */
#include "engine/data/json_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Wraps `inside` in `depth` lists or objects. Two levels of lists give `[[]]`, and two of objects
// give `{"k": {"k": 1}}`.
std::string nested(int depth, char open, char close, const std::string& inside = "") {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open == '{' ? std::string("{\"k\": ") : std::string(1, open);
    // An object needs a value after its key, so the innermost one gets 1 when nothing is passed
    // in, while a list may stay empty.
    text += inside.empty() ? (open == '{' ? "1" : "") : inside;
    return text + std::string(static_cast<size_t>(depth), close);
}

struct DepthCase {
    const char* name;
    std::string text;
    std::string error;  // empty when the text parses
};

class JsonTextTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonTextTest, ParsesOrSaysWhy) {
    std::string error;
    const auto plain = JsonText::parse(GetParam().text, error);
    EXPECT_EQ(plain.has_value(), GetParam().error.empty());
    // The error text is compared only after a failure, so nothing is assumed about what a
    // successful parse leaves in it.
    EXPECT_EQ(plain ? "" : error, GetParam().error);
    const auto ordered = JsonText::parse_ordered(GetParam().text, error);
    EXPECT_EQ(ordered.has_value(), GetParam().error.empty());
    EXPECT_EQ(ordered ? "" : error, GetParam().error);
}

// The limit is written out in this text, so a change of JsonText::MAX_DEPTH has to be made here as
// well.
const std::string TOO_DEEP = "values nest deeper than 512";

// The mixed case puts 257 objects inside 256 lists, 513 levels in all, so both kinds must share
// one count. The unclosed text must fail for its depth and not for its missing end. The 5000
// brackets inside a text are characters, not levels.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextTest,
    ::testing::Values(
        DepthCase{"lists_at_the_limit", nested(JsonText::MAX_DEPTH, '[', ']'), ""},
        DepthCase{"lists_one_past", nested(JsonText::MAX_DEPTH + 1, '[', ']'), TOO_DEEP},
        DepthCase{"objects_at_the_limit", nested(JsonText::MAX_DEPTH, '{', '}'), ""},
        DepthCase{"objects_one_past", nested(JsonText::MAX_DEPTH + 1, '{', '}'), TOO_DEEP},
        DepthCase{"mixed_one_past",
                  nested(JsonText::MAX_DEPTH / 2, '[', ']',
                         nested(JsonText::MAX_DEPTH / 2 + 1, '{', '}')),
                  TOO_DEEP},
        DepthCase{"unclosed_and_too_deep", std::string(100'000, '['), TOO_DEEP},
        DepthCase{"brackets_in_texts_do_not_nest", "[\"" + std::string(5000, '[') + "\"]", ""},
        DepthCase{"broken", "{\"a\": ",
                  "parse error at line 1, column 7: syntax error while parsing value - "
                  "unexpected end of input; expected '[', '{', or a literal"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(JsonTextOrderTest, OrderedParseKeepsTheWrittenOrder) {
    std::string error;
    const auto json = JsonText::parse_ordered(R"({"z": 1, "a": 2})", error);
    ASSERT_TRUE(json) << error;
    // The plain form would be no use here: sorted by name, "a" would come first.
    EXPECT_EQ(json->begin().key(), "z");
}

}  // namespace
}  // namespace engine
