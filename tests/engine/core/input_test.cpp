/*
 * Tests how a Stage hands pointer, touch and key input to elements. Pads and Listeners write what
 * they receive into one shared log, and the tests compare that log, order included, with the
 * expected lines. Events are pushed to the stage and delivered by a following frame. Pointer
 * targets come from what an earlier frame drew, so tests run a frame after adding or moving pads
 * and before clicking.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/pointer_target.hpp"

using namespace engine;

namespace {

// A square that logs the pointer input it gets.
class Pad : public Element, public PointerTarget {
public:
    Pad(std::string name, Rect rect, PointerRule rule, std::vector<std::string>& log)
        : Element(std::move(name)), rect_(rect), rule_(rule), log_(log) {}

    PointerTarget* pointer_target() override { return this; }
    PointerRule pointer_rule() const override { return rule_; }
    bool hit_test(Vec2 local) const override { return rect_.contains(local); }
    // Logs "up" for whatever is not a press, so pointer motion shows up as "up" too;
    // HoverEntersAndExits expects that. The position is local to the pad.
    void pointer_input(InputEvent& event) override {
        log_.push_back(name() + (event.pressed ? " down" : " up") + " at " +
                       std::to_string(static_cast<int>(event.position.x)));
        // Changes the rule while the press is still being handled, which is the moment the
        // rule-change test is about.
        if (event.pressed && rule_after_press_)
            rule_ = *rule_after_press_;
    }
    // A press changes the rule, as a picker that closes on a tap beside it.
    void change_rule_when_pressed(PointerRule rule) { rule_after_press_ = rule; }
    void pointer_entered() override { log_.push_back(name() + " entered"); }
    void pointer_exited() override { log_.push_back(name() + " exited"); }
    const std::string& tooltip() const override { return tooltip_; }

private:
    Rect rect_;
    PointerRule rule_;
    std::optional<PointerRule> rule_after_press_;
    std::vector<std::string>& log_;
    // tooltip() returns a reference, so the string has to live in the pad.
    std::string tooltip_;
};

// Takes keys and unhandled clicks that reach the tree.
class Listener : public Element {
public:
    Listener(std::string name, std::vector<std::string>& log, bool consume)
        : Element(std::move(name)), log_(log), consume_(consume) {}
    // An event without a key name is logged as a pointer event. Marking it handled keeps it from
    // the listeners after this one and from the stage's input_unhandled signal.
    void unhandled_input(InputEvent& event) override {
        log_.push_back(name() + " unhandled " + (event.key.empty() ? "pointer" : event.key));
        if (consume_)
            event.handled = true;
    }

private:
    std::vector<std::string>& log_;
    bool consume_;
};

struct InputFixture : ::testing::Test {
    Stage stage{Clock::Mode::simulated};
    Element* screen = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        auto s = std::make_unique<Element>("Screen");
        // Taken before the move, as s is null afterwards; the stage owns the screen.
        screen = s.get();
        stage.set_screen(std::move(s));
    }
    // The rect is where the pad can be hit, in its own space; the pad itself stays at its parent's
    // origin until a test moves it.
    Pad* pad(std::string name, Rect rect, PointerRule rule, Element* parent = nullptr) {
        return (parent ? parent : screen)->emplace_child<Pad>(std::move(name), rect, rule, log);
    }
    void click(Vec2 at) {
        // Press and release are both pushed before the single frame, so that frame delivers the
        // pair in order.
        stage.push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        stage.push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        stage.frame(Stage::STEP);
    }
};

}  // namespace

TEST_F(InputFixture, PointerRulesDecideWhoBelowAlsoHearsIt) {
    struct Case {
        PointerRule top_rule;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {PointerRule::catch_input, {"Top down at 50", "Top up at 50"}},
        {PointerRule::pass,
         {"Top down at 50", "Bottom down at 50", "Top up at 50", "Bottom up at 50"}},
        {PointerRule::ignore, {"Bottom down at 50", "Bottom up at 50"}},
    };
    for (const auto& c : cases) {
        log.clear();
        auto* holder = screen->emplace_child<Element>();
        pad("Bottom", {0, 0, 100, 100}, PointerRule::catch_input, holder);
        // Added after Bottom and on the same layer, so Top lies above it.
        pad("Top", {0, 0, 100, 100}, c.top_rule, holder);
        stage.frame(Stage::STEP);  // targets come from what was drawn
        click({50, 50});
        // The rule is printed as a number to tell which case failed.
        EXPECT_EQ(log, c.expected) << static_cast<int>(c.top_rule);
        // Clears both pads before the next case, or they would go on logging. The frame of length
        // 0 carries out the removal without moving time.
        holder->remove_later();
        stage.frame(0);
    }
}

TEST_F(InputFixture, TheRuleAPressFindsDecidesEvenIfHandlingItChangesTheRule) {
    struct Case {
        PointerRule before, after;
        std::vector<std::string> expected;
    };
    // In the first case Top stops catching during its own press, yet Bottom hears neither press
    // nor release. In the second Top starts catching during the press, yet Bottom still hears
    // both.
    const std::vector<Case> cases = {
        {PointerRule::catch_input, PointerRule::ignore, {"Top down at 50", "Top up at 50"}},
        {PointerRule::pass,
         PointerRule::catch_input,
         {"Top down at 50", "Bottom down at 50", "Top up at 50", "Bottom up at 50"}},
    };
    for (const auto& c : cases) {
        log.clear();
        auto* holder = screen->emplace_child<Element>();
        pad("Bottom", {0, 0, 100, 100}, PointerRule::catch_input, holder);
        pad("Top", {0, 0, 100, 100}, c.before, holder)->change_rule_when_pressed(c.after);
        stage.frame(Stage::STEP);
        click({50, 50});
        EXPECT_EQ(log, c.expected) << static_cast<int>(c.before);
        holder->remove_later();
        stage.frame(0);
    }
}

TEST_F(InputFixture, HigherLayerWinsOverTreeOrderAndPositionsAreLocal) {
    auto* low = pad("Low", {0, 0, 100, 100}, PointerRule::catch_input);
    // Layer 5 puts Low above High, although High comes later in the tree.
    low->set_layer(5);
    auto* high = pad("High", {0, 0, 100, 100}, PointerRule::catch_input);
    high->set_position({20, 0});
    stage.frame(Stage::STEP);
    click({60, 10});
    EXPECT_EQ(log.front(), "Low down at 60");
    log.clear();
    // Below High's untouched layer now, so High gets the click. It was moved 20 to the right, so
    // 60 on the stage is 40 in its own space.
    low->set_layer(-1);
    stage.frame(Stage::STEP);
    click({60, 10});
    EXPECT_EQ(log.front(), "High down at 40");  // local to the moved pad
}

TEST_F(InputFixture, ThePressedElementKeepsTheReleaseAndMotion) {
    pad("Button", {0, 0, 100, 100}, PointerRule::catch_input);
    stage.frame(Stage::STEP);
    stage.push_input(InputEvent::mouse_button({50, 50}, InputEvent::left, true));
    stage.frame(Stage::STEP);
    // Something appears above it, and the pointer leaves it before the release.
    pad("Cover", {0, 0, 500, 500}, PointerRule::catch_input);
    stage.frame(Stage::STEP);
    // This point is outside Button and inside Cover, but the release goes to the element that took
    // the press. Button lies at the origin, so its local x is 300 as well.
    stage.push_input(InputEvent::mouse_button({300, 300}, InputEvent::left, false));
    stage.frame(Stage::STEP);
    EXPECT_EQ(log, (std::vector<std::string>{"Button down at 50", "Button up at 300"}));
}

TEST_F(InputFixture, TouchesAreTrackedByIndex) {
    pad("Left", {0, 0, 100, 100}, PointerRule::catch_input);
    pad("Right", {200, 0, 100, 100}, PointerRule::catch_input);
    stage.frame(Stage::STEP);
    // The two touches overlap in time. Each release must find the pad that its own index pressed,
    // whatever the other finger did in between.
    stage.push_input(InputEvent::touch({50, 50}, 0, true));
    stage.push_input(InputEvent::touch({250, 50}, 1, true));
    stage.push_input(InputEvent::touch({60, 50}, 0, false));
    stage.push_input(InputEvent::touch({260, 50}, 1, false));
    stage.frame(Stage::STEP);
    // Right reports 250 and not 50, because its rect is shifted while the element itself lies at
    // the origin.
    EXPECT_EQ(log, (std::vector<std::string>{"Left down at 50", "Right down at 250",
                                             "Left up at 60", "Right up at 260"}));
}

TEST_F(InputFixture, UnhandledInputGoesToTheTreeTopmostFirstUntilHandled) {
    // Front is added later and so is asked first. It consumes, which is why Back logs nothing
    // until Front is removed.
    screen->emplace_child<Listener>("Back", log, false);
    screen->emplace_child<Listener>("Front", log, true);
    pad("Button", {0, 0, 100, 100}, PointerRule::catch_input);
    int unhandled = 0;
    stage.input_unhandled.connect([&](const InputEvent&) { ++unhandled; });
    stage.frame(Stage::STEP);

    stage.push_input(InputEvent::key_event("Escape", true));
    stage.frame(Stage::STEP);
    EXPECT_EQ(log, std::vector<std::string>{"Front unhandled Escape"});
    // The signal is for input that no listener handled, and Front handled this key.
    EXPECT_EQ(unhandled, 0);

    log.clear();
    click({50, 50});  // the button takes it: nothing reaches the tree
    EXPECT_EQ(log, (std::vector<std::string>{"Button down at 50", "Button up at 50"}));

    screen->find("Front")->remove_later();
    stage.frame(Stage::STEP);
    log.clear();
    // This misses the button, so press and release both pass Back, which doesn't consume, and
    // reach the signal.
    click({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"Back unhandled pointer", "Back unhandled pointer"}));
    // Counted over the whole test: two from this click and none from the click on the button.
    EXPECT_EQ(unhandled, 2);
}

TEST_F(InputFixture, PausedElementsGetNoInputButOverlaysDo) {
    pad("Battle", {0, 0, 100, 100}, PointerRule::catch_input);
    auto* overlay = stage.add_overlay(std::make_unique<Element>("Overlay"));
    // The overlay hangs on the stage beside the screen, so the pause that silences Battle doesn't
    // reach the pad below it.
    pad("Menu", {200, 0, 100, 100}, PointerRule::catch_input, overlay);
    stage.set_paused(true);
    stage.frame(Stage::STEP);
    click({50, 50});
    click({250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Menu down at 250", "Menu up at 250"}));
}

TEST_F(InputFixture, HoverEntersAndExits) {
    pad("A", {0, 0, 100, 100}, PointerRule::catch_input);
    stage.frame(Stage::STEP);
    stage.push_input(InputEvent::mouse_motion({50, 50}, {}));
    stage.push_input(InputEvent::mouse_motion({150, 50}, {}));
    stage.frame(Stage::STEP);
    // Entering comes before the motion that caused it. The second motion leaves the pad, so the
    // pad logs the exit but not the motion at 150.
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "A up at 50", "A exited"}));
}

TEST(InputEventTest, CancelActionIsEscapeOrBackPressedOnce) {
    EXPECT_TRUE(InputEvent::key_event("Escape", true).is_cancel());
    EXPECT_TRUE(InputEvent::key_event("AC Back", true).is_cancel());
    EXPECT_FALSE(InputEvent::key_event("Escape", false).is_cancel());
    // The same key press with the third argument set no longer counts as cancel.
    EXPECT_FALSE(InputEvent::key_event("Escape", true, true).is_cancel());
    EXPECT_FALSE(InputEvent::key_event("F8", true).is_cancel());
}

TEST_F(InputFixture, WithoutRecordingTheDrawingInputStillFindsItsTargets) {
    pad("Button", {0, 0, 100, 100}, PointerRule::catch_input);
    // Turning the recording off empties the canvas, but the frame must still collect the pointer
    // targets for the click that follows.
    stage.set_recording(false);
    stage.frame(Stage::STEP);
    EXPECT_TRUE(stage.canvas().commands().empty());
    click({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Button down at 50", "Button up at 50"}));
}
