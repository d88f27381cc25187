/*
 * Checks how labels measure their text and hand it to the canvas. The tests read the text run that
 * a frame produced, and for alignment they lay that run out again to find where its line falls on
 * the stage. Expected sizes rest on simple metrics: a wide character is 1 em across and a line is
 * 1.3 em high. Minimum sizes can be asked for without a frame, while runs and draw commands exist
 * only after one.
 */
#include "engine/ui/label.hpp"

#include <gtest/gtest.h>

#include "engine/render/text_layout.hpp"
#include "ui_stage.hpp"

namespace engine {
namespace {

class LabelTest : public UiStage {
protected:
    const TextRun& only_run() {
        const auto& runs = stage.canvas().text_runs();
        EXPECT_FALSE(runs.empty());
        return runs.front();
    }
    // Where the renderer puts the single line of a run, in design coordinates.
    Rect line_of(const TextRun& run) {
        // The run's box is in the label's own coordinates, so the line is laid out there first and
        // its position is then moved by the run's transform.
        TextLayout layout(renderer);
        layout.lay_out(run.text, run.box, run.style.size, run.style.bold, run.align_x, run.align_y,
                       run.wrap);
        const Rect line = layout.lines().front().rect;
        return {run.transform.apply(line.position), line.size};
    }
};

struct AlignCase {
    TextAlign x;
    TextAlign y;
    Vec2 line_position;  // of a 200 x 65 line in a 600 x 200 label at (100, 50)
};

class LabelAlignment : public LabelTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignment, PlacesTheLineInTheLabel) {
    auto* label = add_at<Label>({100, 50, 600, 200});
    label->set_text("确定确定");  // four wide characters at 50 px
    label->set_font_size(50.0f);
    label->set_align(GetParam().x, GetParam().y);
    frame();
    const TextRun& run = only_run();
    EXPECT_EQ(run.box, (Rect{0, 0, 600, 200}));
    const Rect line = line_of(run);
    EXPECT_FLOAT_EQ(line.position.x, GetParam().line_position.x);
    EXPECT_FLOAT_EQ(line.position.y, GetParam().line_position.y);
}

// The line is 4 x 50 = 200 wide and 1.3 x 50 = 65 high. Centred, it starts at 100 + (600 - 200) /
// 2 = 300 and 50 + (200 - 65) / 2 = 117.5.
INSTANTIATE_TEST_SUITE_P(Aligns, LabelAlignment,
                         ::testing::Values(AlignCase{TextAlign::begin, TextAlign::begin, {100, 50}},
                                           AlignCase{
                                               TextAlign::center, TextAlign::center, {300, 117.5f}},
                                           AlignCase{TextAlign::end, TextAlign::end, {500, 185}},
                                           AlignCase{TextAlign::end, TextAlign::begin, {500, 50}}));

TEST_F(LabelTest, UnsizedLabelTakesTheTextsSize) {
    auto* label = add<Label>("Coins", "金币 12");
    label->set_font_size(40.0f);
    label->set_outline(3.0f, Rgba::hex(0x3b2a1a));
    // Two wide characters, a space and two digits: 2 + 3 x 0.55 em, plus the outline.
    const Vec2 expected{40.0f * 3.65f + 6.0f, 52.0f + 6.0f};
    EXPECT_NEAR(label->minimum_size().x, expected.x, 1e-3f);
    EXPECT_NEAR(label->minimum_size().y, expected.y, 1e-3f);
    frame();
    // The label was given no size, so its run has to use the measured size as its box.
    EXPECT_EQ(only_run().box.size, label->minimum_size());
}

TEST_F(LabelTest, WrappedLabelGrowsALinePerBreak) {
    auto* label = add_at<Label>({0, 0, 400, 0});
    label->set_font_size(40.0f);
    label->set_wrap(true);
    label->set_text("这一关还没有解锁，请先通过前面的关卡。");  // 19 wide characters, 10 a line
    EXPECT_FLOAT_EQ(label->minimum_size().y, 2 * 52.0f);
    label->set_size({200, 0});
    // At width 200 five characters of 40 fit on a line, so 19 need four lines. The height follows
    // the new width at once, before a frame.
    EXPECT_FLOAT_EQ(label->minimum_size().y, 4 * 52.0f);
    frame();
    EXPECT_TRUE(only_run().wrap);
}

TEST_F(LabelTest, MeasuresWithoutATextMeasurerToo) {
    stage.attach(nullptr, &resources, nullptr, nullptr, nullptr);
    auto* label = add<Label>("Title", "设置");
    label->set_font_size(60.0f);
    // Two wide characters at 60 must still measure 120 when the stage has no measurer to ask.
    EXPECT_NEAR(label->minimum_size().x, 120.0f, 1e-3f);
}

TEST_F(LabelTest, EmptyTextDrawsNothing) {
    auto* label = add_at<Label>({0, 0, 100, 40});
    frame();
    EXPECT_TRUE(commands_of(label).empty());
}

}  // namespace
}  // namespace engine
