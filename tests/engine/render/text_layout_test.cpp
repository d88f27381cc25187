/*
 * Checks how TextLayout breaks text into lines, places those lines in a box and reports the size
 * they take. FixedMeasurer replaces a real font with fixed widths, so each expected break and
 * position can be worked out by hand. The layout tests call lay_out first and then read lines() or
 * size(), while measure() returns a size directly. Breaking and alignment are driven by case
 * tables; plain tests cover measuring and damaged UTF-8.
 */
#include "engine/render/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/utf8_text.hpp"

namespace engine {
namespace {

// Wide characters 10 units, anything else 5, lines 12 high: widths are easy to count.
class FixedMeasurer : public TextMeasurer {
public:
    // Steps through the bytes by the decoded length, so the loop ends because decode reports at
    // least one byte even for a broken sequence. "按Esc" measures 10 + 3 * 5 = 25.
    Vec2 measure(std::string_view text, float /*size*/, bool /*bold*/) override {
        float width = 0.0f;
        for (size_t pos = 0; pos < text.size();) {
            const auto decoded = Utf8Text::decode(text, pos);
            width += Utf8Text::is_wide(decoded.code_point) ? 10.0f : 5.0f;
            pos += decoded.length;
        }
        return {width, 12.0f};
    }
    float line_height(float /*size*/) override { return 12.0f; }
};

// Copies each line's text into its own string, so a whole layout can be compared with a list of
// literals in one check.
std::vector<std::string> lines_of(TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines())
        out.emplace_back(line.text);
    return out;
}

struct BreakCase {
    const char* name;
    std::string text;
    float width;  // 0: no wrapping
    std::vector<std::string> lines;
};

class TextLayoutBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TextLayoutBreaks, BreaksWhereTheRulesAllow) {
    const BreakCase& c = GetParam();
    FixedMeasurer measurer;
    TextLayout layout(measurer);
    // Wrapping is a separate argument from the box width, so a case of width 0 has to switch it
    // off here; its lines then come from newlines alone.
    layout.lay_out(c.text, Rect{0, 0, c.width, 100}, 10.0f, false, TextAlign::begin,
                   TextAlign::begin, c.width > 0.0f);
    EXPECT_EQ(lines_of(layout), c.lines);
    for (const TextLine& line : layout.lines()) {
        // The width limit means nothing for the unwrapped cases, whose box is 0 wide.
        if (c.width > 0.0f) {
            EXPECT_LE(line.rect.size.x, c.width) << line.text;
        }
    }
}

// In "蔬菜守城，记" at 40 units four characters fit, but the comma would then start the next line, so 城
// moves down with it. "按Esc返回" at 30 breaks after 25 units, since 返 would make 35.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutBreaks,
    ::testing::Values(
        BreakCase{"ChineseBreaksAnywhere", "蔬菜守城记好玩", 35, {"蔬菜守", "城记好", "玩"}},
        BreakCase{"LatinBreaksAtSpaces", "grow big carrots", 50, {"grow big", "carrots"}},
        BreakCase{"SpacesAtTheBreakAreDropped", "aa   bb", 15, {"aa", "bb"}},
        BreakCase{"LongWordBreaksInside", "abcdefghij", 20, {"abcd", "efgh", "ij"}},
        BreakCase{"ClosingMarkStaysOffTheLineStart", "蔬菜守城，记", 40, {"蔬菜守", "城，记"}},
        BreakCase{"SeveralClosingMarksCling", "好了！」走", 30, {"好", "了！」", "走"}},
        BreakCase{"OpeningMarkStaysOffTheLineEnd", "他说「好」", 30, {"他说", "「好」"}},
        BreakCase{"LatinInsideChinese", "按Esc返回", 30, {"按Esc", "返回"}},
        BreakCase{"NewlinesAlwaysBreak", "第一\n\n第二行", 0, {"第一", "", "第二行"}},
        BreakCase{"NewlinesBreakWhileWrapping", "一二\n三四五", 20, {"一二", "三四", "五"}},
        BreakCase{"WindowsLineEnds", "一\r\n二", 0, {"一", "二"}},
        BreakCase{"EverythingFits", "蔬菜 守城", 100, {"蔬菜 守城"}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct AlignCase {
    TextAlign x;
    TextAlign y;
    Vec2 first;
    Vec2 second;
};

class TextLayoutAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextLayoutAlignment, PlacesLinesInTheBox) {
    const AlignCase& c = GetParam();
    FixedMeasurer measurer;
    TextLayout layout(measurer);
    // Two lines of 20 and 10 units form a block 24 high in a box of 100 by 60. Centred, the block
    // starts at y = 200 + (60 - 24) / 2 = 218, and each line is centred by its own width: x = 140
    // and 145.
    layout.lay_out("蔬菜\n守", Rect{100, 200, 100, 60}, 10.0f, false, c.x, c.y);
    // Stops the test on a wrong line count, as the checks below index both lines.
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.lines()[0].rect.position, c.first);
    EXPECT_EQ(layout.lines()[1].rect.position, c.second);
    EXPECT_EQ(layout.lines()[0].rect.size, (Vec2{20, 12}));
    EXPECT_EQ(layout.size(), (Vec2{20, 24}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutAlignment,
    ::testing::Values(AlignCase{TextAlign::begin, TextAlign::begin, {100, 200}, {100, 212}},
                      AlignCase{TextAlign::center, TextAlign::center, {140, 218}, {145, 230}},
                      AlignCase{TextAlign::end, TextAlign::end, {180, 236}, {190, 248}}));

TEST(TextLayoutTest, MeasureGivesTheSizeALabelNeeds) {
    FixedMeasurer measurer;
    TextLayout layout(measurer);
    // Without a width the five characters stay on one line, 5 * 10 = 50. Limited to 30 they split
    // three and two, and the size takes the wider line and both heights.
    EXPECT_EQ(layout.measure("蔬菜守城记", 10.0f, false), (Vec2{50, 12}));
    EXPECT_EQ(layout.measure("蔬菜守城记", 10.0f, false, 30.0f), (Vec2{30, 24}));
}

TEST(TextLayoutTest, BrokenUtf8StillLaysOut) {
    FixedMeasurer measurer;
    TextLayout layout(measurer);
    // A three-byte sequence cut off after two bytes, then a byte that is not valid anywhere in
    // UTF-8. The broken bytes must survive into the lines unchanged, and the space must still
    // serve as a break.
    const std::string broken = "ab\xe8\x94 cd\xff";
    layout.lay_out(broken, Rect{0, 0, 20, 100}, 10.0f, false, TextAlign::begin, TextAlign::begin,
                   true);
    EXPECT_EQ(lines_of(layout), (std::vector<std::string>{"ab\xe8\x94", "cd\xff"}));
}

}  // namespace
}  // namespace engine
