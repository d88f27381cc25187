// The start screen on its real layout: continue enabled by the save, continuing into the
// saved level, a save that went stale while shown, and where the other two buttons lead.
#include "game/screens/start_screen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/input_event.hpp"
#include "engine/ui/button.hpp"
#include "game/battle/screen_exit.hpp"
#include "game/screens/settings.hpp"
#include "game/services/save_game.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using engine::Value;
using game::ScreenExit;
using game::StartScreen;
using vk_test::found_at;

namespace {

// Runs the start screen against real save files and checks whether continue is offered, what a
// press puts into the run and which screen the stage ends on. A test first prepares the save, then
// open() makes the start screen current and draws it, and click() presses a control by its path.
// The order matters: the button's state is settled from the save on opening, and the save is
// looked at again when continue is pressed. Results are read from the stage, the run state and the
// hand-over store, which outlive the screens.
constexpr std::string_view START = "scenes/start_screen";

// The valid baseline that the tests alter. It holds no difficulty, which the continue test relies
// on for its default of 1. Returned by value, so a change made for one case does not reach the
// next.
Value::Map saved_battle() {
    return {{"selected_level", Value(2)},
            {"selected_character", Value("carrot")},
            {"selected_loadout",
             Value(Value::List{Value("pepper"), Value("corn"), Value(""), Value("")})},
            {"current_wave", Value(4)},
            {"coins", Value(37)}};
}

struct StartScreenFixture : ::testing::Test {
    vk_test::GameStage game;
    vk_test::LogCapture log;

    // The services must be attached before open(), as the screen works with their save, run state
    // and music.
    void SetUp() override { game.services().attach(game.stage()); }

    engine::Stage& stage() { return game.stage(); }
    // Gives a SaveGame by value on each call. What one call saves the next can delete, because
    // they meet in the file and not in the object.
    game::SaveGame save() { return game.services().save_game(); }
    void write_save_file(const std::string& text) {
        // Writing by hand goes round SaveGame::save(), so the folder may not exist yet.
        std::filesystem::create_directories(save().save_path().parent_path());
        // The stream is a temporary: it replaces any earlier text and is closed at the end of this
        // statement, so the whole file is written before a screen reads it.
        std::ofstream(save().save_path()) << text;
    }

    StartScreen& open() {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a reference.
        EXPECT_EQ(stage().change_screen(START), engine::ScreenError::ok);
        game.advance(1.0 / 60.0);  // drawn, so its buttons are under the pointer
        // Looked up again on each call. Opening replaces the current screen, so a reference from
        // an earlier open() must not be used afterwards.
        return vk_test::found(dynamic_cast<StartScreen*>(stage().current_screen()),
                              "the start screen");
    }
    // A press and release at the middle of the element, a frame apart.
    void click(const engine::Element& from, std::string_view path) {
        const engine::Vec2 at = found_at<engine::UiElement>(from, path).global_rect().center();
        stage().push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        game.advance(1.0 / 60.0);
        // Uses the stored point and does not touch `from` again, so the element may be gone by the
        // time of the release.
        stage().push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        game.advance(1.0 / 60.0);
    }
    const engine::Button& continue_button(const StartScreen& screen) {
        return found_at<engine::Button>(screen, "ContinueButton");
    }
};

TEST_F(StartScreenFixture, ContinueIsEnabledOnlyByASaveThatCanBeContinued) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so rows can be written as plain lambdas that reach its
        // save helpers without capturing anything.
        std::function<void(StartScreenFixture&)> prepare;
        bool enabled;
    };
    // Makes a preparer that saves the baseline with one key changed. A nil value drops the key
    // instead: the "no level" row passes Value(), so selected_level is missing from the file and
    // not stored as an empty entry.
    const auto saved_with = [](const char* key, Value value) {
        // Captured by copy, because the lambda runs long after saved_with() has returned and its
        // parameters are gone.
        return [key, value](StartScreenFixture& f) {
            Value::Map snapshot = saved_battle();
            if (value.is_nil())
                snapshot.erase(key);
            else
                snapshot[key] = value;
            ASSERT_TRUE(f.save().save(snapshot));
        };
    };
    // All rows use the same save file, each replacing or deleting what the last one left. Four
    // empty slots can be continued while an empty list cannot, so the list needs entries but no
    // plant in them.
    const Case cases[] = {
        {"no save", [](StartScreenFixture& f) { f.save().delete_save(); }, false},
        {"valid", [](StartScreenFixture& f) { ASSERT_TRUE(f.save().save(saved_battle())); }, true},
        {"four empty slots",
         saved_with("selected_loadout",
                    Value(Value::List{Value(""), Value(""), Value(""), Value("")})),
         true},
        {"version 2",
         [](StartScreenFixture& f) {
             // Written as text because save() takes only the snapshot and leaves no way to choose
             // the version.
             f.write_save_file(
                 "[meta]\nversion = 2\n[snapshot]\nselected_level = 2\n"
                 "selected_character = \"carrot\"\nselected_loadout = [\"pepper\"]\n");
         },
         false},
        {"unreadable", [](StartScreenFixture& f) { f.write_save_file("[meta\nversion = "); },
         false},
        {"no level", saved_with("selected_level", Value()), false},
        {"empty hero", saved_with("selected_character", Value("")), false},
        {"hero not a text", saved_with("selected_character", Value(3)), false},
        {"empty loadout", saved_with("selected_loadout", Value(Value::List{})), false},
        {"loadout not a list", saved_with("selected_loadout", Value("pepper")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before open(), which settles whether the button is enabled.
        c.prepare(*this);
        StartScreen& screen = open();
        EXPECT_EQ(screen.continue_enabled(), c.enabled);
        EXPECT_EQ(continue_button(screen).disabled(), !c.enabled);
        EXPECT_FLOAT_EQ(continue_button(screen).opacity(),
                        c.enabled ? 1.0f : StartScreen::CONTINUE_DISABLED_ALPHA);
        // Compares the whole object, so an additional key in the report would fail here too.
        EXPECT_EQ(screen.report(), nlohmann::json({{"continue_enabled", c.enabled}}));
        EXPECT_EQ(game.services().bgm.player()->stream_path(), game::BgmPlayer::BACKGROUND_TRACK);

        // A disabled continue takes no press.
        click(screen, "ContinueButton");
        // Only the address of `screen` is compared. In an enabled row the press has already put
        // another screen in its place, so its members must not be read any more.
        EXPECT_EQ(stage().current_screen() == &screen, !c.enabled);
    }
}

// Level, difficulty (1 when the save has none), hero and loadout come back; the talent and
// the plant levels stay; the snapshot is handed to the battle map.
TEST_F(StartScreenFixture, ContinuePutsTheRunBackAndOpensTheSavedLevelsBattle) {
    struct Case {
        int level;
        Value difficulty;
        int difficulty_after;
        const char* battle;
    };
    // One row for each battle scene: level 2 opens battle_map_2 and level 8 opens battle_map. The
    // nil difficulty leaves the key out of the save and must give 1; the stored 3 must come back
    // as 3.
    const Case cases[] = {{2, Value(), 1, "scenes/battle_map_2"},
                          {8, Value(3), 3, "scenes/battle_map"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Value::Map snapshot = saved_battle();
        snapshot["selected_level"] = Value(c.level);
        if (!c.difficulty.is_nil())
            snapshot["selected_difficulty"] = c.difficulty;
        ASSERT_TRUE(save().save(snapshot));
        game::RunState& run = game.services().run_state;
        // Differs from both expected results, 1 and 3, so a difficulty merely left as it was would
        // fail in either row.
        run.selected_difficulty = 2;
        // Talent and plant levels are not in the snapshot, so these values can be found afterwards
        // only if continuing leaves them alone.
        run.selected_talent = "power_strike";
        run.owned_plants = {{"corn", 3}};
        log.clear();

        StartScreen& screen = open();
        // As the battle map will find them; its set-up then takes the talent and the snapshot.
        Value handed_over;
        std::string talent;
        // Listens at the moment between restoring the run and entering the battle. The run state
        // and the hand-over must already be filled when the signal is raised; both values are
        // copied out here because the battle's set-up uses them up.
        screen.continue_requested.connect([this, &handed_over, &talent] {
            handed_over = game.services().hand_over.get(game::HandOverStore::RESTORE_SAVE);
            talent = game.services().run_state.selected_talent;
        });
        click(screen, "ContinueButton");

        EXPECT_EQ(stage().current_screen_path(), c.battle);
        EXPECT_EQ(run.selected_level, c.level);
        EXPECT_EQ(run.selected_difficulty, c.difficulty_after);
        EXPECT_EQ(run.selected_character, "carrot");
        EXPECT_EQ(run.selected_loadout, (std::vector<std::string>{"pepper", "corn", "", ""}));
        EXPECT_EQ(talent, "power_strike");
        EXPECT_EQ(run.owned_plants.at("corn"), 3);
        ASSERT_TRUE(handed_over.is_map());
        EXPECT_EQ(handed_over.as_map().at("current_wave"), Value(4));
        EXPECT_EQ(handed_over.as_map().at("selected_level"), Value(c.level));
        // The snapshot serves one battle only: it was there during the signal and is gone once the
        // map has been set up.
        EXPECT_FALSE(game.services().hand_over.has(game::HandOverStore::RESTORE_SAVE));
        // Wave 4 and 37 coins come from the baseline save, the level from the row.
        EXPECT_TRUE(log.contains(spdlog::level::info, "[StartScreen] 恢复存档: 关卡 " +
                                                          std::to_string(c.level) +
                                                          ", 角色 carrot, 当前波次 4, 金币 37"));
    }
}

TEST_F(StartScreenFixture, ASaveRemovedWhileShownTurnsContinueOffAndChangesNothing) {
    ASSERT_TRUE(save().save(saved_battle()));
    StartScreen& screen = open();
    // Fatal, since the rest means nothing unless continue was on before the save went away.
    ASSERT_TRUE(screen.continue_enabled());
    // The shown screen is not told of this; it finds out when the button is pressed.
    save().delete_save();
    // Taken as a starting count, so that the difference below is exactly the one sound of this
    // press, whatever was played before.
    const size_t clicks_before = game.audio().play_count("ui_click.mp3");

    click(screen, "ContinueButton");
    EXPECT_TRUE(log.contains(spdlog::level::warn, "[StartScreen] 存档已失效,刷新按钮。"));
    EXPECT_EQ(game.audio().play_count("ui_click.mp3") - clicks_before, 1u);
    EXPECT_FALSE(screen.continue_enabled());
    EXPECT_TRUE(continue_button(screen).disabled());
    EXPECT_FLOAT_EQ(continue_button(screen).opacity(), StartScreen::CONTINUE_DISABLED_ALPHA);
    EXPECT_EQ(stage().current_screen(), &screen);
    // Level 1 and an empty hero are the untouched run; the deleted save held 2 and "carrot", so
    // neither may have come through.
    EXPECT_EQ(game.services().run_state.selected_level, 1);
    EXPECT_EQ(game.services().run_state.selected_character, "");
    EXPECT_FALSE(game.services().hand_over.has(game::HandOverStore::RESTORE_SAVE));
}

// Escape does nothing; start leads to the level select; the settings open as a full screen
// from here and from the level select, and close back to the screen that opened them.
TEST_F(StartScreenFixture, StartAndSettingsLeadOnAndTheSettingsComeBack) {
    StartScreen& screen = open();
    // Nowhere to go back to.
    stage().push_input(InputEvent::key_event("Escape", true));
    game.advance(1.0 / 60.0);
    EXPECT_EQ(stage().current_screen(), &screen);
    int starts = 0;
    screen.start_requested.connect([&starts] { ++starts; });
    click(screen, "StartButton");
    EXPECT_EQ(starts, 1);
    // The stage is asked, not `screen`, which has been replaced by the level select.
    EXPECT_EQ(stage().current_screen_path(), ScreenExit::LEVEL_SELECT);

    for (const std::string_view from : {START, ScreenExit::LEVEL_SELECT}) {
        SCOPED_TRACE(from);
        open();
        // The level select is reached the way a player would, through the start button; for the
        // first row open() has already arrived.
        if (from != START)
            click(*stage().current_screen(), "StartButton");
        ASSERT_EQ(stage().current_screen_path(), from);
        // The current screen is fetched anew for each press, because the step before may have
        // replaced it.
        click(*stage().current_screen(), "SettingsButton");
        auto& settings = vk_test::found(dynamic_cast<game::Settings*>(stage().current_screen()),
                                        "the settings screen");
        EXPECT_TRUE(found_at<engine::UiElement>(settings, "Scenery").is_visible_in_tree());
        click(settings, "CloseButton");
        EXPECT_EQ(stage().current_screen_path(), from);
    }
}

TEST_F(StartScreenFixture, ATargetThatIsEmptyOrCannotStartKeepsTheScreen) {
    // One save serves all rows. Only the continue row needs it: without a valid save its button
    // would be disabled and the bad path never tried.
    ASSERT_TRUE(save().save(saved_battle()));
    struct Case {
        std::string StartScreen::*target;
        const char* value;
        const char* button;
        spdlog::level::level_enum level;
        const char* message;
    };
    // An empty path is a warning and nothing is tried; a path that does not load is an error that
    // names the scene and the code.
    const Case cases[] = {
        {&StartScreen::next_scene_path, "", "StartButton", spdlog::level::warn,
         "StartScreen: next_scene_path is empty; nothing to load."},
        {&StartScreen::next_scene_path, "scenes/nowhere", "StartButton", spdlog::level::err,
         "StartScreen: failed to load scene 'scenes/nowhere' (error 1)."},
        {&StartScreen::settings_scene_path, "", "SettingsButton", spdlog::level::warn,
         "StartScreen: settings_scene_path is empty; nothing to load."},
        {&StartScreen::settings_scene_path, "scenes/nowhere", "SettingsButton", spdlog::level::err,
         "StartScreen: failed to load settings scene 'scenes/nowhere' (error 1)."},
        {&StartScreen::continue_scene_path, "scenes/nowhere", "ContinueButton", spdlog::level::err,
         "[StartScreen] 跳转到 'scenes/nowhere' 失败 (error 1)。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        log.clear();
        StartScreen& screen = open();
        // Changed after opening, so the screen must read its target at the press.
        screen.*c.target = c.value;
        click(screen, c.button);
        EXPECT_TRUE(log.contains(c.level, c.message));
        // The same object must still be current, so a fresh start screen opened in its place would
        // fail as well.
        EXPECT_EQ(stage().current_screen(), &screen);
        // A continue that went nowhere leaves no snapshot for the next fresh battle.
        EXPECT_FALSE(game.services().hand_over.has(game::HandOverStore::RESTORE_SAVE));
    }
}

}  // namespace
