// The battle's flow on the real layouts: the pause menu stands the battle still, the speed
// button scales battle time, the endings record and lead on, and every exit reaches its screen.
// The screens the exits lead to are not all built, so a layout source stands in for them.
#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/core/layout_source.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/button.hpp"
#include "game/app/run_report.hpp"
#include "game/battle/battle_overlays.hpp"
#include "game/battle/levels.hpp"
#include "game/battle/pause_menu.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/screen_exit.hpp"
#include "game/battle/victory.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/screens/plant_selector_wheel.hpp"
#include "game/screens/settings.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using game::BattleMap;
using game::BattleOverlays;
using game::OverlayKind;
using game::ScreenExit;
using vk_test::found_at;

namespace {

// The level select and the talent select as bare elements; the start screen and everything
// else from the real layouts.
class MenuScreensStandIn : public engine::LayoutSource {
public:
    explicit MenuScreensStandIn(engine::LayoutSource& real) : real_(real) {}

    Result instantiate(std::string_view layout_path) override {
        for (const std::string_view screen :
             {ScreenExit::LEVEL_SELECT, ScreenExit::TALENT_SELECT}) {
            if (layout_path == screen)
                return {std::make_unique<engine::Element>(std::string(screen)),
                        engine::ScreenError::ok,
                        {}};
        }
        return real_.instantiate(layout_path);
    }

private:
    // Held by reference and not owned, so the real source has to outlive this one.
    engine::LayoutSource& real_;
};

// The menu screens as not built; everything else from the real layouts.
class MenuScreensMissing : public engine::LayoutSource {
public:
    explicit MenuScreensMissing(engine::LayoutSource& real) : real_(real) {}

    // A match returns a null element with an error, which makes the change of screen fail. Other
    // paths reach the real source, so overlays still load.
    Result instantiate(std::string_view layout_path) override {
        for (const std::string_view screen :
             {ScreenExit::START_SCREEN, ScreenExit::LEVEL_SELECT, ScreenExit::TALENT_SELECT}) {
            if (layout_path == screen)
                return {nullptr, engine::ScreenError::not_found, "not built"};
        }
        return real_.instantiate(layout_path);
    }

private:
    engine::LayoutSource& real_;
};

// Adds to the battle fixture a log capture, two layout sources for the screens behind the exits,
// and helpers that click and press keys as timed input on the stage.
class BattleFlow : public vk_test::BattleFixture {
protected:
    vk_test::LogCapture log;
    // Both sources refer to the layouts of `game`, a base class member, which is constructed
    // before them and destroyed after them.
    MenuScreensStandIn menus{game.layouts()};
    MenuScreensMissing no_menus{game.layouts()};

    engine::Stage& stage() { return game.stage(); }

    // The menu screens can be reached from now on.
    void build_menus() { serve_layouts(menus); }
    // From now on the menu screens cannot start.
    void drop_menus() { serve_layouts(no_menus); }
    // Swaps the layout source alone: the stage gets its own resources, sounds, mixer and text
    // measurer handed back. `open` instantiates battles from `game.layouts()` directly, so battles
    // still load after `drop_menus`.
    void serve_layouts(engine::LayoutSource& layouts) {
        stage().attach(&layouts, stage().resources(), stage().sounds(), stage().mixer(),
                       stage().text_measurer());
    }

    // A battle of `level` whose waves are `waves` of one second each, so it can be won soon.
    BattleMap* short_battle(int level, int waves = 1) {
        // The tweak runs before the map becomes the stage's screen, so the wave manager has the
        // short numbers when the battle starts. One wave is over after 1.5 s of play, two after
        // 2.5 s.
        return open(game::Levels::of(level).layout, level, [waves](BattleMap& map) {
            auto& manager = found_at<game::WaveManager>(map, "WaveManager");
            manager.set_total_waves(waves);
            manager.set_wave_time(1.0);
        });
    }

    // A press and release at the middle of the element, a frame apart, as a player clicks
    // what the last frame showed.
    void click(const engine::Element& from, std::string_view path) {
        // The centre is worked out before any frame of the click runs, so the element has to be in
        // its place already.
        click_at(found_at<engine::UiElement>(from, path).global_rect().center());
    }
    // Runs three frames, 0.05 s in all. A battle that is not paused moves on by that much, so
    // tests take their readings after the click and not before it.
    void click_at(engine::Vec2 centre) {
        game.advance(1.0 / 60.0);
        stage().push_input(InputEvent::mouse_button(centre, InputEvent::left, true));
        game.advance(1.0 / 60.0);
        stage().push_input(InputEvent::mouse_button(centre, InputEvent::left, false));
        game.advance(1.0 / 60.0);
    }

    // Press and release are queued together and handled in the same frame. A held key needs its
    // events pushed by hand.
    void key(const std::string& name) {
        stage().push_input(InputEvent::key_event(name, true));
        stage().push_input(InputEvent::key_event(name, false));
        game.advance(1.0 / 60.0);
    }

    std::vector<std::string> overlay_names() {
        std::vector<std::string> names;
        for (const engine::Element* overlay : stage().overlays())
            names.push_back(overlay->name());
        return names;
    }

    // Builds the report anew on each call, so it shows the state at that moment and a result must
    // not be kept across an advance.
    nlohmann::json battle_report() { return game::RunReport::build(stage(), 0.0)["battle"]; }

    game::SaveGame save() { return game.services().save_game(); }
};

// Where everything under the map stands and what it shows: equal fingerprints mean that
// nothing of the battle moved.
std::string fingerprint(const BattleMap& map) {
    // Collects one line per element, then the wave number, the time left and the coins. The text
    // is compared as a whole, so a failing test prints both states.
    std::string print;
    // A `std::function` because the lambda calls itself for the children, which it could not do by
    // name if it were declared with `auto`.
    std::function<void(const engine::Element&)> visit = [&](const engine::Element& element) {
        const engine::Vec2 at = element.global_position();
        // Three decimals hide rounding noise, so a change has to be about a thousandth of a unit
        // to show.
        print +=
            fmt::format("{}@{:.3f},{:.3f}|{:.3f}", element.name(), at.x, at.y, element.opacity());
        // Health is printed for enemies alone, so a hit that moves nothing still changes the text.
        if (const auto* enemy = dynamic_cast<const game::EnemyBase*>(&element))
            print += fmt::format(" hp {:.3f}", enemy->get_current_health());
        print += '\n';
        for (const auto& child : element.children())
            visit(*child);
    };
    visit(map);
    // These values belong to no element's position or opacity, so the walk above would miss a wave
    // clock that kept running.
    const auto& waves = found_at<game::WaveManager>(map, "WaveManager");
    return print + fmt::format("wave {} left {:.3f} coins {}", waves.get_current_wave(),
                               waves.get_time_left(), map.get_coins());
}

}  // namespace

TEST_F(BattleFlow, ThePauseMenuStandsTheBattleStillWhileItKeepsRunning) {
    // The loadout goes into the run state before the map opens, and holds the pepper that is
    // planted below.
    game.services().run_state.selected_loadout = {"pepper", "corn", "onion", "tomato"};
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);
    // Plants beside the route, enemies walking into them and the readout shaking from a hit.
    for (game::PlantCell* cell : map->get_cells())
        map->_place_plant_at(cell, "pepper");
    // Six seconds give the waves time to send enemies along the route, so there is movement for
    // the pause to stop.
    game.advance(6.0);
    map->apply_castle_damage(1);
    game.advance(0.05);
    // A control: 0.1 s of running battle has to change the fingerprint, or equal fingerprints
    // under the pause would say nothing.
    const std::string before = fingerprint(*map);
    game.advance(0.1);
    ASSERT_NE(fingerprint(*map), before) << "nothing moves: the test would prove nothing";

    click(*map, "PauseButton");
    ASSERT_EQ(overlay_names(), std::vector<std::string>{"pause_menu"});
    EXPECT_TRUE(stage().paused());
    // Taken after the click, since the battle still moves during the click's frames until the menu
    // opens.
    const std::string paused = fingerprint(*map);
    // Thirty times the 0.1 s step that changed the fingerprint above.
    game.advance(3.0);
    EXPECT_EQ(fingerprint(*map), paused);

    // The menu still takes its clicks, and the battle goes on from where it stood.
    click(*map->overlays().overlay(OverlayKind::pause_menu), game::PauseMenu::RESUME_BUTTON);
    EXPECT_TRUE(overlay_names().empty());
    EXPECT_FALSE(stage().paused());
    game.advance(0.1);
    EXPECT_NE(fingerprint(*map), paused);
}

TEST_F(BattleFlow, TheSettingsOverlaySavesTheRunningBattleAndClosesBackToIt) {
    // The character is picked here so that the snapshot can be checked for a value this test
    // chose.
    game.services().run_state.selected_character = "carrot";
    game.services().run_state.selected_loadout = {"pepper", "corn", "onion", "tomato"};
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);
    game.advance(4.0);
    click(*map, "SettingsButton");
    // The cast gives null both when no overlay is open and when it is of another kind, so the
    // assertion below covers both.
    auto* settings = dynamic_cast<game::Settings*>(map->overlays().overlay(OverlayKind::settings));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(overlay_names(), std::vector<std::string>{"settings"});
    EXPECT_TRUE(stage().paused());
    EXPECT_EQ(settings->back_scene_path, "");

    click(*settings->find_descendant("SaveGameButton"), "");
    // Reads the snapshot back through the save game, which checks what was stored and not what the
    // battle holds in memory.
    const engine::Value::Map saved = save().load_snapshot();
    ASSERT_TRUE(game::SaveGame::is_valid(saved));
    EXPECT_EQ(saved.at("current_wave").as_int(), 1);
    EXPECT_EQ(saved.at("selected_character").as_text(), "carrot");

    click(*settings->find_descendant("CloseButton"), "");
    EXPECT_TRUE(overlay_names().empty());
    EXPECT_FALSE(stage().paused());
    // The same map pointer shows that closing returns to the running battle and did not load a new
    // one.
    EXPECT_EQ(stage().current_screen(), map);

    // Escape closes it as its close button does, click included, and goes no further.
    click(*map, "SettingsButton");
    ASSERT_EQ(overlay_names(), std::vector<std::string>{"settings"});
    // Counted after the click on the settings button, so the difference below holds the sound of
    // Escape alone.
    const size_t clicks = game.audio().play_count("ui_click.mp3");
    key("Escape");
    // Had Escape gone on to the battle after closing the settings, a pause menu would be listed
    // here.
    EXPECT_TRUE(overlay_names().empty());
    EXPECT_FALSE(stage().paused());
    EXPECT_EQ(game.audio().play_count("ui_click.mp3") - clicks, 1u);
}

TEST_F(BattleFlow, FastSpeedScalesBattleTimeOnlyAndLeavingTheBattleEndsIt) {
    build_menus();
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);
    auto& speed = found_at<engine::Button>(*map, "SpeedButton");
    EXPECT_EQ(speed.tint(), engine::Rgba::white());
    EXPECT_EQ(speed.tooltip(), BattleOverlays::FAST_OFF_TOOLTIP);
    const auto& waves = found_at<game::WaveManager>(*map, "WaveManager");

    click(*map, "SpeedButton");
    EXPECT_EQ(speed.tint(), BattleOverlays::FAST_TINT);
    EXPECT_EQ(speed.tooltip(), BattleOverlays::FAST_ON_TOOLTIP);
    // Read after the click, whose own frames already ran the wave clock down a little.
    const double left = waves.get_time_left();
    const uint64_t wall = stage().clock().msec();
    game.advance(2.0);
    // 2 s of stage time at a scale of 1.5 take 3 s off the wave. The tolerance absorbs the
    // rounding to frames.
    EXPECT_NEAR(left - waves.get_time_left(), 3.0, 0.05);
    // The stage clock is not scaled: the same 2 s count as 2000 ms.
    EXPECT_EQ(stage().clock().msec() - wall, 2000u);
    EXPECT_EQ(battle_report()["time_scale"], 1.5);

    // The switch survives a pause; Space goes through the same switch.
    key("Escape");
    key("Escape");
    // The two presses opened and closed the pause menu, and the faster scale is still set.
    EXPECT_DOUBLE_EQ(stage().time_scale(), 1.5);
    key("Space");
    EXPECT_DOUBLE_EQ(stage().time_scale(), 1.0);
    EXPECT_EQ(speed.tint(), engine::Rgba::white());
    // Switched on again so that the battle is left at 1.5. Otherwise the scale of 1.0 expected
    // after the exit would prove nothing.
    key("Space");
    EXPECT_DOUBLE_EQ(stage().time_scale(), 1.5);

    click(*map, "PauseButton");
    click(*map->overlays().overlay(OverlayKind::pause_menu), game::PauseMenu::EXIT_BUTTON);
    EXPECT_EQ(stage().current_screen_path(), ScreenExit::START_SCREEN);
    EXPECT_DOUBLE_EQ(stage().time_scale(), 1.0);
    EXPECT_FALSE(stage().paused());
}

TEST_F(BattleFlow, QuickPressesOpenOnePauseMenuAndTheKeysFollowTheButtons) {
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);
    // Two clicks inside one frame, then one on what now lies over the button.
    const auto centre = found_at<engine::UiElement>(*map, "PauseButton").global_rect().center();
    game.advance(1.0 / 60.0);
    // Four events, press, release, press and release, wait for the single advance below, so the
    // second click comes before any new frame could show the menu.
    for (int i = 0; i < 2; ++i) {
        stage().push_input(InputEvent::mouse_button(centre, InputEvent::left, true));
        stage().push_input(InputEvent::mouse_button(centre, InputEvent::left, false));
    }
    game.advance(1.0 / 60.0);
    click(*map, "PauseButton");
    EXPECT_EQ(overlay_names(), std::vector<std::string>{"pause_menu"});
    EXPECT_EQ(battle_report()["overlays"], nlohmann::json::array({"pause_menu"}));
    EXPECT_EQ(battle_report()["paused"], true);

    // Each key that acts clicks as its button would; Space rests under the pause menu.
    struct Case {
        // The keys are pressed in this order, a frame apart. The other fields describe the state
        // after the last one, and `clicks` counts the click sounds of the whole row.
        std::vector<std::string> keys;
        bool menu_open;
        double time_scale;
        size_t clicks;
    };
    // P, Escape, P opens, closes and opens the menu: it ends open after 3 clicks. Escape, Space
    // ends at scale 1.0 with 1 click, since Space neither switches nor sounds under the menu. Q
    // and Return do nothing.
    for (const Case& c :
         {Case{{"Escape"}, true, 1.0, 1}, Case{{"P"}, true, 1.0, 1},
          Case{{"Escape", "P"}, false, 1.0, 2}, Case{{"P", "Escape", "P"}, true, 1.0, 3},
          Case{{"Space"}, false, 1.5, 1}, Case{{"Escape", "Space"}, true, 1.0, 1},
          Case{{"Q", "Return"}, false, 1.0, 0}}) {
        SCOPED_TRACE(fmt::format("{}", fmt::join(c.keys, " ")));
        // A new battle per row, so no menu or speed switch of the row before is left over.
        map = open("scenes/battle_map");
        ASSERT_NE(map, nullptr);
        const size_t clicks = game.audio().play_count("ui_click.mp3");
        for (const std::string& name : c.keys)
            key(name);
        EXPECT_EQ(map->overlays().is_open(OverlayKind::pause_menu), c.menu_open);
        // The menu, the pause and the overlay count have to agree, so a pause left behind by a
        // closed menu would fail here.
        EXPECT_EQ(stage().paused(), c.menu_open);
        EXPECT_EQ(stage().overlays().size(), c.menu_open ? 1u : 0u);
        EXPECT_DOUBLE_EQ(stage().time_scale(), c.time_scale);
        EXPECT_EQ(game.audio().play_count("ui_click.mp3") - clicks, c.clicks);
    }

    // A held key repeats without acting again.
    map = open("scenes/battle_map");
    // One press and three repeats make four events. If repeats acted, the menu would open, close,
    // open and close again, so finding it open shows that the first alone counted.
    stage().push_input(InputEvent::key_event("P", true));
    for (int i = 0; i < 3; ++i)
        stage().push_input(InputEvent::key_event("P", true, true));
    game.advance(1.0 / 60.0);
    EXPECT_TRUE(map->overlays().is_open(OverlayKind::pause_menu));
}

TEST_F(BattleFlow, EscapeCancelsAnOpenPickerBeforeItPauses) {
    game.services().run_state.selected_loadout = {"pepper", "corn", "onion", "tomato"};
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);
    // Clicking an empty cell brings up the plant picker.
    click_at(map->get_cells().front()->global_rect().center());
    auto& picker = vk_test::found(map->placement().picker(), "picker");
    ASSERT_TRUE(picker.is_shown());
    // This press is used up by the picker. Since no menu is open after it, the next press is the
    // one that pauses.
    key("Escape");
    EXPECT_FALSE(picker.is_shown());
    EXPECT_FALSE(map->overlays().is_open(OverlayKind::pause_menu));
    key("Escape");
    EXPECT_TRUE(map->overlays().is_open(OverlayKind::pause_menu));
}

TEST_F(BattleFlow, WinningRecordsTheClearBeforeTheVictoryShows) {
    struct Case {
        int level;
        int unlocked_after;
        bool has_next_level;
    };
    // Clearing level 3 unlocks level 4. Level 10 has no successor, so the unlocked level stays at
    // 10 and the next button is disabled and faded.
    for (const Case c : {Case{3, 4, true}, Case{10, 10, false}}) {
        SCOPED_TRACE(fmt::format("level {}", c.level));
        BattleMap* map = short_battle(c.level);
        ASSERT_NE(map, nullptr);
        game.advance(1.5);
        // Has to hold before the cast below, whose result is dereferenced at once.
        ASSERT_EQ(overlay_names(), std::vector<std::string>{"victory"});
        // Read while the victory still lies open, so the clear was stored without any button being
        // pressed.
        EXPECT_EQ(save().load_unlocked_level(), c.unlocked_after);
        EXPECT_EQ(battle_report()["result"], "victory");
        EXPECT_TRUE(stage().paused());
        auto& victory =
            *dynamic_cast<game::Victory*>(map->overlays().overlay(OverlayKind::victory));
        auto& next = found_at<engine::Button>(victory, "Center/Panel/Buttons/NextLevelButton");
        EXPECT_EQ(next.disabled(), !c.has_next_level);
        EXPECT_FLOAT_EQ(next.opacity(),
                        c.has_next_level ? 1.0f : game::Victory::NO_NEXT_LEVEL_OPACITY);
        // The keys rest under an ending.
        key("Escape");
        key("Space");
        EXPECT_EQ(overlay_names(), std::vector<std::string>{"victory"});
        // Space would have set 1.5 if it still acted here.
        EXPECT_DOUBLE_EQ(stage().time_scale(), 1.0);
    }
    // Both clears are kept; stars count the levels ever cleared.
    EXPECT_EQ(save().load_star_count(), 2);
}

TEST_F(BattleFlow, OnlyTheFirstEndingIsEverShown) {
    // Lost first: more damage and the last wave's end change nothing, and no clear is kept.
    BattleMap* map = short_battle(2);
    ASSERT_NE(map, nullptr);
    auto& waves = found_at<game::WaveManager>(*map, "WaveManager");
    // Damage equal to the remaining points brings the castle down in one hit.
    map->apply_castle_damage(map->get_castle_hp());
    EXPECT_EQ(overlay_names(), std::vector<std::string>{"defeat"});
    map->apply_castle_damage(1);
    // Emitted by hand, so the end of the waves reaches the battle although the defeat has already
    // stopped it.
    waves.all_waves_completed.emit();
    game.advance(0.5);
    EXPECT_EQ(overlay_names(), std::vector<std::string>{"defeat"});
    EXPECT_EQ(battle_report()["result"], "defeat");
    // Level 1 and no stars are what a save without a clear reports, so the late signal recorded
    // nothing.
    EXPECT_EQ(save().load_unlocked_level(), 1);
    EXPECT_EQ(save().load_star_count(), 0);

    // Won first: the castle falling afterwards shows nothing more.
    map = short_battle(2);
    ASSERT_NE(map, nullptr);
    game.advance(1.5);
    ASSERT_EQ(overlay_names(), std::vector<std::string>{"victory"});
    // The reverse order of the first half: here the lethal hit comes after the victory.
    map->apply_castle_damage(map->get_castle_hp());
    EXPECT_EQ(overlay_names(), std::vector<std::string>{"victory"});
    EXPECT_EQ(battle_report()["result"], "victory");
}

TEST_F(BattleFlow, EveryExitLeadsToItsScreen) {
    build_menus();
    // `level_after` and `back_after` are the run state expected after the exit, starting from
    // level 3 and an empty back path.
    struct Case {
        const char* exit;
        OverlayKind from;
        const char* button;
        std::string_view screen;
        int level_after;
        const char* back_after;
    };
    // The home and exit buttons leave the run state alone. Next level and retry both go to the
    // talent select with the difficulty select as the way back, but next level raises the level
    // from 3 to 4 and retry keeps 3.
    for (const Case& c : {
             Case{"pause exit", OverlayKind::pause_menu, "Center/Panel/VBox/ExitButton",
                  ScreenExit::START_SCREEN, 3, ""},
             Case{"victory home", OverlayKind::victory, "Center/Panel/Buttons/HomeButton",
                  ScreenExit::START_SCREEN, 3, ""},
             Case{"victory next level", OverlayKind::victory,
                  "Center/Panel/Buttons/NextLevelButton", ScreenExit::TALENT_SELECT, 4,
                  "scenes/difficulty_select"},
             Case{"defeat home", OverlayKind::defeat, "Center/Panel/Buttons/HomeButton",
                  ScreenExit::START_SCREEN, 3, ""},
             Case{"defeat retry", OverlayKind::defeat, "Center/Panel/Buttons/RetryButton",
                  ScreenExit::TALENT_SELECT, 3, "scenes/difficulty_select"},
         }) {
        SCOPED_TRACE(c.exit);
        // Emptied for each row, so a path written by an earlier row cannot pass for one written by
        // this exit.
        game.services().run_state.talent_back_scene_path.clear();
        BattleMap* map = short_battle(3);
        ASSERT_NE(map, nullptr);
        // Each overlay is reached through play: a key, the waves running out, or the castle
        // falling in the default branch.
        switch (c.from) {
            case OverlayKind::pause_menu:
                key("P");
                break;
            case OverlayKind::victory:
                game.advance(1.5);
                break;
            default:
                map->apply_castle_damage(map->get_castle_hp());
                game.advance(1.0 / 60.0);
        }
        engine::Element* overlay = map->overlays().overlay(c.from);
        ASSERT_NE(overlay, nullptr);
        click(*overlay, c.button);
        EXPECT_EQ(stage().current_screen_path(), c.screen);
        EXPECT_EQ(game.services().run_state.selected_level, c.level_after);
        EXPECT_EQ(game.services().run_state.talent_back_scene_path, c.back_after);
        EXPECT_TRUE(stage().overlays().empty());
        EXPECT_FALSE(stage().paused());
    }
}

TEST_F(BattleFlow, AnExitToAScreenNotBuiltKeepsThePlayerWhereTheyAre) {
    // The stage alone gets the failing source, so the battle and its victory overlay still open.
    drop_menus();
    BattleMap* map = short_battle(3);
    ASSERT_NE(map, nullptr);
    game.advance(1.5);
    engine::Element* victory = map->overlays().overlay(OverlayKind::victory);
    ASSERT_NE(victory, nullptr);
    click(*victory, "Center/Panel/Buttons/NextLevelButton");
    EXPECT_TRUE(log.contains(spdlog::level::err,
                             "BattleMap: 切换到 'scenes/talent_select' 失败 (error 1)。"));
    EXPECT_EQ(stage().current_screen(), map);
    // The same pointer as before the click: the overlay was kept and not closed and opened again.
    EXPECT_EQ(map->overlays().overlay(OverlayKind::victory), victory);
    EXPECT_TRUE(stage().paused());
    // Nothing of the next level was written, so a second press does not skip one.
    EXPECT_EQ(game.services().run_state.selected_level, 3);
    EXPECT_EQ(game.services().run_state.talent_back_scene_path, "");

    // The same check for the exit from the pause menu, in a new battle that takes the place of the
    // won one.
    map = open("scenes/battle_map");
    key("Escape");
    click(*map->overlays().overlay(OverlayKind::pause_menu), game::PauseMenu::EXIT_BUTTON);
    EXPECT_TRUE(log.contains("BattleMap: 切换到 'scenes/start_screen' 失败 (error 1)。"));
    EXPECT_TRUE(map->overlays().is_open(OverlayKind::pause_menu));
    EXPECT_TRUE(stage().paused());
}

TEST_F(BattleFlow, AnOverlayThatCannotOpenLeavesTheBattleRunning) {
    struct Case {
        const char* what;
        // A pointer to member, so that each row names which path of the map it overwrites.
        std::string BattleMap::*setting;
        const char* value;
        OverlayKind kind;
        spdlog::level::level_enum level;
        const char* message;
    };
    using Map = BattleMap;
    for (const Case& c : {
             Case{"settings of another kind", &Map::settings_scene_path, "scenes/pause_menu",
                  OverlayKind::settings, spdlog::level::err,
                  "BattleMap: settings 场景根节点不是 Settings 类型。"},
             Case{"shop of another kind", &Map::shop_scene_path, "scenes/pause_menu",
                  OverlayKind::shop, spdlog::level::err,
                  "BattleMap: shop 场景根节点不是 Shop 类型。"},
             Case{"empty pause path", &Map::pause_menu_scene_path, "", OverlayKind::pause_menu,
                  spdlog::level::warn, "BattleMap: pause_menu_scene_path 为空,无法打开暂停菜单。"},
             Case{"pause menu of another kind", &Map::pause_menu_scene_path, "scenes/victory",
                  OverlayKind::pause_menu, spdlog::level::err,
                  "BattleMap: pause_menu 场景根节点不是 PauseMenu 类型。"},
             Case{"victory missing", &Map::victory_scene_path, "scenes/no_victory",
                  OverlayKind::victory, spdlog::level::err,
                  "BattleMap: 加载 victory 场景 'scenes/no_victory' 失败。"},
             Case{"defeat of another kind", &Map::defeat_scene_path, "scenes/pause_menu",
                  OverlayKind::defeat, spdlog::level::err,
                  "BattleMap: defeat 场景根节点不是 Defeat 类型。"},
             Case{"empty defeat path", &Map::defeat_scene_path, "", OverlayKind::defeat,
                  spdlog::level::warn, "BattleMap: defeat_scene_path 为空,无法显示失败页面。"},
             Case{"event card of another kind", &Map::random_event_scene_path, "scenes/pause_menu",
                  OverlayKind::random_event, spdlog::level::err,
                  "BattleMap: random_event 场景根节点不是 RandomEventOverlay 类型。"},
         }) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, so that messages of earlier rows do not satisfy the checks or the
        // count of 2 below.
        log.clear();
        // Two waves leave time on the clock for the check at the end of the row.
        BattleMap* map = short_battle(3, 2);
        ASSERT_NE(map, nullptr);
        // Set on a battle that has already started: the path is used when the overlay is asked
        // for, not at start-up.
        map->*c.setting = c.value;
        switch (c.kind) {
            case OverlayKind::settings:
                click(*map, "SettingsButton");
                break;
            case OverlayKind::shop:
                click(*map, "ShopButton");
                break;
            case OverlayKind::pause_menu:
                key("Escape");
                break;
            case OverlayKind::victory:
                // Two waves of one second are over after 2 s, which leaves half a second to spare.
                game.advance(2.5);
                // The clear counts all the same.
                EXPECT_EQ(save().load_unlocked_level(), 4);
                break;
            case OverlayKind::defeat:
                map->apply_castle_damage(map->get_castle_hp());
                // Every further hit tries again.
                map->apply_castle_damage(1);
                // One message for the hit that brings the castle down and one for the hit after
                // it: the failed attempt does not count as an ending shown.
                EXPECT_EQ(log.count(c.message), 2u);
                break;
            case OverlayKind::random_event:
                key("F8");
                break;
        }
        EXPECT_TRUE(log.contains(c.level, c.message));
        EXPECT_TRUE(stage().overlays().empty());
        EXPECT_FALSE(stage().paused());
        const double left = found_at<game::WaveManager>(*map, "WaveManager").get_time_left();
        game.advance(0.1);
        // After the victory row the waves are over and no time is left to fall. In the others a
        // falling clock shows that the battle runs on.
        if (c.kind != OverlayKind::victory) {
            EXPECT_LT(found_at<game::WaveManager>(*map, "WaveManager").get_time_left(), left);
        }
    }
}

TEST_F(BattleFlow, AnEndingNobodyListensToLeavesForItsScreenOnItsOwn) {
    build_menus();
    // With level 2 selected, both next level and retry are expected to lead to
    // `scenes/battle_map_2`.
    game.services().run_state.selected_level = 2;
    struct Case {
        const char* layout;
        const char* button;
        std::string expected_screen;
    };
    for (const Case& c :
         {Case{"scenes/victory", "HomeButton", std::string(ScreenExit::START_SCREEN)},
          Case{"scenes/victory", "NextLevelButton", "scenes/battle_map_2"},
          Case{"scenes/defeat", "HomeButton", std::string(ScreenExit::START_SCREEN)},
          Case{"scenes/defeat", "RetryButton", "scenes/battle_map_2"}}) {
        SCOPED_TRACE(fmt::format("{} {}", c.layout, c.button));
        // A bare element as the screen, so no battle is there to connect to the ending's buttons
        // and the ending has to act by itself.
        stage().set_screen(std::make_unique<engine::Element>("Map"));
        auto built = game.layouts().instantiate(c.layout);
        ASSERT_TRUE(built.element) << built.message;
        // The stage takes ownership. The returned pointer is good until the exit changes the
        // screen, so it is used for the one click and not after it.
        engine::Element* overlay = stage().add_overlay(std::move(built.element));
        // Paused by hand, since no battle does it here. The check after the click then shows that
        // the exit lifts the pause.
        stage().set_paused(true);
        click(*overlay, std::string("Center/Panel/Buttons/") + c.button);
        EXPECT_EQ(stage().current_screen_path(), c.expected_screen);
        EXPECT_FALSE(stage().paused());
    }
}
