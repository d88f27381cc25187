/*
 * Checks that script text becomes the right timed pointer, touch and key events, and that wrong
 * text is refused with a message naming file and line. The first half reads parsed scripts back
 * through describe(), which turns events into one line of text to compare with the expected one.
 * The later tests play scripts forward: events_until() and captures_until() are called with a
 * growing time and hand over what has come due since the last call. Targets written as @NAME are
 * resolved only then, through a lookup function that Screen supplies from a map the test can
 * change between calls.
 */
#include "engine/input/input_script.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "print_math.hpp"
#include "support/temp_dir.hpp"
#include "write_file.hpp"

namespace {

using engine::InputEvent;
using engine::InputScript;
using engine::Vec2;
using Kind = InputEvent::Kind;

// The time is printed with three decimals, so 0.5 + 1/60 reads 0.517 and any time below 10 s takes
// five characters plus a space. hand_out() relies on that width to cut the time off again.
// Coordinates are printed in their shortest form, 1280 and not 1280.0.
std::string describe(const InputScript::TimedEvent& timed) {
    const InputEvent& e = timed.event;
    const char* state = e.pressed ? "down" : "up";
    switch (e.kind) {
        case Kind::mouse_button:
            return fmt::format("{:.3f} button{} {} {},{}", timed.time, e.button, state,
                               e.position.x, e.position.y);
        case Kind::mouse_motion:
            return fmt::format("{:.3f} move {},{} by {},{}", timed.time, e.position.x, e.position.y,
                               e.relative.x, e.relative.y);
        case Kind::touch:
            return fmt::format("{:.3f} touch{} {} {},{}", timed.time, e.touch_index, state,
                               e.position.x, e.position.y);
        case Kind::touch_drag:
            return fmt::format("{:.3f} touch{} move {},{} by {},{}", timed.time, e.touch_index,
                               e.position.x, e.position.y, e.relative.x, e.relative.y);
        case Kind::key:
            return fmt::format("{:.3f} key {} {}", timed.time, e.key, state);
    }
    return "?";
}

// Joins the events in the order the script holds them, so comparing the text also checks the
// sorting. A script without events gives an empty text.
std::string describe(const InputScript& script) {
    std::vector<std::string> parts;
    for (const auto& timed : script.events())
        parts.push_back(describe(timed));
    return fmt::format("{}", fmt::join(parts, "; "));
}

// Uses EXPECT and not ASSERT because ASSERT macros return without a value and so only work in void
// functions. If parsing fails, the test is marked as failed with the parser's message and goes on
// with an empty script.
InputScript parsed(std::string_view text) {
    std::string error;
    auto script = InputScript::parse(text, "input.txt", error);
    EXPECT_TRUE(script) << error;
    return script.value_or(InputScript{});
}

// A whole script, possibly of several lines, and the text describe() must give for all its events.
struct GoodCase {
    const char* text;
    const char* events;
};

class InputScriptGoodTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(InputScriptGoodTest, GivesTheseEvents) {
    EXPECT_EQ(describe(parsed(GetParam().text)), GetParam().events);
}

// A click, a touch or a key without an explicit end is released one frame later: 1.2 + 1/60 shows
// as 1.217. A release or touch_up away from the last position first adds a move, so from 10,10 to
// 30,-5 it reads "by 20,-15". A drag of 0 seconds still makes one move, straight to its end. The
// report case begins with a UTF-8 byte order mark and has CRLF line ends, blank lines and a
// trailing comment, none of which may give an event or an error.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptGoodTest,
    ::testing::Values(
        // The mouse first moves to where it presses.
        GoodCase{"0.5 click 1280 720",
                 "0.500 move 1280,720 by 0,0; 0.500 button1 down 1280,720; "
                 "0.517 button1 up 1280,720"},
        GoodCase{"1 move 10 10\n1.5 press 10 10\n2 release 30 -5",
                 "1.000 move 10,10 by 0,0; 1.500 button1 down 10,10; "
                 "2.000 move 30,-5 by 20,-15; 2.000 button1 up 30,-5"},
        GoodCase{"1.2 touch 0 900 500", "1.200 touch0 down 900,500; 1.217 touch0 up 900,500"},
        GoodCase{"0 touch_down 2 10 10\n0.1 touch_move 2 15 20\n0.2 touch_up 2 40 20",
                 "0.000 touch2 down 10,10; 0.100 touch2 move 15,20 by 5,10; "
                 "0.200 touch2 move 40,20 by 25,0; 0.200 touch2 up 40,20"},
        GoodCase{"3.0 key F8", "3.000 key F8 down; 3.017 key F8 up"},
        GoodCase{"3 key_down AC Back\n3.5\tkey_up   AC   Back",
                 "3.000 key AC Back down; 3.500 key AC Back up"},
        GoodCase{"0 drag 0 0 10 20 0",
                 "0.000 move 0,0 by 0,0; 0.000 button1 down 0,0; "
                 "0.000 move 10,20 by 10,20; 0.000 button1 up 10,20"},
        // Sorted by time; equal times keep the written order.
        GoodCase{"2 key B\n1 key_down A\n1 key_down C",
                 "1.000 key A down; 1.000 key C down; 2.000 key B down; 2.017 key B up"},
        GoodCase{"\xEF\xBB\xBF# a bug report\r\n\r\n  \t\r\n0.25 key Escape # cancel\r\n",
                 "0.250 key Escape down; 0.267 key Escape up"},
        GoodCase{"1e-1 move 1.5e2 -0", "0.100 move 150,-0 by 0,0"}, GoodCase{"", ""}));

// One wrong line and the message for it, without the file and line prefix that the test adds
// itself.
struct BadCase {
    const char* line;
    const char* error;
};

class InputScriptBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(InputScriptBadTest, NamesTheFileAndLine) {
    // A comment and a blank line come first, so the wrong line is the third: skipped lines must
    // count too. The good line after it checks that parsing does not carry on and succeed, or
    // blame a later line.
    const std::string text = std::string("# header\n\n") + GetParam().line + "\n0 quit\n";
    std::string error;
    EXPECT_FALSE(InputScript::parse(text, "input.txt", error));
    EXPECT_EQ(error, std::string("input.txt:3: ") + GetParam().error);
}

// The time is judged before the action, so "click 1 2" complains about its time. Words that common
// number parsers accept, such as nan, inf and 0x10, are not numbers here. 1e39 is a number but
// exceeds the largest float, about 3.4e38, hence its own message. An overlong action is quoted by
// its first 32 characters and "...", which keeps the message short.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadTest,
    ::testing::Values(
        BadCase{"0.5 clik 1 2", "unknown action 'clik'"},
        BadCase{"click 1 2", "time 'click' is not a number"},
        BadCase{"-1 click 1 2", "time '-1' is before the start"},
        BadCase{"nan click 1 2", "time 'nan' is not a number"},
        BadCase{"inf quit", "time 'inf' is not a number"},
        BadCase{"0x10 quit", "time '0x10' is not a number"},
        BadCase{"1.5", "an action must follow the time"},
        BadCase{"1.5 # only a comment", "an action must follow the time"},
        BadCase{"1 click 1", "click needs X Y or @NAME"},
        BadCase{"1 click 1 2 3", "unexpected '3' after click"},
        BadCase{"1 click a 2", "x 'a' is not a number"},
        BadCase{"1 move 1 1e39", "y '1e39' is out of range"},
        BadCase{"1 touch 10 1 2", "touch index '10' must be a whole number from 0 to 9"},
        BadCase{"1 touch_down -1 1 2", "touch index '-1' must be a whole number from 0 to 9"},
        BadCase{"1 touch_up 1.5 1 2", "touch index '1.5' must be a whole number from 0 to 9"},
        BadCase{"1 touch_move 0 1", "touch_move needs I X Y or I @NAME"},
        BadCase{"1 drag 0 0 1 1", "drag needs X1 Y1 X2 Y2 SECONDS [touch I], an end may be @NAME"},
        BadCase{"1 drag 0 0 1 1 -0.5", "drag duration must be from 0 to 10 seconds"},
        BadCase{"1 drag 0 0 1 1 1e9", "drag duration must be from 0 to 10 seconds"},
        BadCase{"1 drag 0 0 1 1 0.5 touch",
                "drag needs X1 Y1 X2 Y2 SECONDS [touch I], an end may be @NAME"},
        BadCase{"1 drag 0 0 1 1 0.5 finger 1", "unexpected 'finger' after the drag duration"},
        BadCase{"1 drag 0 0 1 1 0.5 touch 1 2", "unexpected '2' after drag"},
        BadCase{"1 key", "key needs NAME"}, BadCase{"1 quit now", "unexpected 'now' after quit"},
        BadCase{"1 capture", "capture needs NAME"},
        BadCase{"1 capture ../up", "capture name '../up' is not letters, digits, '_' and '-'"},
        BadCase{"1 capture shot.png",
                "capture name 'shot.png' is not letters, digits, '_' and '-'"},
        BadCase{"1 clickclickclickclickclickclickclickclick",
                "unknown action 'clickclickclickclickclickclickcl...'"}));

// The number of moves is duration times 60: 0.1 s gives 6, spread evenly over the distance. The
// way of 200,100 is thus cut into steps of about 33.3,16.7.
TEST(InputScriptTest, DragMovesOncePerFrame) {
    const InputScript script = parsed("1.0 drag 100 100 300 200 0.1");
    const auto& events = script.events();
    // Move there, press, six moves, release.
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(describe(events[1]), "1.000 button1 down 100,100");
    // Events 0 and 1 are the first move and the press, so drag move k sits at index k + 1. The
    // first one comes a frame after the press, at 1 + 1/60, and the sixth at 1.1 together with the
    // release.
    for (size_t k = 1; k <= 6; ++k) {
        const auto& move = events[k + 1];
        EXPECT_EQ(move.event.kind, Kind::mouse_motion);
        EXPECT_NEAR(move.time, 1.0 + static_cast<double>(k) / 60.0, 1e-9);
        EXPECT_NEAR(move.event.relative.x, 200.0f / 6, 1e-3f);
        EXPECT_NEAR(move.event.relative.y, 100.0f / 6, 1e-3f);
    }
    // Compared without the tolerance used above: the last move has to arrive at the written end
    // and not at a sum of rounded steps.
    EXPECT_EQ(events[7].event.position, Vec2(300, 200));
    EXPECT_EQ(describe(events[8]), "1.100 button1 up 300,200");
}

// A finger has no position before it goes down, so unlike the mouse drag this one starts with the
// press and no move. 0.05 s gives 3 steps of 10 each, and every event carries index 3.
TEST(InputScriptTest, FingerDragKeepsToItsFinger) {
    const InputScript script = parsed("0 drag 0 0 30 0 0.05 touch 3");
    EXPECT_EQ(describe(script),
              "0.000 touch3 down 0,0; 0.017 touch3 move 10,0 by 10,0; "
              "0.033 touch3 move 20,0 by 10,0; 0.050 touch3 move 30,0 by 10,0; "
              "0.050 touch3 up 30,0");
}

// Sorting works on single events, not on lines. The key pressed at 0.020 falls between the drag
// moves at 1/60 (0.017) and 2/60 (0.033), and its release at 0.020 + 1/60 (0.037) lands before the
// last move.
TEST(InputScriptTest, DragsInterleaveWithOtherLines) {
    const InputScript script = parsed("0.02 key Space\n0 drag 0 0 30 0 0.05");
    EXPECT_EQ(describe(script),
              "0.000 move 0,0 by 0,0; 0.000 button1 down 0,0; 0.017 move 10,0 by 10,0; "
              "0.020 key Space down; 0.033 move 20,0 by 10,0; 0.037 key Space up; "
              "0.050 move 30,0 by 10,0; 0.050 button1 up 30,0");
}

TEST(InputScriptTest, HandsOutEventsAsTheyComeDue) {
    InputScript script = parsed("0.5 click 100 100\n1 key F8\n2 quit\n1.5 quit");
    // events_until() appends to this list and does not clear it, so the sizes checked below are
    // running totals.
    std::vector<InputEvent> due;
    script.events_until(0.49, due);
    EXPECT_TRUE(due.empty());
    // Thirty frames of 1/60 s fall a hair short of 0.5 s: the event still comes due.
    double now = 0.0;
    for (int frame = 0; frame < 30; ++frame)
        now += InputScript::FRAME;
    // At half a second the click's move and press are due, which makes 2. Its release, one frame
    // later, has to wait.
    script.events_until(now, due);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_TRUE(due[1].is_pointer_press());
    // Asking again for the same time must add nothing, or a frame that repeats its time would
    // press twice.
    script.events_until(now, due);
    EXPECT_EQ(due.size(), 2u);
    // A long jump hands over everything still waiting: the click's release and the key's press and
    // release bring 2 to 5. The quit lines add no events.
    script.events_until(5.0, due);
    EXPECT_EQ(due.size(), 5u);
    EXPECT_TRUE(script.finished());

    // With several quit lines the earliest counts, 1.5 here, although 2 is written first.
    EXPECT_EQ(script.quit_time(), 1.5);
    EXPECT_FALSE(script.quit_due(1.4));
    EXPECT_TRUE(script.quit_due(1.5));
    // A time that is not a number must not end the run.
    EXPECT_FALSE(script.quit_due(std::nan("")));
}

// Captures are handed over by name through a call of their own. They are sorted by time, and the
// two at 0.5 keep their written order. The empty answer at 1.0 shows that names already given are
// not repeated.
TEST(InputScriptTest, HandsOutCapturesOnceEachInTheOrderOfTime) {
    InputScript script = parsed("2 capture later\n0.5 capture first-one\n0.5 capture first_two");
    EXPECT_TRUE(script.captures_until(0.49).empty());
    EXPECT_EQ(script.captures_until(0.5), (std::vector<std::string>{"first-one", "first_two"}));
    EXPECT_TRUE(script.captures_until(1.0).empty());
    EXPECT_EQ(script.captures_until(9.0), std::vector<std::string>{"later"});
}

TEST(InputScriptTest, RefusesScriptsThatWouldFloodTheQueue) {
    std::string text;
    // A drag of 10 s makes 600 moves, and with press and release at least 602 events. For the
    // limit of 1000000 the division gives 1661, and two more lines make 1663 x 602 = 1001126
    // events, just over it.
    const int lines = static_cast<int>(InputScript::MAX_EVENTS / 602) + 2;
    for (int i = 0; i < lines; ++i)
        text += "0 drag 0 0 100 100 10\n";
    std::string error;
    EXPECT_FALSE(InputScript::parse(text, "flood.txt", error));
    // The line number is left open, since it depends on how many events each drag adds up to.
    EXPECT_THAT(error, ::testing::MatchesRegex("flood\\.txt:[0-9]+: more than 1000000 events"));
}

// Unlike parse(), which is told a name to show, load() puts the path it was given in front of its
// messages.
TEST(InputScriptTest, LoadsAFileAndNamesItInErrors) {
    vk_test::TempDir dir;
    const auto good = write_file(dir.path() / "input.txt", "0.5 click 1 1\n4.0 quit\n");
    std::string error;
    const auto script = InputScript::load(good, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->quit_time(), 4.0);

    const auto bad = write_file(dir.path() / "bad.txt", "0.5 click 1 1\n0.6 tap 1 1\n");
    EXPECT_FALSE(InputScript::load(bad, error));
    EXPECT_EQ(error, bad.string() + ":2: unknown action 'tap'");

    // The error text is reused from the load before, whose message does not hold "absent.txt", so
    // a match proves it was written anew.
    EXPECT_FALSE(InputScript::load(dir.path() / "absent.txt", error));
    EXPECT_THAT(error, ::testing::HasSubstr("absent.txt"));
}

}  // namespace

namespace {

// Hands out every event, aiming named lines at these elements, and describes them.
struct Screen {
    using Elements = std::map<std::string, Vec2, std::less<>>;
    explicit Screen(Elements shown) : elements(std::move(shown)) {}

    // Read at the moment of each lookup, so a test can move or rename elements between two calls
    // of events_until().
    Elements elements;
    // Every path looked up, in order, including those that were not found. Tests use it to see
    // when and how often names are resolved.
    std::vector<std::string> asked;

    // The returned function keeps a pointer to this Screen, so the Screen must stay alive and in
    // place for as long as it is used.
    InputScript::FindTarget finder() {
        return [this](std::string_view path) -> std::optional<Vec2> {
            asked.emplace_back(path);
            // The map compares with std::less<>, so a string_view can be searched for without
            // building a std::string first.
            const auto it = elements.find(path);
            return it == elements.end() ? std::nullopt : std::optional<Vec2>(it->second);
        };
    }
};

// Asks for a time far beyond any script here, so one call hands over everything. The events handed
// out carry no time, so describe() gets 0.0 and the six characters "0.000 " are cut off again.
std::string hand_out(InputScript& script, Screen& screen) {
    std::vector<InputEvent> due;
    EXPECT_TRUE(script.events_until(1e9, due, screen.finder())) << script.failure();
    std::vector<std::string> parts;
    for (const InputEvent& event : due)
        parts.push_back(describe(InputScript::TimedEvent{0.0, event}).substr(6));
    return fmt::format("{}", fmt::join(parts, "; "));
}

// A script with @NAME targets and the text of its events without times.
struct NamedCase {
    const char* text;
    const char* events;
};

class InputScriptNamedTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(InputScriptNamedTest, AimsAtTheElementsCentre) {
    Screen screen{{{"PauseButton", {100, 50}},
                   {"Cell2", {400, 300}},
                   {"Cell3", {430, 360}},
                   {"Center/Panel/VBox/ExitButton", {1280, 900}}}};
    InputScript script = parsed(GetParam().text);
    EXPECT_EQ(hand_out(script, screen), GetParam().events);
}

// Names and plain coordinates may be mixed at the two ends of a drag. Distances follow from the
// resolved points: from 100,50 to Cell2 at 400,300 is 300,250, and Cell2 to Cell3 in 0.05 s is
// 30,60 split into 3 moves of 10,20. A drag of 0.016 s is shorter than one frame and still makes
// one move over the whole way.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptNamedTest,
    ::testing::Values(
        NamedCase{"2.0 click @PauseButton",
                  "move 100,50 by 0,0; button1 down 100,50; button1 up 100,50"},
        NamedCase{"0 click @Center/Panel/VBox/ExitButton",
                  "move 1280,900 by 0,0; button1 down 1280,900; button1 up 1280,900"},
        // A pointer that stood elsewhere moves over; the distances are the real ones.
        NamedCase{"0 move 10 10\n1 press @PauseButton\n2 release @Cell2\n3 move 0 0",
                  "move 10,10 by 0,0; move 100,50 by 90,40; button1 down 100,50; "
                  "move 400,300 by 300,250; button1 up 400,300; move 0,0 by -400,-300"},
        NamedCase{"0 move @Cell2", "move 400,300 by 0,0"},
        NamedCase{"3.0 touch 0 @Cell2", "touch0 down 400,300; touch0 up 400,300"},
        NamedCase{"0 touch_down 1 @Cell2\n1 touch_move 1 @Cell3\n2 touch_up 1 @Cell2",
                  "touch1 down 400,300; touch1 move 430,360 by 30,60; "
                  "touch1 move 400,300 by -30,-60; touch1 up 400,300"},
        NamedCase{"4.0 drag @Cell2 @Cell3 0.05",
                  "move 400,300 by 0,0; button1 down 400,300; move 410,320 by 10,20; "
                  "move 420,340 by 10,20; move 430,360 by 10,20; button1 up 430,360"},
        NamedCase{"0 drag @Cell2 460 240 0.05 touch 2",
                  "touch2 down 400,300; touch2 move 420,280 by 20,-20; "
                  "touch2 move 440,260 by 20,-20; touch2 move 460,240 by 20,-20; "
                  "touch2 up 460,240"},
        NamedCase{"0 drag 370 330 @Cell2 0.016",
                  "move 370,330 by 0,0; button1 down 370,330; move 400,300 by 30,-30; "
                  "button1 up 400,300"}));

TEST(InputScriptTest, BadTargetsNameTheFileAndLine) {
    // These mistakes show in the text alone, so parse() refuses them without any screen. A name is
    // a path split at '/', and every part must hold something. A target takes the place of both X
    // and Y, which is why a number after it is unexpected.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"1 click @", "target '@' has an empty name in its path"},
        {"1 click @Panel//Exit", "target '@Panel//Exit' has an empty name in its path"},
        {"1 move @/Exit", "target '@/Exit' has an empty name in its path"},
        {"1 press @Exit 20", "unexpected '20' after press"},
        {"1 touch @Exit", "touch index '@Exit' must be a whole number from 0 to 9"},
        {"1 touch_up 0", "touch_up needs I X Y or I @NAME"},
        {"1 drag @A 0.5", "drag needs X1 Y1 X2 Y2 SECONDS [touch I], an end may be @NAME"},
        {"1 drag @A @B", "drag needs X1 Y1 X2 Y2 SECONDS [touch I], an end may be @NAME"},
        {"1 drag @A @B @C", "duration '@C' is not a number"},
    };
    for (const auto& [line, message] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(std::string("0 key A\n") + line, "input.txt", error))
            << line;
        EXPECT_EQ(error, std::string("input.txt:2: ") + message) << line;
    }
}

TEST(InputScriptTest, ANameNothingOnScreenCarriesStopsTheScriptAtItsLine) {
    InputScript script = parsed(
        "0.5 click @PauseButton\n\n1.0 key P\n2.0 click @QuitButton\n"
        "3.0 key Q");
    Screen screen{{{"PauseButton", {100, 50}}}};
    std::vector<InputEvent> due;
    ASSERT_TRUE(script.events_until(1.5, due, screen.finder()));
    EXPECT_EQ(due.size(), 5u);
    EXPECT_FALSE(script.events_until(5.0, due, screen.finder()));
    EXPECT_EQ(script.failure(), "input.txt:4: nothing visible on screen is named @QuitButton");
    // Nothing from the failing line on is handed out, however often it is asked again.
    EXPECT_FALSE(script.events_until(5.0, due, screen.finder()));
    EXPECT_EQ(due.size(), 5u);
    // A stopped script still has events waiting, so it does not count as finished. A caller has to
    // look at the false result or failure() as well, or it would wait for the end in vain.
    EXPECT_FALSE(script.finished());
    // Without a way to look names up, no name is found.
    InputScript blind = parsed("0 click @PauseButton");
    EXPECT_FALSE(blind.events_until(1.0, due));
    EXPECT_EQ(blind.failure(), "input.txt:1: nothing visible on screen is named @PauseButton");
}

TEST(InputScriptTest, NamesAreLookedUpWhenTheLineComesDueAndADragKeepsItsStart) {
    InputScript script = parsed("1.0 click @Button\n2.0 drag @Cell2 @Cell3 0.1");
    Screen screen{{{"Button", {10, 10}}, {"Cell2", {400, 300}}, {"Cell3", {460, 300}}}};
    std::vector<InputEvent> due;
    ASSERT_TRUE(script.events_until(0.9, due, screen.finder()));
    // At 0.9 no named line is due yet, so nothing may have been looked up.
    EXPECT_TRUE(screen.asked.empty());

    // The screen changed before the click came due: it goes where the button is now.
    screen.elements["Button"] = {700, 80};
    ASSERT_TRUE(script.events_until(1.5, due, screen.finder()));
    ASSERT_EQ(due.size(), 3u);
    // Event 0 is the move to the button. Press and release both go to the new place, so the click
    // is not split between two points.
    EXPECT_EQ(due[1].position, Vec2(700, 80));
    EXPECT_EQ(due[2].position, Vec2(700, 80));

    // The dragged cell follows the drag; the drag goes on to where it was aimed at first.
    ASSERT_TRUE(script.events_until(2.05, due, screen.finder()));
    // At 2.05 the drag is about half way. Moving both cells now would bend the rest of the drag if
    // its ends were looked up again.
    screen.elements["Cell2"] = due.back().position;
    screen.elements["Cell3"] = {0, 0};
    ASSERT_TRUE(script.events_until(3.0, due, screen.finder()));
    EXPECT_EQ(due.back().position, Vec2(460, 300));
    // Each name was asked for once, although the drag handed out its moves over two calls.
    EXPECT_EQ(screen.asked, (std::vector<std::string>{"Button", "Cell2", "Cell3"}));
}

}  // namespace
