/*
 * Runs the settings screen: entered() wires the layout's buttons and sliders to handlers, then
 * sets volume and vibration to their defaults. A minus or plus press moves a slider, the slider's
 * value_changed reaches on_music_changed or on_sfx_changed, and there the volume field and the
 * sound service are updated. A save press checks the battle's snapshot, writes it to disk and
 * shows the outcome as the save button's caption until a timer restores it. Controls are held by
 * handle and tested before use, so one the layout lacks is skipped.
 */
#include "game/screens/settings.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/anim/timer.hpp"
#include "engine/core/stage.hpp"
#include "engine/data/value_text.hpp"
#include "engine/ui/button.hpp"
#include "game/screens/volume_slider.hpp"
#include "game/services/save_game.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

// A snapshot value as the save log shows it; -1 when the key is absent.
std::string logged(const engine::Value::Map& snapshot, std::string_view key) {
    const auto it = snapshot.find(key);
    if (it == snapshot.end())
        return "-1";
    std::string text;
    engine::ValueText::write(it->second, text);
    return text;
}

}  // namespace

Settings::Settings() : engine::UiElement("Settings", engine::PointerRule::catch_input) {}

template <class T>
T* Settings::child(std::string_view path) const {
    // Null still goes back to the caller after the warning, so the result must be tested before
    // use.
    T* found = find_as<T>(path);
    if (!found)
        spdlog::warn("Settings: the layout has no {} here", path);
    return found;
}

void Settings::entered() {
    engine::UiElement::entered();
    if (Services* s = services())
        s->bgm.play_background();

    // A full screen stands on its own scenery; over a battle the battle shows, shaded.
    const bool full_screen = !back_scene_path.empty();
    if (engine::Element* scenery = find("Scenery"))
        scenery->set_visible(full_screen);
    if (engine::Element* shade = find("Shade"))
        shade->set_visible(!full_screen);
    connect_button("MusicRow/MusicMinus", &Settings::on_music_minus);
    connect_button("MusicRow/MusicPlus", &Settings::on_music_plus);
    connect_button("SfxRow/SfxMinus", &Settings::on_sfx_minus);
    connect_button("SfxRow/SfxPlus", &Settings::on_sfx_plus);
    connect_button("VibrationToggle", &Settings::on_vibration_pressed);
    connect_button("SaveGameButton", &Settings::on_save_pressed);
    connect_button("QuitGameButton", &Settings::on_quit_pressed);
    connect_button("CloseButton", &Settings::on_close_pressed);
    // Looked up with find_as rather than child, because connect_button has already warned about a
    // missing one.
    vibration_toggle_ = find_as<engine::Button>("VibrationToggle");
    save_button_ = find_as<engine::Button>("SaveGameButton");
    music_slider_ = child<VolumeSlider>("MusicRow/MusicSlider");
    sfx_slider_ = child<VolumeSlider>("SfxRow/SfxSlider");
    if (VolumeSlider* music = music_slider_.get())
        music->value_changed.connect(sigc::mem_fun(*this, &Settings::on_music_changed));
    if (VolumeSlider* sfx = sfx_slider_.get())
        sfx->value_changed.connect(sigc::mem_fun(*this, &Settings::on_sfx_changed));

    auto* timer = emplace_child<engine::Timer>(SAVE_GAME_FEEDBACK_DURATION, false);
    // A 1.5x battle beneath must not shorten the feedback.
    timer->set_time_base(engine::TimeBase::wall);
    timer->timeout.connect(sigc::mem_fun(*this, &Settings::restore_save_caption));
    feedback_timer_ = timer;

    // Comes after the sliders are stored and connected, since it works through those handles.
    reset_volumes();
    vibration_on_ = true;
    if (engine::Button* toggle = vibration_toggle_.get())
        toggle->set_opacity(1.0f);
}

void Settings::connect_button(std::string_view path, void (Settings::*on_press)()) {
    if (engine::Button* button = child<engine::Button>(path))
        button->pressed.connect(sigc::mem_fun(*this, on_press));
}

void Settings::reset_volumes() {
    // A missing slider is null in this list and skipped; the handlers called below still set the
    // volume fields and the services.
    for (VolumeSlider* slider : {music_slider_.get(), sfx_slider_.get()}) {
        if (slider)
            slider->set_value(DEFAULT_VOLUME);
    }
    // A slider already at full volume emits nothing, so the services hear it here.
    on_music_changed(DEFAULT_VOLUME);
    on_sfx_changed(DEFAULT_VOLUME);
}

// Moves only the slider; the volume field follows when value_changed calls back into the handler,
// so without a slider the buttons change nothing. The clamp keeps the result in 0..1: 0.95 plus a
// step of 0.1 gives 1.05 and becomes 1.0, while 0.05 minus 0.1 becomes 0.
void Settings::step_volume(const engine::Handle<VolumeSlider>& slider, float volume, float step) {
    if (VolumeSlider* s = slider.get())
        s->set_value(std::clamp(volume + step, 0.0f, 1.0f));
}

void Settings::on_music_changed(float volume) {
    music_volume_ = volume;
    if (Services* s = services())
        s->bgm.set_volume(volume);
}

void Settings::on_sfx_changed(float volume) {
    sfx_volume_ = volume;
    if (Services* s = services())
        s->ui_sfx.set_volume(volume);
}

void Settings::on_vibration_pressed() {
    vibration_on_ = !vibration_on_;
    if (engine::Button* toggle = vibration_toggle_.get())
        toggle->set_opacity(vibration_on_ ? 1.0f : VIBRATION_OFF_ALPHA);
}

void Settings::on_save_pressed() {
    show_feedback(save_snapshot());
}

// Each check guards the next step: calling an empty std::function would throw, and only a snapshot
// that passes is_valid is handed to the disk write. The returned views point at string constants
// of the class, so they stay valid after the return.
std::string_view Settings::save_snapshot() {
    if (!snapshot_provider) {
        spdlog::warn("[Settings] 当前上下文没有可用快照源(snapshot_provider 为空),不保存。");
        return FEEDBACK_NO_SOURCE;
    }
    const engine::Value::Map snapshot = snapshot_provider();
    if (!SaveGame::is_valid(snapshot)) {
        spdlog::warn("[Settings] 快照字段不完整(关卡/角色/植物缺失),不保存。");
        return FEEDBACK_INVALID;
    }
    // Having no services counts as a failed write, so the player sees the failure caption.
    const Services* s = services();
    if (!s || !s->save_game().save(snapshot)) {
        spdlog::error("[Settings] 写盘失败,详见上方 SaveGame 错误。");
        return FEEDBACK_FAILED;
    }
    spdlog::info("[Settings] 已保存 (level={}, wave={}, coins={}, hp={})",
                 logged(snapshot, "selected_level"), logged(snapshot, "current_wave"),
                 logged(snapshot, "coins"), logged(snapshot, "castle_hp"));
    return FEEDBACK_SAVED;
}

// The timer's timeout puts SAVE_CAPTION back through restore_save_caption.
void Settings::show_feedback(std::string_view text) {
    if (engine::Button* button = save_button_.get())
        button->set_text(std::string(text));
    if (engine::Timer* timer = feedback_timer_.get())
        timer->start(SAVE_GAME_FEEDBACK_DURATION);
}

void Settings::restore_save_caption() {
    if (engine::Button* button = save_button_.get())
        button->set_text(std::string(SAVE_CAPTION));
}

void Settings::on_quit_pressed() {
    if (stage())
        stage()->quit();
}

// The signal goes out first: over a battle the path is empty and the listener does the closing,
// while a full screen goes on to change_screen.
void Settings::on_close_pressed() {
    close_requested.emit();
    if (back_scene_path.empty()) {
        spdlog::warn("Settings: back_scene_path 为空,无法返回。");
        return;
    }
    if (!stage())
        return;
    const engine::ScreenError error = stage()->change_screen(back_scene_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("Settings: 加载 '{}' 失败 (error {})。", back_scene_path,
                      static_cast<int>(error));
}

Services* Settings::services() const {
    return stage() ? stage()->service<Services>() : nullptr;
}

}  // namespace game
