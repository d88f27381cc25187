#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/data/value.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {
class Button;
class Timer;
}  // namespace engine

namespace game {

class Services;
class VolumeSlider;

// The settings screen: music and effect volume (a minus and a plus button and a slider
// each), vibration, saving the running battle, quitting and closing. As a full screen it
// closes to `back_scene_path`; over a battle that path is empty, the battle hands in its
// snapshot and takes the overlay away on close_requested. Nothing is kept between openings:
// every opening starts at full volume with vibration on.
//
// Children from the layout: MusicRow/{MusicMinus, MusicPlus, MusicSlider}, SfxRow/{SfxMinus,
// SfxPlus, SfxSlider}, VibrationToggle, SaveGameButton, QuitGameButton, CloseButton; Scenery,
// the backdrop of the full screen, and Shade, laid over the battle instead.
class Settings : public engine::UiElement {
public:
    static constexpr float VOLUME_STEP = 0.1f;
    static constexpr float DEFAULT_VOLUME = 1.0f;
    static constexpr float VIBRATION_OFF_ALPHA = 0.45f;
    static constexpr double SAVE_GAME_FEEDBACK_DURATION = 1.0;

    static constexpr std::string_view SAVE_CAPTION = "保存游戏";
    static constexpr std::string_view FEEDBACK_NO_SOURCE = "无源";
    static constexpr std::string_view FEEDBACK_INVALID = "无数据";
    static constexpr std::string_view FEEDBACK_SAVED = "已保存";
    static constexpr std::string_view FEEDBACK_FAILED = "失败";

    Settings();

    // --- set by whoever opens the screen, before it enters the tree ---
    // Where closing leads; empty over a battle, which removes the overlay itself.
    std::string back_scene_path = "scenes/start_screen";
    // The running battle's snapshot; only a battle gives one.
    std::function<engine::Value::Map()> snapshot_provider;

    float music_volume() const { return music_volume_; }
    float sfx_volume() const { return sfx_volume_; }
    bool vibration_on() const { return vibration_on_; }

    // Starts the menu music, wires the controls and sets both volumes to full.
    void entered() override;

    sigc::signal<void()> close_requested;

private:
    // The press itself clicks: every control press does, through the stage.
    template <class T>
    T* child(std::string_view path) const;
    void connect_button(std::string_view path, void (Settings::*on_press)());
    void on_music_minus() { step_volume(music_slider_, music_volume_, -VOLUME_STEP); }
    void on_music_plus() { step_volume(music_slider_, music_volume_, VOLUME_STEP); }
    void on_sfx_minus() { step_volume(sfx_slider_, sfx_volume_, -VOLUME_STEP); }
    void on_sfx_plus() { step_volume(sfx_slider_, sfx_volume_, VOLUME_STEP); }
    void step_volume(const engine::Handle<VolumeSlider>& slider, float volume, float step);
    void on_music_changed(float volume);
    void on_sfx_changed(float volume);
    void on_vibration_pressed();
    void on_save_pressed();
    void on_quit_pressed();
    void on_close_pressed();
    // Logs the outcome and hands back the feedback text.
    std::string_view save_snapshot();
    void show_feedback(std::string_view text);
    void restore_save_caption();
    void reset_volumes();
    Services* services() const;

    float music_volume_ = DEFAULT_VOLUME;
    float sfx_volume_ = DEFAULT_VOLUME;
    bool vibration_on_ = true;
    engine::Handle<VolumeSlider> music_slider_;
    engine::Handle<VolumeSlider> sfx_slider_;
    engine::Handle<engine::Button> vibration_toggle_;
    engine::Handle<engine::Button> save_button_;
    engine::Handle<engine::Timer> feedback_timer_;
};

}  // namespace game
