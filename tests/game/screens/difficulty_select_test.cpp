// The level select from its real layout: the locks the progress file gives, the run a level
// press starts, the locked and coming-soon dialogs, the difficulty highlight, the star chest's
// redemptions and refusals, and the ways out (back, settings, Escape).
#include "game/screens/difficulty_select.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/ack_dialog.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/app/run_report.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/screens/settings.hpp"
#include "game/services/save_game.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using engine::Value;
using game::DifficultySelect;

namespace {

// Serves both as the name to instantiate and as the path the stage is told, so reports and
// current_screen_path() can be compared with it. It is a string_view, so joining or handing it on
// as a string needs an explicit std::string.
constexpr std::string_view LAYOUT = "scenes/difficulty_select";
// A layout that exists, standing in for the screens the select leads to.
constexpr const char* ELSEWHERE = "scenes/plant_card";

// Gives both the name of a level button and its path from the screen, for example "Level_3" for 3,
// with "/Lock" appended to reach the picture on it. This works only while the level buttons are
// direct children of the screen.
std::string level_path(int level) {
    return "Level_" + std::to_string(level);
}

// GoogleTest builds one of these for each test, so stage, services and log start anew. A test
// writes the progress file, calls open(), then presses through click(), tap() or escape() and
// reads the result back by path. Tests that loop over cases call open() again in each pass, which
// replaces the screen; a reference taken from the earlier screen must not be used after that.
struct DifficultySelectFixture : ::testing::Test {
    vk_test::GameStage game;
    vk_test::LogCapture log;

    // Runs before the test body, so the services are attached before a screen is set up on the
    // stage.
    void SetUp() override { game.services().attach(game.stage()); }

    // Opening the stream truncates the file, so each call replaces all earlier progress and a key
    // left out is gone. The section header is added here; `keys` brings its own line ends. The
    // temporary stream closes at the end of the statement, so the text is on disk before the next
    // line runs.
    void write_progress(const std::string& keys) {
        std::ofstream(game.services().save_game().progress_path()) << "[progress]\n" << keys;
    }
    // Returns the raw text rather than parsed values, so comparing two readings shows a rewrite of
    // any kind. A file that cannot be opened gives an empty string.
    std::string progress_text() {
        std::ifstream in(game.services().save_game().progress_path());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The screen as the game opens it; `extra` children join the layout's before set-up.
    // A target left null keeps the layout's.
    DifficultySelect& open(std::vector<std::unique_ptr<engine::Element>> extra = {},
                           const char* next = nullptr, const char* back = nullptr) {
        // The built element is owned here until set_screen takes it; `made` only points into it.
        // Moving the owner does not move the object, so the pointer and the returned reference
        // stay good until the stage replaces the screen.
        auto built = game.layouts().instantiate(LAYOUT);
        auto* made = dynamic_cast<DifficultySelect*>(built.element.get());
        // Throws because the ASSERT macros can only return from a void function. GoogleTest
        // reports the exception as a failure of the running test, with the loader's message in it.
        if (!made)
            throw std::runtime_error(std::string(LAYOUT) + ": " + built.message);
        // The test is for null, not for an empty string: "" does replace the layout's target,
        // which is how the cases with nowhere to go are made.
        if (next)
            made->next_scene_path = next;
        if (back)
            made->back_scene_path = back;
        // Added before set_screen, since set-up is when the screen gathers its level buttons;
        // Level_11 is counted only because it is already a child by then.
        for (auto& element : extra)
            made->add_child(std::move(element));
        // Hands ownership to the stage under the same path the game uses, so current_screen_path()
        // reads as it would after a normal change.
        game.stage().set_screen(std::move(built.element), std::string(LAYOUT));
        game.stage().frame(0.0);  // drawn, so its controls are under the pointer
        return *made;
    }
    // Clicks the centre of the element at `path` on the current screen.
    void click(std::string_view path) {
        // The point is worked out once, before the press, so the release lands on the same spot
        // even if the press moved or replaced something. The click goes to a place on the screen
        // and not to the element itself: whatever lies on top there receives it, which the test
        // with the open chest relies on.
        const engine::Rect box =
            vk_test::found_at<engine::UiElement>(game.screen(), path).global_rect();
        const engine::Vec2 at = box.position + box.size * 0.5f;
        // Press and release each get a frame of their own, so the press has been handled before
        // the release arrives. A screen change asked for by the click is in place when this
        // returns, and the tests check it straight away.
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        game.stage().frame(1.0 / 60.0);
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        game.stage().frame(1.0 / 60.0);
    }
    // The same gesture by touch instead of mouse, with the same rule of one frame for each half.
    // The locked level test uses it for its second press, so both kinds of input reach a level
    // button.
    void tap(std::string_view path) {
        const engine::Rect box =
            vk_test::found_at<engine::UiElement>(game.screen(), path).global_rect();
        const engine::Vec2 at = box.position + box.size * 0.5f;
        game.stage().push_input(InputEvent::touch(at, 0, true));
        game.stage().frame(1.0 / 60.0);
        game.stage().push_input(InputEvent::touch(at, 0, false));
        game.stage().frame(1.0 / 60.0);
    }
    // Both halves of the key are queued for a single frame. One call must take one step only: it
    // closes what is open or goes back, not both, and the tests count on that.
    void escape() {
        game.stage().push_input(InputEvent::key_event("Escape", true));
        game.stage().push_input(InputEvent::key_event("Escape", false));
        game.stage().frame(1.0 / 60.0);
    }
    // Looks the path up on the screen that is current at the time of the call, so after a change
    // it searches the new one. The reference belongs to that screen and ends with it.
    template <class T>
    T& at(std::string_view path) {
        return vk_test::found_at<T>(game.screen(), path);
    }
    std::string label(std::string_view path) { return at<engine::Label>(path).text(); }
    bool shown(std::string_view path) { return at<engine::UiElement>(path).is_visible_in_tree(); }
    // A running total, not a count for one press. Tests take a reading first and compare the
    // difference, so sounds from earlier passes do not matter.
    size_t clicks() { return game.audio().play_count("ui_click.mp3"); }
    // The ids come out in the order of STAR_PLANTS, so an expected list has to follow that order
    // too: tomato, cactus, cucumber. It looks only at the disabled state and does not ask whether
    // the chest is open.
    std::vector<std::string> enabled_redeems() {
        std::vector<std::string> enabled;
        for (const auto& plant : DifficultySelect::STAR_PLANTS) {
            if (!at<engine::Button>(plant.redeem_button).disabled())
                enabled.emplace_back(plant.plant_id);
        }
        return enabled;
    }
};

// The name is what makes the screen take it for a level button, so level_button(11) is found as
// "Level_11" and reads "11". It is a plain button without the Lock child that the layout's own ten
// have.
std::unique_ptr<engine::Button> level_button(int level) {
    return std::make_unique<engine::Button>(level_path(level), std::to_string(level));
}

// Which levels look open follows the progress file and never passes ten; a level button
// made by hand (Level_11) joins the layout's ten in number order.
TEST_F(DifficultySelectFixture, LevelsLookOpenUpToTheUnlockedLevelAndNeverPastTen) {
    // `progress` is null for no file at all. `unlocked` is the number the screen reports and
    // `last_open` the highest button drawn as open; they differ only when the file goes beyond
    // ten, as 12 against 10 in the last case.
    struct Case {
        const char* progress;
        int unlocked;
        int last_open;
        const char* stars;
    };
    // With no file, level 1 is open and the stars read 0. A file that leaves out star_count also
    // reads 0.
    const Case cases[] = {{nullptr, 1, 1, "0"},
                          {"unlocked_level = 2\n", 2, 2, "0"},
                          {"unlocked_level = 4\nstar_count = 3\n", 4, 4, "3"},
                          {"unlocked_level = 12\nstar_count = 11\n", 12, 10, "11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress ? c.progress : "no progress file");
        // Clears what the previous pass wrote, so the null case really has no file. Removing a
        // file that is not there is no error, so the first pass needs no check.
        std::filesystem::remove(game.services().save_game().progress_path());
        if (c.progress)
            write_progress(c.progress);
        // Filled with push_back because a braced list would have to copy its elements, and a
        // unique_ptr cannot be copied.
        std::vector<std::unique_ptr<engine::Element>> extra;
        extra.push_back(level_button(11));
        DifficultySelect& select = open(std::move(extra));

        EXPECT_EQ(select.unlocked_level(), c.unlocked);
        EXPECT_EQ(select.level_button_count(), 11u);
        for (int level = 1; level <= 11; ++level) {
            // Traced for an unlocked level of 4: buttons 1 to 4 have full opacity and 5 to 11 have
            // LOCKED_ALPHA. For 12 the limit is 10, so Level_11 is still dim although the progress
            // has passed it.
            const bool open = level <= c.last_open;
            const auto& button = at<engine::Button>(level_path(level));
            EXPECT_FLOAT_EQ(button.opacity(), open ? 1.0f : DifficultySelect::LOCKED_ALPHA)
                << level;
            // Locked levels only look locked. They stay enabled because a disabled button would
            // not pass on the press that brings up the dialog.
            EXPECT_FALSE(button.disabled()) << level;
            // The hand-made eleventh button has no Lock child to look up.
            if (level <= 10) {
                EXPECT_EQ(shown(level_path(level) + "/Lock"), !open) << level;
            }
        }
        EXPECT_EQ(label("StarCountLabel"), c.stars);
        EXPECT_FALSE(select.chest_open());
        EXPECT_EQ(game.services().bgm.player()->stream_path(), game::BgmPlayer::BACKGROUND_TRACK);
    }
}

// "Level_x" has the prefix but no number, so it must not count as a level button. The screen is
// built in code with two children and lacks its other controls as well; set-up has to log the
// missing levels, carry on and still fill in the stars. No frame is run, so all this must happen
// within set_screen.
TEST_F(DifficultySelectFixture, ALayoutWithoutLevelButtonsSaysSoAndTheRestStillWorks) {
    auto bare = std::make_unique<DifficultySelect>();
    bare->add_child(std::make_unique<engine::Button>("Level_x", "?"));
    bare->add_child(std::make_unique<engine::Label>("StarCountLabel"));
    write_progress("star_count = 2\n");
    game.stage().set_screen(std::move(bare), std::string(LAYOUT));
    EXPECT_TRUE(
        log.contains(spdlog::level::err, "DifficultySelect: 场景里没有任何 Level_N 按钮节点。"));
    EXPECT_EQ(label("StarCountLabel"), "2");
}

// A level beyond the unlocked one names the level to clear first, in one dialog made on
// first use; the run is not touched and the screen stays. Escape closes the dialog first.
TEST_F(DifficultySelectFixture, ALockedLevelSaysWhichLevelToClearAndStays) {
    write_progress("unlocked_level = 2\n");
    DifficultySelect& select = open();
    // A value that no press in this test would write, so a changed run cannot go unnoticed.
    game.services().run_state.selected_level = 7;
    const engine::Element* screen = game.stage().current_screen();
    const size_t clicks_before = clicks();

    click(level_path(3));
    // Held by reference across the rest of the test. Closing the dialog hides it and does not
    // destroy it, so the same object can be asked again after Escape and compared by address with
    // the one the second press shows.
    const auto& dialog = at<engine::AckDialog>("LockedDialog");
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.title(), "提示");
    EXPECT_EQ(dialog.button_text(), "好的");
    // The level named is the one before the pressed level, not the highest one open: level 3 names
    // 2 here, and below level 6 names 5 although only level 2 is open.
    EXPECT_EQ(dialog.text(), "尚未解锁！通关第 2 关后开启");
    EXPECT_EQ(clicks() - clicks_before, 1u);

    escape();
    EXPECT_FALSE(dialog.visible());
    tap(level_path(6));
    EXPECT_EQ(&at<engine::AckDialog>("LockedDialog"), &dialog);
    EXPECT_EQ(dialog.text(), "尚未解锁！通关第 5 关后开启");

    EXPECT_EQ(game.stage().current_screen(), screen);
    // -1 is the screen's value for no level chosen, so a locked press has not even been noted as a
    // choice.
    EXPECT_EQ(select.selected_level(), -1);
    EXPECT_EQ(game.services().run_state.selected_level, 7);
}

// An open level writes the level, normal difficulty and the default hero only while none
// is chosen, then moves on; a way on that is empty or cannot start is logged and stays.
TEST_F(DifficultySelectFixture, AnOpenLevelWritesTheRunAndMovesOn) {
    // `hero_before` empty means none chosen yet. `leaves` says whether the screen should change;
    // the run is expected to be written either way.
    struct Case {
        const char* hero_before;
        const char* hero_after;
        const char* next;  // null: the layout's own, the hero select
        bool leaves;
    };
    // The first two cases differ only in the hero: an empty one becomes cabbage, carrot is kept.
    // The last two keep the hero of the first and break the way on, first with an empty path and
    // then with a layout that does not exist.
    const Case cases[] = {{"", "cabbage", nullptr, true},
                          {"carrot", "carrot", nullptr, true},
                          {"", "cabbage", "", false},
                          {"", "cabbage", "scenes/nowhere", false}};
    for (const Case& c : cases) {
        const std::string_view next = c.next ? c.next : "scenes/character_select";
        SCOPED_TRACE(std::string("hero '") + c.hero_before + "', next '" + std::string(next) + "'");
        log.clear();
        write_progress("unlocked_level = 3\n");
        game::RunState& run = game.services().run_state;
        // Assigns into the services' own object, so `run` keeps referring to the state the screen
        // writes. It resets whatever the previous case left before the hero and difficulty are
        // set.
        run = game::RunState{};
        run.selected_character = c.hero_before;
        run.selected_difficulty = 3;
        DifficultySelect& select = open({}, c.next);
        // Kept as an address to compare with. After a successful change the object may be gone, so
        // it is never dereferenced.
        const engine::Element* screen = game.stage().current_screen();
        std::vector<int> selected;
        select.difficulty_selected.connect([&selected](int level) { selected.push_back(level); });

        click(level_path(2));
        // These four checks hold for the failing cases as well: the run is written and the signal
        // sent before the way on is tried, and a failure does not undo them.
        EXPECT_EQ(run.selected_level, 2);
        EXPECT_EQ(run.selected_difficulty, DifficultySelect::DIFFICULTY_NORMAL);
        EXPECT_EQ(run.selected_character, c.hero_after);
        EXPECT_EQ(selected, std::vector<int>{2});
        EXPECT_EQ(game.stage().current_screen() != screen, c.leaves);
        if (c.leaves) {
            EXPECT_EQ(game.stage().current_screen_path(), next);
        }
        // The error number is taken from the enum and not typed in, so the expected message
        // follows if the enum's values are rearranged.
        const std::string failed =
            "DifficultySelect: 加载场景 'scenes/nowhere' 失败 (error " +
            std::to_string(static_cast<int>(engine::ScreenError::not_found)) + ")。";
        // Compared with a condition instead of merely expected, so each case also proves that the
        // other cases' messages are absent. That needs the log.clear() at the top of the pass.
        EXPECT_EQ(log.contains(spdlog::level::err, failed), next == "scenes/nowhere");
        EXPECT_EQ(log.contains(spdlog::level::warn,
                               "DifficultySelect: next_scene_path 为空,没有可加载的下一场景。"),
                  next.empty());
    }
}

// Hard, endless and a level past ten that the progress calls open all show the coming-soon
// dialog and leave the highlight and the run alone.
TEST_F(DifficultySelectFixture, WhatIsNotBuiltYetShowsComingSoonAndChangesNothing) {
    // With 12 unlocked, Level_11 counts as open by progress, so its press must end in the
    // coming-soon dialog and not in the locked one.
    write_progress("unlocked_level = 12\n");
    for (const std::string control : {"HardButton", "EndlessButton", "Level_11"}) {
        SCOPED_TRACE(control);
        // Set again in each pass, so a write by one control cannot hide behind the one before.
        game.services().run_state.selected_level = 4;
        std::vector<std::unique_ptr<engine::Element>> extra;
        extra.push_back(level_button(11));
        DifficultySelect& select = open(std::move(extra));
        const engine::Element* screen = game.stage().current_screen();
        const size_t clicks_before = clicks();

        click(control);
        EXPECT_TRUE(at<engine::AckDialog>("ComingSoonDialog").visible());
        EXPECT_EQ(clicks() - clicks_before, 1u);
        EXPECT_EQ(select.selected_difficulty(), DifficultySelect::DIFFICULTY_NORMAL);
        EXPECT_FLOAT_EQ(at<engine::Button>("EasyButton").opacity(), 1.0f);
        // Checked after pressing Hard or Endless too: the highlight has to stay on Easy and must
        // not follow the press.
        EXPECT_FLOAT_EQ(at<engine::Button>("HardButton").opacity(),
                        DifficultySelect::UNSELECTED_DIFFICULTY_ALPHA);
        EXPECT_FLOAT_EQ(at<engine::Button>("EndlessButton").opacity(),
                        DifficultySelect::UNSELECTED_DIFFICULTY_ALPHA);
        EXPECT_EQ(game.stage().current_screen(), screen);
        EXPECT_EQ(game.services().run_state.selected_level, 4);

        // The dialog covers the screen and is closed by its own button before EasyButton is
        // pressed. That button sounds a click as well, so the total runs 1 for the control, 2 for
        // the confirmation and 3 for EasyButton.
        click("ComingSoonDialog/Panel/ConfirmButton");
        EXPECT_FALSE(at<engine::AckDialog>("ComingSoonDialog").visible());
        click("EasyButton");  // already normal: only the click
        EXPECT_EQ(select.selected_difficulty(), DifficultySelect::DIFFICULTY_NORMAL);
        EXPECT_EQ(clicks() - clicks_before, 3u);
    }
}

// Three stars reach the first three plants; redeeming the cucumber spends them all, writes
// the file, owns the plant for the run and leaves every redeem button disabled.
TEST_F(DifficultySelectFixture, RedeemingSpendsTheStarsOnceAndShowsThePlantOwned) {
    write_progress("unlocked_level = 4\nstar_count = 3\ncleared_levels = [1, 2, 3]\n");
    open();
    click("ChestButton");
    // Fatal on failure, since the checks below are about what the open chest shows.
    ASSERT_TRUE(shown("StarChestOverlay"));
    // Eggplant is missing from the list because it costs 5 and there are only 3 stars.
    EXPECT_EQ(enabled_redeems(), (std::vector<std::string>{"tomato", "cactus", "cucumber"}));
    EXPECT_EQ(label("StarChestOverlay/StarTotal"), "3");
    // The paths and costs come from the screen's own table, so this checks the table against the
    // layout: each cost label shows its number, each icon the roster's picture, and the button
    // itself carries no text.
    for (const auto& plant : DifficultySelect::STAR_PLANTS) {
        EXPECT_EQ(label(plant.cost_label), std::to_string(plant.cost));
        EXPECT_TRUE(at<engine::Button>(plant.redeem_button).text().empty());
        const std::string icon = std::string(plant.redeem_button) + "/Icon";
        EXPECT_EQ(at<engine::Picture>(icon).picture(),
                  game::PlantRoster::texture_for(plant.plant_id));
        EXPECT_FALSE(shown(std::string(plant.redeem_button) + "/Owned"));
    }

    click("StarChestOverlay/RedeemCucumber");
    // Taken after the press, to ask the saved state on its own account. File, run and labels are
    // three separate records of one purchase, and the checks below require all three to agree.
    const game::SaveGame save = game.services().save_game();
    EXPECT_EQ(save.load_star_count(), 0);
    EXPECT_TRUE(save.has_redeemed_star_plant("cucumber"));
    EXPECT_TRUE(save.is_plant_unlocked("cucumber"));
    // at() throws when the plant is missing, which fails the test instead of quietly adding an
    // entry as operator[] would.
    EXPECT_EQ(game.services().run_state.owned_plants.at("cucumber"), 1);
    EXPECT_EQ(label("StarCountLabel"), "0");
    EXPECT_EQ(label("StarChestOverlay/StarTotal"), "0");
    // Cucumber costs 3, so 3 - 3 leaves 0 stars and nothing can be afforded.
    EXPECT_TRUE(enabled_redeems().empty());
    EXPECT_TRUE(shown("StarChestOverlay/RedeemCucumber/Owned"));

    // A later clear brings the stars back; the cucumber stays bought.
    save.record_clear(1);
    // The clear was recorded directly in the save, past the screen on show, so a new screen is
    // opened to read it. The new one starts with its chest closed.
    open();
    click("ChestButton");
    EXPECT_EQ(enabled_redeems(), (std::vector<std::string>{"tomato", "cactus"}));
    EXPECT_TRUE(shown("StarChestOverlay/RedeemCucumber/Owned"));
}

// A redemption the file refuses (the stars were spent since the chest was drawn, or the
// plant was already bought) changes nothing on screen, in the file or in the run.
TEST_F(DifficultySelectFixture, ARefusedRedemptionChangesNothing) {
    // `progress_at_press` replaces the whole file between drawing the chest and pressing the
    // button, so the screen is working from figures that no longer hold.
    struct Case {
        const char* name;
        const char* progress_at_press;
    };
    const Case cases[] = {{"too few stars", "star_count = 0\n"},
                          {"already redeemed", "star_count = 3\nredeemed_plants = [\"tomato\"]\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run outlives the screens of earlier passes, so it is emptied here for the check that
        // nothing was added.
        game.services().run_state.owned_plants.clear();
        // The order matters: the chest has to be drawn with 3 stars, or the tomato button would be
        // disabled and the press would never reach the save. Only then is the file swapped.
        write_progress("unlocked_level = 4\nstar_count = 3\n");
        open();
        click("ChestButton");
        write_progress(c.progress_at_press);
        // Read after the swap, so the comparison below covers the press alone.
        const std::string before = progress_text();

        click("StarChestOverlay/RedeemTomato");
        EXPECT_EQ(progress_text(), before);
        EXPECT_TRUE(game.services().run_state.owned_plants.empty());
        // Still 3 even in the case whose file now says 0: a refusal does not redraw the figures
        // from the file.
        EXPECT_EQ(label("StarCountLabel"), "3");
        EXPECT_EQ(label("StarChestOverlay/StarTotal"), "3");
    }
}

// Nothing is written before open(), so the stars fall back to 0 and each redemption is out of
// reach. The costs do not come from the file, so eggplant still reads 5.
TEST_F(DifficultySelectFixture, WithoutAProgressFileNothingCanBeRedeemed) {
    open();
    click("ChestButton");
    EXPECT_TRUE(enabled_redeems().empty());
    EXPECT_EQ(label("StarChestOverlay/StarTotal"), "0");
    EXPECT_EQ(label("StarChestOverlay/EggplantNumber"), "5");
}

// The open chest takes the presses beneath it; Escape closes it (or a dialog) before it goes
// back.
TEST_F(DifficultySelectFixture, EscapeClosesTheChestFirstThenGoesBack) {
    // No progress is needed: level 1 is open without a file, so a press that got through the chest
    // would start a run and change the screen. That is what gives the press below its meaning.
    open();
    const engine::Element* screen = game.stage().current_screen();
    click("ChestButton");
    click(level_path(1));  // beneath the open chest: the panel takes the press
    EXPECT_EQ(game.stage().current_screen(), screen);
    escape();
    EXPECT_FALSE(shown("StarChestOverlay"));
    EXPECT_EQ(game.stage().current_screen(), screen);
    // Opened again to cover the other way of closing it, the chest's own button.
    click("ChestButton");
    click("StarChestOverlay/CloseButton");
    EXPECT_FALSE(shown("StarChestOverlay"));

    // Brings up a dialog with the chest closed. The first Escape may only close it; the next one
    // finds nothing open and goes back.
    click("HardButton");
    escape();
    EXPECT_FALSE(at<engine::AckDialog>("ComingSoonDialog").visible());
    EXPECT_EQ(game.stage().current_screen(), screen);
    escape();
    EXPECT_EQ(game.stage().current_screen_path(), "scenes/start_screen");
}

// The back signal is sent once in every case, even when there is nowhere to go or the target fails
// to load. The screen changes only in the case where no message is expected.
TEST_F(DifficultySelectFixture, BackLeavesForItsTargetOrSaysWhyItCannot) {
    // `back` null keeps the layout's target, while "" empties it. `logged` null means the screen
    // leaves without a complaint.
    struct Case {
        const char* back;
        const char* logged;
    };
    // A named string, because the last case keeps a pointer into it; it has to outlive the array
    // and stay unchanged.
    const std::string cannot = "DifficultySelect: 返回 'scenes/nowhere' 失败 (error " +
                               std::to_string(static_cast<int>(engine::ScreenError::not_found)) +
                               ")。";
    const Case cases[] = {{nullptr, nullptr},  // the layout's own, the start screen
                          {"", "DifficultySelect: back_scene_path 为空,没有可返回的场景。"},
                          {"scenes/nowhere", cannot.c_str()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("back '") + (c.back ? c.back : "scenes/start_screen") + "'");
        log.clear();
        DifficultySelect& select = open({}, nullptr, c.back);
        const engine::Element* screen = game.stage().current_screen();
        int backs = 0;
        select.back_requested.connect([&backs] { ++backs; });
        click("BackButton");
        EXPECT_EQ(backs, 1);
        EXPECT_EQ(game.stage().current_screen() != screen, c.logged == nullptr);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        } else {
            EXPECT_EQ(game.stage().current_screen_path(), "scenes/start_screen");
        }
    }
}

// The settings come up in place of the level select and close to a fresh one.
TEST_F(DifficultySelectFixture, SettingsReplaceTheScreenAndCloseBackToAFreshOne) {
    // Level 3 differs from the default of 1, so finding it again at the end shows that the fresh
    // screen has read the progress too.
    write_progress("unlocked_level = 3\n");
    open();
    click("SettingsButton");
    // The cast is checked with a fatal assertion because the pointer is used just below.
    auto* settings = dynamic_cast<game::Settings*>(game.stage().current_screen());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(game.stage().current_screen_path(), "scenes/settings");
    // The level select gives the settings its own path to return to; the close button below leads
    // there.
    EXPECT_EQ(settings->back_scene_path, LAYOUT);
    EXPECT_TRUE(shown("Scenery"));

    click("CloseButton");
    // A new object, found by asking the stage again; nothing from the screen opened at the start
    // is reused.
    auto* fresh = dynamic_cast<DifficultySelect*>(game.stage().current_screen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(game.stage().current_screen_path(), LAYOUT);
    EXPECT_EQ(fresh->unlocked_level(), 3);
}

// Three ways to fail, each with its own message: an empty path is only a warning, a layout that
// does not exist is an error, and one that loads but whose root is not a Settings is an error too.
// In each case the level select stays the current screen.
TEST_F(DifficultySelectFixture, SettingsThatCannotComeUpAreLoggedAndTheScreenStays) {
    struct Case {
        const char* path;
        spdlog::level::level_enum level;
        std::string logged;
    };
    const Case cases[] = {
        {"", spdlog::level::warn, "DifficultySelect: settings_scene_path 为空,无法打开设置。"},
        {"scenes/nowhere", spdlog::level::err,
         "DifficultySelect: 加载 settings 场景 'scenes/nowhere' 失败。"},
        {ELSEWHERE, spdlog::level::err,
         "DifficultySelect: settings 场景根节点不是 Settings 类型。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("settings '") + c.path + "'");
        log.clear();
        DifficultySelect& select = open();
        // Set after the screen is up, so this works because the path is read when the button is
        // pressed and not during set-up.
        select.settings_scene_path = c.path;
        const engine::Element* screen = game.stage().current_screen();
        click("SettingsButton");
        EXPECT_EQ(game.stage().current_screen(), screen);
        EXPECT_TRUE(log.contains(c.level, c.logged));
    }
}

// The press has one effect to check, a warning that the daily tasks are not implemented yet; no
// dialog or change of screen is expected.
TEST_F(DifficultySelectFixture, TheStarButtonOnlySaysDailyTasksAreNotThereYet) {
    open();
    const engine::Element* screen = game.stage().current_screen();
    click("StarButton");
    EXPECT_TRUE(log.contains(spdlog::level::warn,
                             "DifficultySelect: 左下角小星星按钮已按下,每日任务尚未实现。"));
    EXPECT_EQ(game.stage().current_screen(), screen);
}

TEST_F(DifficultySelectFixture, TheReportListsWhatTheScreenShows) {
    // Four stars less the tomato's cost of 1 give the 3 in the report. Cactus was bought before
    // tomato, yet the report puts tomato first, so the list does not follow the order of purchase.
    write_progress("unlocked_level = 3\nstar_count = 4\nredeemed_plants = [\"cactus\"]\n");
    open();
    click("ChestButton");
    click("StarChestOverlay/RedeemTomato");
    const nlohmann::json report = game::RunReport::build(game.stage(), 1.0);
    EXPECT_EQ(report["screen"], LAYOUT);
    // In a braced json value, a list made up of pairs that start with a string becomes an object,
    // while the two plant ids, being plain strings, become an array.
    EXPECT_EQ(
        report["menu"],
        (nlohmann::json{{"unlocked_level", 3}, {"stars", 3}, {"redeemed", {"tomato", "cactus"}}}));
}

}  // namespace
