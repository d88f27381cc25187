/*
 * Checks a modal dialog by the signals it emits and by what it draws. The fixture places one
 * button before the dialog and one after it, and connects both buttons and the dialog's own
 * signals to one shared log, so a test sees what fired and in which order. Tests show the dialog
 * with popup, send clicks or keys through the stage, then compare the log, the layout or the draw
 * commands. The dialog starts hidden, so popup has to come before a check of its modal behaviour.
 */
#include "engine/ui/ack_dialog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "ui_stage.hpp"

namespace engine {
namespace {

class AckDialogTest : public UiStage {
protected:
    AckDialogTest() {
        behind = add_at<Button>({1100, 1300, 360, 110}, "Behind");
        behind->pressed.connect([this] { log.push_back("behind"); });
        dialog = add<AckDialog>("LockedDialog");
        dialog->confirmed.connect([this] { log.push_back("confirmed"); });
        dialog->closed.connect([this] { log.push_back("closed"); });
        // Later siblings draw above earlier ones; the dialog must stay on top all the same.
        above = add_at<Button>({0, 0, 360, 110}, "Above");
        above->pressed.connect([this] { log.push_back("above"); });
    }

    // Asks for the button's place at each call, because the panel's height follows the text.
    Vec2 confirm_button_centre() const { return dialog->button().global_rect().center(); }

    Button* behind = nullptr;
    Button* above = nullptr;
    AckDialog* dialog = nullptr;
    std::vector<std::string> log;
};

TEST_F(AckDialogTest, StartsHiddenAndLetsTheScreenWork) {
    EXPECT_FALSE(dialog->visible());
    click({1280, 1355});
    EXPECT_EQ(log, (std::vector<std::string>{"behind"}));
}

TEST_F(AckDialogTest, IsModalWhileShown) {
    dialog->popup("关卡未解锁", "请先通过前面的关卡。");
    // This is the centre of the button behind: 1100 + 360 / 2 and 1300 + 110 / 2. The next click
    // lands in the later sibling and the third touches neither button.
    click({1280, 1355});
    click({100, 50});
    click({10, 700});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(dialog->visible());
}

TEST_F(AckDialogTest, ButtonConfirmsThenClosesAndTheScreenWorksAgain) {
    dialog->popup("敬请期待", "该模式正在开发中。");
    // Counted apart from the log: one click must be one control press, although the dialog itself
    // emits two signals for it.
    int control_presses = 0;
    stage.control_pressed.connect([&](Element*) { ++control_presses; });
    click(confirm_button_centre());
    EXPECT_EQ(log, (std::vector<std::string>{"confirmed", "closed"}));
    EXPECT_EQ(control_presses, 1);
    EXPECT_FALSE(dialog->visible());
    click({1280, 1355});
    EXPECT_EQ(log.back(), "behind");
}

TEST_F(AckDialogTest, CancelClosesWithoutConfirming) {
    dialog->popup("提示", "文字");
    frame();
    send(InputEvent::key_event("Escape", true));
    EXPECT_EQ(log, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(dialog->visible());
    // Hiding a dialog that is already hidden must not emit closed again, so the log keeps its
    // single entry.
    dialog->hide();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AckDialogTest, WorksWhileTheGameIsPaused) {
    dialog->popup("提示", "文字");
    stage.set_paused(true);
    click(confirm_button_centre());
    EXPECT_EQ(log, (std::vector<std::string>{"confirmed", "closed"}));
}

TEST_F(AckDialogTest, PanelIsCentredOnTheScreenAndGrowsWithTheText) {
    dialog->popup("提示", "短");
    EXPECT_EQ(dialog->panel().global_rect().center(), (Vec2{1280, 720}));
    const float short_height = dialog->panel().size().y;
    EXPECT_EQ(dialog->button_text(), "确定");

    std::string long_text;
    for (int i = 0; i < 12; ++i)
        long_text += "这是一段很长的说明文字。";
    // Called while the first popup is still shown: 12 repeats of a 12-character sentence replace
    // the short body, and the panel must grow about the same centre.
    dialog->popup("提示", long_text);
    const Rect panel = dialog->panel().global_rect();
    const Rect body = dialog->body_label().global_rect();
    const Rect button = dialog->button().global_rect();
    EXPECT_GT(panel.size.y, short_height);
    EXPECT_EQ(panel.center(), (Vec2{1280, 720}));
    EXPECT_LE(body.bottom(), button.top());
    EXPECT_GE(body.top(), dialog->title_label().global_rect().bottom());
    EXPECT_GE(body.size.y, dialog->body_label().minimum_size().y);
}

TEST_F(AckDialogTest, DrawsTheTitleInGoldOverTheBackdrop) {
    dialog->popup("关卡未解锁", "请先通过前面的关卡。");
    frame();
    const auto backdrop = commands_of(dialog);
    ASSERT_FALSE(backdrop.empty());
    // The first command is drawn below the others, so it is the one that has to cover the whole
    // 2560 x 1440 screen.
    const Rect covered = bounds_of(backdrop.front());
    EXPECT_LE(covered.left(), 0.0f);
    EXPECT_LE(covered.top(), 0.0f);
    EXPECT_GE(covered.right(), 2560.0f);
    EXPECT_GE(covered.bottom(), 1440.0f);
    bool gold_title = false;
    for (const auto& run : stage.canvas().text_runs()) {
        if (run.text == "关卡未解锁")
            gold_title = run.style.color == Rgba::hex(0xffdb5c);
    }
    EXPECT_TRUE(gold_title);
}

}  // namespace
}  // namespace engine
