/*
 * Checks how container boxes position their children. Each test builds a box on the stage, gives
 * it children of known size, runs a frame so that the layout takes place, and then compares
 * positions worked out by hand. Row and column boxes share one parameterised test, since they
 * differ only in which axis children advance along; the remaining tests cover relayout after a
 * change, boxes nested in boxes, and centring. Positions are relative to the parent box, and they
 * are read only after a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/center_box.hpp"
#include "engine/ui/column_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/row_box.hpp"
#include "ui_stage.hpp"

namespace engine {
namespace {

// One layout to try. The align field places the whole line of children along the box's axis, while
// cross_align places each child by itself across that axis.
struct LineCase {
    const char* name;
    LineBox::Axis axis;
    float spacing;
    TextAlign align;
    TextAlign cross_align;
    std::vector<Vec2> positions;  // of a 100 x 50 and a 60 x 80 child in a 400 x 300 box
};

class LineBoxCases : public UiStage, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineBoxCases, PlacesChildrenOneAfterAnother) {
    const LineCase& c = GetParam();
    // Both branches are cast to the common base because the conditional operator needs one type,
    // and the rest of the test uses only the base interface.
    LineBox* box = c.axis == LineBox::Axis::row ? static_cast<LineBox*>(add<RowBox>())
                                                : static_cast<LineBox*>(add<ColumnBox>());
    box->set_size({400, 300});
    box->set_spacing(c.spacing);
    box->set_align(c.align);
    box->set_cross_align(c.cross_align);
    auto* first = box->emplace_child<UiElement>("First");
    first->set_size({100, 50});
    // The hidden child sits between the other two and is larger than the box. If it took part, its
    // size or a second gap would push the next child away, so a row starting at 0 with spacing 10
    // must still put the second child at 110.
    auto* hidden = box->emplace_child<UiElement>("Hidden");
    hidden->set_size({500, 500});
    hidden->set_visible(false);
    auto* second = box->emplace_child<UiElement>("Second");
    second->set_size({60, 80});
    frame();
    EXPECT_EQ(first->position(), c.positions[0]);
    EXPECT_EQ(second->position(), c.positions[1]);
}

// In row_centred the line is 100 + 10 + 60 = 170 long, so it starts at (400 - 170) / 2 = 115 and
// the second child follows at 115 + 100 + 10 = 225. Across the row, the heights give (300 - 50) /
// 2 = 125 and (300 - 80) / 2 = 110. In column_end_right the line is 50 + 30 + 80 = 160 long, so it
// starts at 300 - 160 = 140, and the right edges meet at 400.
INSTANTIATE_TEST_SUITE_P(Layouts, LineBoxCases,
                         ::testing::Values(LineCase{"row_begin",
                                                    LineBox::Axis::row,
                                                    10,
                                                    TextAlign::begin,
                                                    TextAlign::begin,
                                                    {{0, 0}, {110, 0}}},
                                           LineCase{"row_centred",
                                                    LineBox::Axis::row,
                                                    10,
                                                    TextAlign::center,
                                                    TextAlign::center,
                                                    {{115, 125}, {225, 110}}},
                                           LineCase{"row_end_bottom",
                                                    LineBox::Axis::row,
                                                    20,
                                                    TextAlign::end,
                                                    TextAlign::end,
                                                    {{220, 250}, {340, 220}}},
                                           LineCase{"row_no_spacing",
                                                    LineBox::Axis::row,
                                                    0,
                                                    TextAlign::begin,
                                                    TextAlign::center,
                                                    {{0, 125}, {100, 110}}},
                                           LineCase{"column_begin",
                                                    LineBox::Axis::column,
                                                    10,
                                                    TextAlign::begin,
                                                    TextAlign::begin,
                                                    {{0, 0}, {0, 60}}},
                                           LineCase{"column_centred",
                                                    LineBox::Axis::column,
                                                    10,
                                                    TextAlign::center,
                                                    TextAlign::center,
                                                    {{150, 80}, {170, 140}}},
                                           LineCase{"column_end_right",
                                                    LineBox::Axis::column,
                                                    30,
                                                    TextAlign::end,
                                                    TextAlign::end,
                                                    {{300, 140}, {340, 220}}}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(UiStage, BoxFollowsChildrenThatChange) {
    auto* row = add<RowBox>();
    row->set_spacing(10);
    auto* a = row->emplace_child<UiElement>("A");
    a->set_size({100, 40});
    auto* b = row->emplace_child<UiElement>("B");
    b->set_size({50, 40});
    frame();
    EXPECT_EQ(b->position(), (Vec2{110, 0}));
    // Nothing tells the row directly that its child grew; the next frame has to pick up the new
    // width, 200 + 10.
    a->set_size({200, 40});
    frame();
    EXPECT_EQ(b->position(), (Vec2{210, 0}));
    // Hiding the first child must remove its spacing as well as its width, or the second would
    // stop at 10 instead of 0.
    a->set_visible(false);
    frame();
    EXPECT_EQ(b->position(), (Vec2{0, 0}));
}

TEST_F(UiStage, UnsizedChildrenAndBoxesTakeWhatTheirContentNeeds) {
    auto* column = add<ColumnBox>();
    column->set_spacing(0);
    column->set_cross_align(TextAlign::begin);
    auto* title = column->emplace_child<Label>("Title", "设置");  // 2 em at 40: 80 x 52
    title->set_font_size(40.0f);
    auto* row = column->emplace_child<RowBox>("Row");
    row->set_spacing(5);
    row->emplace_child<UiElement>("Minus")->set_size({50, 50});
    row->emplace_child<UiElement>("Plus")->set_size({50, 50});
    frame();
    EXPECT_EQ(row->position(), (Vec2{0, 52}));
    // The width is the wider child, the row with 50 + 5 + 50 = 105 against the title's 80. The
    // height is the sum of both, 52 + 50 = 102. The row was given no size, so its own content
    // supplies these numbers.
    EXPECT_EQ(column->minimum_size(), (Vec2{105, 102}));
    EXPECT_EQ(title->size(), (Vec2{}));  // the box places, it does not resize
}

TEST_F(UiStage, CenterBoxCentresEachChild) {
    auto* center = add_at<CenterBox>({0, 0, 2560, 1440});
    auto* panel = center->emplace_child<UiElement>("Panel");
    panel->set_size({1000, 600});
    auto* badge = center->emplace_child<UiElement>("Badge");
    badge->set_size({100, 100});
    frame();
    EXPECT_EQ(panel->position(), (Vec2{780, 420}));
    // Each child is centred on its own and they overlap: (2560 - 100) / 2 = 1230 and (1440 - 100)
    // / 2 = 670, whatever the panel's size.
    EXPECT_EQ(badge->position(), (Vec2{1230, 670}));
    // The children share the same space, so the box needs the largest extent per axis and not a
    // sum.
    EXPECT_EQ(center->minimum_size(), (Vec2{1000, 600}));
}

}  // namespace
}  // namespace engine
