// The settings screen from its real layout: the volumes it resets and steps, vibration,
// saving the battle with its feedback, quitting and closing as an overlay or a full screen.
#include "game/screens/settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/button.hpp"
#include "game/screens/volume_slider.hpp"
#include "game/services/save_game.hpp"
#include "game/services/volume.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using engine::InputEvent;
using engine::Value;
using game::Settings;
using game::VolumeSlider;

namespace {

// A complete snapshot that a save accepts. The loadout holds an empty middle slot, so a gap
// between plants must survive saving and loading, while castle_hp is fractional so that a rounded
// value would show up in the comparison.
Value::Map battle_snapshot() {
    return {{"selected_level", Value(3)},
            {"selected_character", Value("carrot")},
            {"selected_loadout", Value(Value::List{Value("pepper"), Value(""), Value("corn")})},
            {"current_wave", Value(4)},
            {"coins", Value(125)},
            {"castle_hp", Value(7.5)}};
}

// Members are destroyed in reverse order, so the temporary folder outlives the stage and services
// that point into it.
struct SettingsFixture : ::testing::Test {
    vk_test::TempDir user_dir;
    vk_test::GameStage game;
    vk_test::LogCapture log;

    void SetUp() override {
        // The temporary folder is set before the services are attached, so whatever they do from
        // then on already uses it and not a real user folder.
        game.services().user_dir = user_dir.path();
        game.services().attach(game.stage());
    }

    // The screen as the battle opens it (no way back) or as a full screen.
    Settings& open(std::string back_scene_path = {},
                   std::function<Value::Map()> snapshot_provider = {}) {
        auto built = game.layouts().instantiate("scenes/settings");
        // The cast is checked while the build result still owns the element, so the throw below
        // frees it, and the test fails with the loader's message.
        auto* made = dynamic_cast<Settings*>(built.element.get());
        if (!made)
            throw std::runtime_error("scenes/settings: " + built.message);
        // Ownership passes by hand from the base-typed result to the Settings pointer, which the
        // stage takes over in add_overlay. The returned reference therefore lasts only as long as
        // the stage keeps the overlay.
        built.element.release();
        // Both are set before the screen joins the stage, so it has its way back and its snapshot
        // source from its first moment there.
        made->back_scene_path = std::move(back_scene_path);
        made->snapshot_provider = std::move(snapshot_provider);
        auto* settings =
            static_cast<Settings*>(game.stage().add_overlay(std::unique_ptr<Settings>(made)));
        game.stage().frame(0.0);  // drawn, so its controls are under the pointer
        return *settings;
    }
    // Presses and releases at the centre of the control's on-screen box, through the stage's input
    // rather than by calling a handler, so a covered or misplaced control makes the test fail.
    void click(const Settings& settings, std::string_view path) {
        const engine::Rect box = vk_test::found_at<engine::UiElement>(settings, path).global_rect();
        const engine::Vec2 at = box.position + box.size * 0.5f;
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        // Press and release each get their own frame, a sixtieth of the feedback time long. A
        // whole click thus uses up a thirtieth of that time, and the feedback is still up when the
        // caller reads it.
        game.stage().frame(Settings::SAVE_GAME_FEEDBACK_DURATION / 60.0);
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        game.stage().frame(Settings::SAVE_GAME_FEEDBACK_DURATION / 60.0);
    }
    // The row name is used twice in the path: "Music" gives MusicRow/MusicSlider.
    VolumeSlider& slider(const Settings& settings, std::string_view row) {
        return vk_test::found_at<VolumeSlider>(
            settings, std::string(row) + "Row/" + std::string(row) + "Slider");
    }
    std::string save_caption(const Settings& settings) {
        return vk_test::found_at<engine::Button>(settings, "SaveGameButton").text();
    }
    // Reads the service's own player, not the mixer bus, which the tests check separately. It
    // shares its signature with click_db so that both can stand in the Row table as member
    // pointers.
    float bgm_db() { return game.services().bgm.player()->volume_db(); }
    float click_db() { return game.services().ui_sfx.player()->volume_db(); }
};

TEST_F(SettingsFixture, OpeningPlaysTheMenuMusicAtFullVolumeWhateverWentBefore) {
    // The battle track and the lowered volumes on services and buses make every starting value
    // differ from the expected one, so the checks pass only if opening the screen really writes
    // them.
    game.services().bgm.play_battle();
    game.services().bgm.set_volume(0.2f);
    game.services().ui_sfx.set_volume(0.2f);
    engine::Mixer& mixer = *game.stage().mixer();
    mixer.set_bus_volume_db(engine::Mixer::MUSIC, -20.0f);
    mixer.set_bus_volume_db(engine::Mixer::SFX, -20.0f);

    Settings& settings = open();
    EXPECT_EQ(game.services().bgm.player()->stream_path(), game::BgmPlayer::BACKGROUND_TRACK);
    EXPECT_FLOAT_EQ(settings.music_volume(), 1.0f);
    EXPECT_FLOAT_EQ(settings.sfx_volume(), 1.0f);
    EXPECT_FLOAT_EQ(slider(settings, "Music").value(), 1.0f);
    EXPECT_FLOAT_EQ(slider(settings, "Sfx").value(), 1.0f);
    // Full volume is 1 on the linear scale of the sliders and 0 dB on players and buses.
    EXPECT_FLOAT_EQ(bgm_db(), 0.0f);
    EXPECT_FLOAT_EQ(click_db(), 0.0f);
    EXPECT_FLOAT_EQ(mixer.bus_volume_db(engine::Mixer::MUSIC), 0.0f);
    EXPECT_FLOAT_EQ(mixer.bus_volume_db(engine::Mixer::SFX), 0.0f);
    EXPECT_TRUE(settings.vibration_on());
}

// Each row steps by 0.1 within [0, 1]; the value reaches the slider, its bus and the row's
// service, and every press clicks once.
TEST_F(SettingsFixture, MinusAndPlusStepTheirRowsVolumeWithinItsRange) {
    struct Row {
        const char* name;
        // Kept apart from the row name because the spelling differs: the nodes say "Sfx", the bus
        // says "SFX".
        const char* bus;
        float (SettingsFixture::*service_db)();
        float (Settings::*volume)() const;
    };
    const Row rows[] = {{"Music", "Music", &SettingsFixture::bgm_db, &Settings::music_volume},
                        {"Sfx", "SFX", &SettingsFixture::click_db, &Settings::sfx_volume}};
    for (const Row& row : rows) {
        // A new screen for each row puts both volumes back to 1, so the second row does not
        // inherit steps from the first.
        Settings& settings = open();
        const std::string minus = std::string(row.name) + "Row/" + row.name + "Minus";
        const std::string plus = std::string(row.name) + "Row/" + row.name + "Plus";
        int changes = 0;
        // Connected after opening, so the reset to full volume is not counted among the changes.
        slider(settings, row.name).value_changed.connect([&changes](float) { ++changes; });
        // The play count runs on across rows, so only the difference from here is compared.
        const size_t clicks_before = game.audio().play_count("ui_click.mp3");

        click(settings, plus);  // already at 1
        // Three steps of 0.1 lead from 1 to 0.7. Repeated float steps gather rounding, hence the
        // tolerances below.
        for (int i = 0; i < 3; ++i)
            click(settings, minus);
        EXPECT_NEAR((settings.*row.volume)(), 0.7f, 1e-5) << row.name;
        EXPECT_NEAR((this->*row.service_db)(), game::linear_to_db(0.7f), 1e-3) << row.name;
        EXPECT_NEAR(game.stage().mixer()->bus_volume_db(row.bus), game::linear_to_db(0.7f), 1e-3)
            << row.name;
        // Seven presses lead from 0.7 to 0 and the eighth finds the volume at its lower limit.
        for (int i = 0; i < 8; ++i)
            click(settings, minus);
        // Next to zero this comparison leaves practically no tolerance, so the rounding left by
        // ten steps must not remain. A tiny remainder would also turn the eighth press into an
        // eleventh change.
        EXPECT_FLOAT_EQ((settings.*row.volume)(), 0.0f) << row.name;
        EXPECT_EQ(changes, 10) << row.name;  // 3 steps to 0.7, 7 to 0; the last press no change
        // One plus, three minus and eight minus presses make 12; the two that change nothing still
        // click.
        EXPECT_EQ(game.audio().play_count("ui_click.mp3") - clicks_before, 12u) << row.name;
        // The removal is followed by an empty frame to carry it out, so the next row's screen is
        // not stacked on this one. The counter captured by reference is still alive at that point.
        settings.remove_later();
        game.stage().frame(0.0);
    }
}

TEST_F(SettingsFixture, VibrationShowsItsStateByOpacity) {
    Settings& settings = open();
    // The same button is read after both clicks, so its opacity must change in place.
    const auto& toggle = vk_test::found_at<engine::Button>(settings, "VibrationToggle");
    click(settings, "VibrationToggle");
    EXPECT_FALSE(settings.vibration_on());
    EXPECT_FLOAT_EQ(toggle.opacity(), Settings::VIBRATION_OFF_ALPHA);
    click(settings, "VibrationToggle");
    EXPECT_TRUE(settings.vibration_on());
    EXPECT_FLOAT_EQ(toggle.opacity(), 1.0f);
}

// What saving shows and logs, and what it leaves in the user folder.
TEST_F(SettingsFixture, SavingTellsItsOutcomeOnTheButton) {
    struct Case {
        const char* name;
        std::function<Value::Map()> provider;
        bool user_dir_is_a_file;
        std::string_view feedback;
        spdlog::level::level_enum level;
        const char* logged;
    };
    // Only the loadout is emptied, so that alone must cause the refusal. An empty list is invalid,
    // whereas the empty slot inside battle_snapshot's list is accepted.
    const auto no_loadout = [] {
        Value::Map snapshot = battle_snapshot();
        snapshot["selected_loadout"] = Value(Value::List{});
        return snapshot;
    };
    const Case cases[] = {
        {"no source",
         {},
         false,
         Settings::FEEDBACK_NO_SOURCE,
         spdlog::level::warn,
         "[Settings] 当前上下文没有可用快照源(snapshot_provider 为空),不保存。"},
        {"invalid", no_loadout, false, Settings::FEEDBACK_INVALID, spdlog::level::warn,
         "[Settings] 快照字段不完整(关卡/角色/植物缺失),不保存。"},
        {"written", battle_snapshot, false, Settings::FEEDBACK_SAVED, spdlog::level::info,
         "[Settings] 已保存 (level=3, wave=4, coins=125, hp=7.5)"},
        {"write fails", battle_snapshot, true, Settings::FEEDBACK_FAILED, spdlog::level::err,
         "[Settings] 写盘失败,详见上方 SaveGame 错误。"}};
    for (const Case& c : cases) {
        vk_test::TempDir folder;
        // The path lies inside a new temporary folder and does not exist yet, so the successful
        // case also needs the save to create it.
        game.services().user_dir = folder.path() / "veggie-keep";
        // A plain file where the folder should be makes the write fail without relying on
        // permissions. The temporary stream closes at the end of the statement, before the save is
        // tried.
        if (c.user_dir_is_a_file)
            std::ofstream(game.services().user_dir) << "not a folder";
        // Without this, a message from an earlier case could satisfy the check.
        log.clear();
        Settings& settings = open({}, c.provider);
        click(settings, "SaveGameButton");
        EXPECT_EQ(save_caption(settings), c.feedback) << c.name;
        EXPECT_TRUE(log.contains(c.level, c.logged)) << c.name;

        // Fetched after user_dir was changed, so it looks in this case's folder.
        const game::SaveGame save = game.services().save_game();
        if (c.feedback == Settings::FEEDBACK_SAVED) {
            Value::Map loaded = save.load_snapshot();
            // Version and timestamp are added by saving and are not part of the snapshot;
            // everything else must come back equal.
            loaded.erase("version");
            loaded.erase("timestamp");
            EXPECT_EQ(loaded, battle_snapshot());
        } else {
            EXPECT_FALSE(save.has_save()) << c.name;
        }
        // The release frame has already used a little of the time, so a full duration more is
        // certain to pass its end.
        game.stage().advance(Settings::SAVE_GAME_FEEDBACK_DURATION);
        EXPECT_EQ(save_caption(settings), Settings::SAVE_CAPTION) << c.name;
        settings.remove_later();
        game.stage().frame(0.0);
    }
}

TEST_F(SettingsFixture, ASecondSaveWithinTheSecondKeepsTheFeedbackAnotherSecond) {
    Settings& settings = open({}, battle_snapshot);
    click(settings, "SaveGameButton");
    game.stage().advance(0.6);
    click(settings, "SaveGameButton");
    // Only 0.8 s after the second save, so the caption would already be back if the time still ran
    // from the first. The next 0.3 s bring it to 1.1 s.
    game.stage().advance(0.8);  // 1.4 s after the first save
    EXPECT_EQ(save_caption(settings), Settings::FEEDBACK_SAVED);
    game.stage().advance(0.3);
    EXPECT_EQ(save_caption(settings), Settings::SAVE_CAPTION);
}

TEST_F(SettingsFixture, TheFeedbackTakesAWallSecondOverAFastOrPausedBattle) {
    Settings& settings = open({}, battle_snapshot);
    // Pause and speed catch opposite mistakes. A timer in scaled time would have counted 1.2 s at
    // the first check and ended early; one that stops with the pause would still show the feedback
    // at the second, after 1.1 s.
    game.stage().set_paused(true);
    game.stage().set_time_scale(1.5);
    click(settings, "SaveGameButton");
    game.stage().advance(0.8);
    EXPECT_EQ(save_caption(settings), Settings::FEEDBACK_SAVED);
    game.stage().advance(0.3);
    EXPECT_EQ(save_caption(settings), Settings::SAVE_CAPTION);
}

TEST_F(SettingsFixture, OverABattleClosingOnlyAsksToBeClosed) {
    Settings& settings = open();
    int requests = 0;
    settings.close_requested.connect([&requests] { ++requests; });
    engine::Element* screen = game.stage().current_screen();
    click(settings, "CloseButton");
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "Settings: back_scene_path 为空,无法返回。"));
    EXPECT_EQ(game.stage().current_screen(), screen);
    // Fails only if shade and scenery are visible together.
    EXPECT_FALSE(vk_test::found_at<engine::UiElement>(settings, "Shade").is_visible_in_tree() &&
                 vk_test::found_at<engine::UiElement>(settings, "Scenery").is_visible_in_tree());
}

TEST_F(SettingsFixture, AsAFullScreenClosingGoesBackOrStaysWhenTheWayBackFails) {
    struct Case {
        const char* back;
        bool changes;
    };
    // The first path loads and replaces the screen; the second names no scene, so closing must
    // leave the current screen in place.
    const Case cases[] = {{"scenes/start_screen", true}, {"scenes/nowhere", false}};
    for (const Case& c : cases) {
        log.clear();
        Settings& settings = open(c.back);
        int requests = 0;
        settings.close_requested.connect([&requests] { ++requests; });
        click(settings, "CloseButton");
        // The request is reported once whether or not the way back works.
        EXPECT_EQ(requests, 1) << c.back;
        EXPECT_EQ(game.stage().current_screen_path() == c.back, c.changes) << c.back;
        // The number is taken from the enum, so the expected text follows if its values are
        // reordered.
        const std::string failed =
            "Settings: 加载 '" + std::string(c.back) + "' 失败 (error " +
            std::to_string(static_cast<int>(engine::ScreenError::not_found)) + ")。";
        // Checks both directions: the error appears when the scene is not found and stays out of
        // the log when the change succeeds.
        EXPECT_EQ(log.contains(spdlog::level::err, failed), !c.changes) << c.back;
    }
}

TEST_F(SettingsFixture, QuitEndsTheProgram) {
    Settings& settings = open();
    click(settings, "QuitGameButton");
    // Quitting is a request recorded on the stage, which lets the test go on and read it.
    EXPECT_TRUE(game.stage().quit_requested());
}

}  // namespace
