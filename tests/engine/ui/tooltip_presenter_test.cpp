/*
 * Checks when a tooltip appears, follows its element, stays on the screen and goes away. The
 * fixture puts the presenter on the stage root and one button on the screen. Tests then move the
 * simulated mouse, advance time by hand and read the presenter or the recorded text runs. The
 * times bracket the delay: 0.4 seconds at rest is too short, 0.7 is enough.
 */
#include "engine/ui/tooltip_presenter.hpp"

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "ui_stage.hpp"

namespace engine {
namespace {

class TooltipTest : public UiStage {
protected:
    TooltipTest() {
        tips = stage.root().emplace_child<TooltipPresenter>();
        speed = add_at<Button>({1000, 600, 200, 100}, "Speed");
        speed->set_tooltip("开启1.5倍速");
        // Pointer targets come from the last drawing, so the button must be drawn before a test
        // moves the mouse.
        frame();
    }

    bool tooltip_drawn() const {
        // An empty tooltip text counts as not drawn, even if an empty run was recorded.
        for (const auto& run : stage.canvas().text_runs()) {
            if (run.text == tips->text() && !run.text.empty())
                return true;
        }
        return false;
    }

    TooltipPresenter* tips = nullptr;
    Button* speed = nullptr;
};

TEST_F(TooltipTest, AppearsOnlyAfterTheMouseRests) {
    move({1100, 650});
    stage.advance(0.4);
    EXPECT_FALSE(tips->showing());
    stage.advance(0.3);
    ASSERT_TRUE(tips->showing());
    EXPECT_EQ(tips->text(), "开启1.5倍速");
    EXPECT_TRUE(tooltip_drawn());
    EXPECT_TRUE(
        tips->box().contains(Vec2{1100, 650} + TooltipPresenter::POINTER_OFFSET + Vec2{1, 1}));
}

TEST_F(TooltipTest, MovingRestartsTheWaitAndLeavingHidesIt) {
    move({1100, 650});
    stage.advance(0.4);
    move({1150, 650});
    stage.advance(0.4);
    // 0.8 seconds have passed since the first move but only 0.4 since the second, so a wait that
    // did not restart would show here.
    EXPECT_FALSE(tips->showing());
    stage.advance(0.3);
    EXPECT_TRUE(tips->showing());
    move({100, 100});
    EXPECT_FALSE(tips->showing());
    frame();
    EXPECT_FALSE(tooltip_drawn());
}

TEST_F(TooltipTest, ElementsWithoutTooltipShowNone) {
    speed->set_tooltip("");
    move({1100, 650});
    stage.advance(1.0);
    EXPECT_FALSE(tips->showing());
}

TEST_F(TooltipTest, FollowsATooltipThatChangesWhileShown) {
    move({1100, 650});
    stage.advance(0.7);
    speed->set_tooltip("关闭1.5倍速");
    frame();
    EXPECT_EQ(tips->text(), "关闭1.5倍速");
}

TEST_F(TooltipTest, StaysOnTheScreenNearItsEdges) {
    speed->set_position({2400, 1340});
    frame();
    // The button now reaches past the right edge; this spot on it is 10 units from the right and
    // bottom edges.
    move({2550, 1430});
    stage.advance(0.7);
    ASSERT_TRUE(tips->showing());
    const Rect box = tips->box();
    EXPECT_GE(box.left(), 0.0f);
    EXPECT_GE(box.top(), 0.0f);
    EXPECT_LE(box.right(), 2560.0f);
    EXPECT_LE(box.bottom(), 1440.0f);
}

TEST_F(TooltipTest, ShowsOverAnOverlayWhileTheGameIsPaused) {
    auto menu = std::make_unique<UiElement>("PauseMenu", PointerRule::ignore);
    auto* resume = menu->emplace_child<Button>("Resume");
    resume->set_position({1000, 200});
    resume->set_tooltip("继续");
    stage.add_overlay(std::move(menu));
    stage.set_paused(true);
    frame();
    move({1100, 250});
    stage.advance(0.7);
    EXPECT_TRUE(tips->showing());
    EXPECT_EQ(tips->text(), "继续");
}

TEST_F(TooltipTest, GoesWhenAnOverlayOpensUnderAStillMouse) {
    move({1100, 650});
    stage.advance(0.7);
    ASSERT_TRUE(tips->showing());
    auto dim = std::make_unique<UiElement>("Dim", PointerRule::catch_input);
    dim->set_size({2560, 1440});
    stage.add_overlay(std::move(dim));
    frame();
    // The first frame draws the overlay, and the second can find it under the unmoved mouse.
    frame();
    EXPECT_FALSE(tips->showing());
    EXPECT_NE(stage.input().hovered(), speed);
}

}  // namespace
}  // namespace engine
