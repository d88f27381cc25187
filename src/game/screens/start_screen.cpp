/*
 * Wires the three menu buttons and moves on to the screens they lead to. Entry starts the music,
 * connects the presses and loads the save once to decide whether continuing is possible; that
 * answer drives the button and the run report. A continue press loads the save again, hands the
 * snapshot to the services and changes screen, undoing the hand-over if the change fails. Services
 * and screen changes are both reached through the stage, so off stage a press changes no screen.
 */
#include "game/screens/start_screen.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include "engine/core/stage.hpp"
#include "engine/ui/button.hpp"
#include "game/services/saved_battle.hpp"
#include "game/services/services.hpp"

namespace game {

StartScreen::StartScreen() : engine::UiElement("StartScreen", engine::PointerRule::catch_input) {}

void StartScreen::entered() {
    engine::UiElement::entered();
    if (Services* s = services())
        s->bgm.play_background();
    connect_button("StartButton", &StartScreen::on_start_pressed);
    connect_button("SettingsButton", &StartScreen::on_settings_pressed);
    connect_button("ContinueButton", &StartScreen::on_continue_pressed);
    continue_button_ = find_as<engine::Button>("ContinueButton");
    refresh_continue_button();
}

void StartScreen::connect_button(std::string_view name, void (StartScreen::*on_press)()) {
    auto* button = find_as<engine::Button>(name);
    if (!button) {
        spdlog::warn("StartScreen: the layout has no {}", name);
        return;
    }
    button->pressed.connect(sigc::mem_fun(*this, on_press));
}

void StartScreen::refresh_continue_button() {
    const Services* s = services();
    // Only a save that loads counts, so a damaged one disables the button just as a missing one
    // does. The result is kept apart from the button because report uses it even when the layout
    // has no ContinueButton.
    continue_enabled_ = s && SavedBattle::load(s->save_game()).has_value();
    if (engine::Button* button = continue_button_.get()) {
        button->set_disabled(!continue_enabled_);
        button->set_opacity(continue_enabled_ ? 1.0f : CONTINUE_DISABLED_ALPHA);
    }
}

// The press itself clicks, as every control press does, through the stage.
void StartScreen::on_start_pressed() {
    // The signal goes out before the path check, so listeners hear of the press even when there is
    // no scene to load.
    start_requested.emit();
    if (next_scene_path.empty()) {
        spdlog::warn("StartScreen: next_scene_path is empty; nothing to load.");
        return;
    }
    if (!stage())
        return;
    const engine::ScreenError error = stage()->change_screen(next_scene_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("StartScreen: failed to load scene '{}' (error {}).", next_scene_path,
                      static_cast<int>(error));
}

// The settings keep their own way back, which is this screen.
void StartScreen::on_settings_pressed() {
    if (settings_scene_path.empty()) {
        spdlog::warn("StartScreen: settings_scene_path is empty; nothing to load.");
        return;
    }
    if (!stage())
        return;
    const engine::ScreenError error = stage()->change_screen(settings_scene_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("StartScreen: failed to load settings scene '{}' (error {}).",
                      settings_scene_path, static_cast<int>(error));
}

void StartScreen::on_continue_pressed() {
    const Services* s = services();
    const auto saved = s ? SavedBattle::load(s->save_game()) : std::nullopt;
    if (!saved) {
        // Removed or damaged since the screen was shown.
        spdlog::warn("[StartScreen] 存档已失效,刷新按钮。");
        // Repeats the check made at entry, which dims and disables the button if the save still
        // does not load.
        refresh_continue_button();
        return;
    }
    continue_from(*saved);
}

void StartScreen::continue_from(const engine::Value::Map& snapshot) {
    Services* s = services();
    if (!s || !stage())
        return;
    // The snapshot is handed over before the screen changes, so it is in place when the next
    // screen comes up. The returned battle path is only the default target; a continue_scene_path
    // that is set wins over it.
    const std::string battle = SavedBattle::hand_over(*s, snapshot);
    continue_requested.emit();
    const std::string& target = continue_scene_path.empty() ? battle : continue_scene_path;
    const engine::ScreenError error = stage()->change_screen(target);
    if (error != engine::ScreenError::ok) {
        spdlog::error("[StartScreen] 跳转到 '{}' 失败 (error {})。", target,
                      static_cast<int>(error));
        // Left behind, it would turn the next fresh battle into this one.
        s->hand_over.remove(HandOverStore::RESTORE_SAVE);
        return;
    }
    spdlog::info("[StartScreen] 恢复存档: {}", SavedBattle::summary(snapshot));
}

nlohmann::json StartScreen::report() const {
    return {{"continue_enabled", continue_enabled_}};
}

Services* StartScreen::services() const {
    return stage() ? stage()->service<Services>() : nullptr;
}

}  // namespace game
