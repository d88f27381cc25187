/*
 * Checks how buttons turn pointer and key input into presses, and how their state and drawing
 * follow. The fixture's buttons append their names to a shared log, so a test reads from it which
 * button fired, how often and in what order relative to the stage's own signal. Most of the tests
 * place buttons, send input through the stage and compare the log; tables of cases cover event
 * sequences, pointer rules and the cancel key. Where a test presses and releases by separate
 * calls, a change made between the two shows what happens to a button that is held.
 */
#include "engine/ui/button.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/toggle_button.hpp"
#include "ui_stage.hpp"

namespace engine {
namespace {

constexpr Rect kButtonRect{100, 100, 300, 100};
// The centre of kButtonRect. kOutside keeps the same height but lies past the right edge at 400,
// so moving between the two crosses just that edge.
constexpr Vec2 kInside{250, 150};
constexpr Vec2 kOutside{600, 150};

class ButtonTest : public UiStage {
protected:
    Button* add_counted(Rect rect, const std::string& name) {
        auto* button = add_at<Button>(rect, name);
        // The name is captured by value because the connected handler outlives this call and the
        // reference parameter.
        button->pressed.connect([this, name] { log.push_back(name); });
        return button;
    }
    int presses_of(const std::string& name) const {
        return static_cast<int>(std::count(log.begin(), log.end(), name));
    }

    std::vector<std::string> log;
};

TEST_F(ButtonTest, ClickTellsTheStageFirstThenEmitsPressedOnce) {
    Button* button = add_counted(kButtonRect, "Start");
    // The stage's handler is connected after the button's own, yet it has to log first: the order
    // comes from how a click is reported, not from when the handlers were connected.
    stage.control_pressed.connect(
        [&](Element* control) { log.push_back("control " + control->name()); });
    click(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"control Start", "Start"}));
    EXPECT_FALSE(button->is_held());
}

// A raw sequence of events and the number of presses it must produce. Writing the events out
// allows sequences that a plain click cannot express.
struct PointerScript {
    const char* name;
    std::vector<InputEvent> events;
    int presses;
};

class ButtonPointerScripts : public ButtonTest,
                             public ::testing::WithParamInterface<PointerScript> {};

TEST_P(ButtonPointerScripts, PressesOnlyForAPressAndReleaseInsideBySamePointer) {
    add_counted(kButtonRect, "B");
    // A frame runs before the events so that the new button is in place when the first one
    // arrives.
    frame();
    for (const auto& event : GetParam().events)
        send(event);
    EXPECT_EQ(presses_of("B"), GetParam().presses);
}

InputEvent mouse(Vec2 at, bool down) {
    return InputEvent::mouse_button(at, InputEvent::left, down);
}
InputEvent motion(Vec2 at) {
    return InputEvent::mouse_motion(at, {});
}

// A press has to begin and end on the button with the same pointer. In slide_out_and_back the
// pointer leaves while held and returns before the release, so it counts as 1. In
// other_finger_lifts pointer 0 goes down but pointer 1 comes up, so the first is still held and
// the count stays 0.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ButtonPointerScripts,
    ::testing::Values(
        PointerScript{"click_inside", {mouse(kInside, true), mouse(kInside, false)}, 1},
        PointerScript{"release_outside", {mouse(kInside, true), mouse(kOutside, false)}, 0},
        PointerScript{
            "slide_out_and_back",
            {mouse(kInside, true), motion(kOutside), motion(kInside), mouse(kInside, false)},
            1},
        PointerScript{
            "press_outside_release_inside", {mouse(kOutside, true), mouse(kInside, false)}, 0},
        PointerScript{"right_button",
                      {InputEvent::mouse_button(kInside, InputEvent::right, true),
                       InputEvent::mouse_button(kInside, InputEvent::right, false)},
                      0},
        PointerScript{"touch_tap",
                      {InputEvent::touch(kInside, 0, true), InputEvent::touch(kInside, 0, false)},
                      1},
        PointerScript{"touch_dragged_off",
                      {InputEvent::touch(kInside, 0, true), InputEvent::touch_drag(kOutside, {}, 0),
                       InputEvent::touch(kOutside, 0, false)},
                      0},
        PointerScript{"other_finger_lifts",
                      {InputEvent::touch(kInside, 0, true), InputEvent::touch(kInside, 1, false)},
                      0},
        PointerScript{"two_clicks",
                      {mouse(kInside, true), mouse(kInside, false), mouse(kInside, true),
                       mouse(kInside, false)},
                      2}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(ButtonTest, DisabledButtonDoesNothingButStillCoversWhatIsBelow) {
    add_counted(kButtonRect, "Below");
    Button* top = add_counted(kButtonRect, "Top");
    top->set_disabled(true);
    int control_presses = 0;
    stage.control_pressed.connect([&](Element*) { ++control_presses; });
    click(kInside);
    // The button below has the same rectangle and would have logged its name, so an empty log also
    // shows that the disabled one kept the click from it.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(control_presses, 0);
    EXPECT_EQ(top->state(), ButtonState::disabled);

    top->set_disabled(false);
    click(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"Top"}));
}

TEST_F(ButtonTest, DisablingWhileHeldDropsThePress) {
    Button* button = add_counted(kButtonRect, "B");
    frame();
    press(kInside);
    button->set_disabled(true);
    // Enabling again before the release leaves the button able to work but with its press gone;
    // the release alone must not count.
    button->set_disabled(false);
    release(kInside);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, PointerShapeIsAHandOnlyWhileEnabled) {
    Button* button = add_at<Button>(kButtonRect);
    frame();
    move(kInside);
    EXPECT_EQ(stage.pointer_shape(), PointerShape::hand);
    button->set_disabled(true);
    // Checked with no frame or motion in between: the shape has to change under a resting pointer.
    EXPECT_EQ(stage.pointer_shape(), PointerShape::arrow);
}

// The rule given to the upper of two buttons with equal rectangles, and how often each must fire
// for one click.
struct RuleCase {
    PointerRule top_rule;
    int top_presses;
    int below_presses;
};

class ButtonPointerRules : public ButtonTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ButtonPointerRules, TopButtonRuleDecidesWhetherTheOneBelowIsPressed) {
    add_counted(kButtonRect, "Below");
    add_counted(kButtonRect, "Top")->set_pointer_rule(GetParam().top_rule);
    click(kInside);
    EXPECT_EQ(presses_of("Top"), GetParam().top_presses);
    EXPECT_EQ(presses_of("Below"), GetParam().below_presses);
}

// With catch_input the upper button takes the click alone, with pass both fire, and with ignore
// the click goes through to the lower one only.
INSTANTIATE_TEST_SUITE_P(Rules, ButtonPointerRules,
                         ::testing::Values(RuleCase{PointerRule::catch_input, 1, 0},
                                           RuleCase{PointerRule::pass, 1, 1},
                                           RuleCase{PointerRule::ignore, 0, 1}));

TEST_F(ButtonTest, APlainElementThatCatchesShieldsTheButtonBelow) {
    add_counted(kButtonRect, "Below");
    add_at<UiElement>(kButtonRect)->set_pointer_rule(PointerRule::catch_input);
    click(kInside);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, TopmostOfOverlappingButtonsWinsByTreeOrderThenLayer) {
    Button* first = add_counted({100, 100, 300, 100}, "First");
    add_counted({200, 120, 300, 100}, "Second");
    // This point lies in both rectangles: x from 200 to 400 and y from 120 to 200 is the shared
    // area.
    const Vec2 overlap{300, 150};
    click(overlap);
    EXPECT_EQ(log, (std::vector<std::string>{"Second"}));

    // A higher layer outweighs tree order, so the button added first now lies on top.
    first->set_layer(5);
    click(overlap);
    EXPECT_EQ(log, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(ButtonTest, PressedButtonKeepsItsReleaseWhenSomethingIsDrawnAboveIt) {
    add_counted(kButtonRect, "Pressed");
    frame();
    press(kInside);
    // The newcomer covers the held button before the release. The release still belongs to the
    // button that took the press, and the newcomer, which never saw a press, must stay silent.
    add_counted(kButtonRect, "Newcomer");
    frame();
    release(kInside);
    EXPECT_EQ(log, (std::vector<std::string>{"Pressed"}));
}

TEST_F(ButtonTest, ButtonRemovedWhileHeldIsForgotten) {
    Button* button = add_counted(kButtonRect, "Gone");
    frame();
    press(kInside);
    button->remove_later();
    // Removal is deferred, so a frame runs before the release to let it take effect; the release
    // then has no button to reach.
    frame();
    release(kInside);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, StateFollowsHoverAndHold) {
    Button* button = add_at<Button>(kButtonRect);
    frame();
    EXPECT_EQ(button->state(), ButtonState::normal);
    move(kInside);
    EXPECT_EQ(button->state(), ButtonState::hover);
    press(kInside);
    EXPECT_EQ(button->state(), ButtonState::pressed);
    move(kOutside);
    // The look returns to normal while the pointer is away, but the hold itself lasts, so coming
    // back shows pressed again without a new press.
    EXPECT_EQ(button->state(), ButtonState::normal);
    EXPECT_TRUE(button->is_held());
    move(kInside);
    EXPECT_EQ(button->state(), ButtonState::pressed);
    release(kInside);
    EXPECT_EQ(button->state(), ButtonState::hover);
}

TEST_F(ButtonTest, HeldButtonDrawsShrunkAboutItsCentre) {
    Button* button = add_at<Button>(kButtonRect);
    // Merges the bounds of all the button's draw commands, so the check covers everything it draws
    // and not just its first shape.
    auto widest = [&] {
        const auto commands = commands_of(button);
        Rect all = bounds_of(commands.front());
        for (const auto& command : commands)
            all = all.merged(bounds_of(command));
        return all;
    };
    frame();
    const Rect normal = widest();
    press(kInside);
    const Rect held = widest();
    // Only the drawing shrinks by PRESS_SCALE. Equal centres rule out scaling about a corner,
    // which would shift the middle by half the lost size.
    EXPECT_NEAR(held.size.x, normal.size.x * Button::PRESS_SCALE, 1.0f);
    EXPECT_NEAR(held.center().x, normal.center().x, 0.5f);
    EXPECT_NEAR(held.center().y, normal.center().y, 0.5f);
}

TEST_F(ButtonTest, ToggleFlipsOnEachClickAndSaysSoAfterTheStage) {
    auto* toggle = add_at<ToggleButton>(kButtonRect, "Vibration");
    stage.control_pressed.connect([&](Element*) { log.push_back("control"); });
    toggle->toggled.connect([&](bool on) { log.push_back(on ? "on" : "off"); });
    click(kInside);
    EXPECT_TRUE(toggle->is_on());
    click(kInside);
    EXPECT_FALSE(toggle->is_on());
    // Each flip follows the stage's signal, so a stage handler runs before the toggled handler of
    // the same click.
    EXPECT_EQ(log, (std::vector<std::string>{"control", "on", "control", "off"}));
}

TEST_F(ButtonTest, ToggleSetQuietlyOrToTheSameStateEmitsNothing) {
    ToggleButton toggle;
    int emitted = 0;
    toggle.toggled.connect([&](bool) { ++emitted; });
    // The second argument chooses whether toggled is emitted. This call changes the state
    // silently, the next one asks for a signal but changes nothing, and only the third does both.
    toggle.set_on(true, false);
    toggle.set_on(true, true);
    EXPECT_EQ(emitted, 0);
    toggle.set_on(false, true);
    EXPECT_EQ(emitted, 1);
    EXPECT_FALSE(toggle.is_on());
}

// Escape presses the topmost back button that is shown and enabled, once; the others, and
// buttons not marked for it, stay untouched, and with none able the key goes on unhandled.
struct CancelCase {
    // The case's name in the test output. An empty list in the last field also means that the key
    // must reach the stage's unhandled signal.
    const char* what;
    bool top_hidden;
    bool top_disabled;
    bool bottom_cancels;
    std::vector<std::string> pressed;
};
class ButtonCancel : public ButtonTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(ButtonCancel, PressesTheTopmostShownEnabledCancelButton) {
    const CancelCase& c = GetParam();
    add_counted({0, 0, 100, 100}, "Back")->set_cancels(c.bottom_cancels);
    Button* close = add_counted({200, 0, 100, 100}, "Close");
    close->set_cancels(true);
    close->set_visible(!c.top_hidden);
    close->set_disabled(c.top_disabled);
    // Added last and so later in tree order than both others, but never marked for cancelling: it
    // must be passed over.
    add_counted({400, 0, 100, 100}, "Plain");
    bool reached_stage = false;
    stage.input_unhandled.connect([&](const InputEvent&) { reached_stage = true; });
    send(InputEvent::key_event("Escape", true));
    frame();
    EXPECT_EQ(log, c.pressed);
    EXPECT_EQ(reached_stage, c.pressed.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonCancel,
                         testing::Values(CancelCase{"top", false, false, true, {"Close"}},
                                         CancelCase{"top_hidden", true, false, true, {"Back"}},
                                         CancelCase{"top_disabled", false, true, true, {"Back"}},
                                         CancelCase{"none_able", true, false, false, {}}),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

TEST_F(ButtonTest, MinimumSizeFitsTheCaptionWithPadding) {
    Button* button = add_at<Button>(kButtonRect);
    button->set_text("开始游戏");
    // The outline adds to the measured text, so it is set to zero to leave four characters of one
    // em each plus the padding on both sides.
    button->text_style().outline_width = 0.0f;
    const float size = button->text_style().size;
    EXPECT_FLOAT_EQ(button->minimum_size().x, 4 * size + 2 * Button::CAPTION_PADDING.x);
}

}  // namespace
}  // namespace engine
