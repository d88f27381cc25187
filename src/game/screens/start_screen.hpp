#pragma once

#include <sigc++/signal.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/data/value.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/app/run_report.hpp"

namespace engine {
class Button;
}

namespace game {

class Services;

// The screen the game opens on and every home control returns to: a new run, the saved
// battle continued, or the settings. Continue is enabled only while a battle can be continued
// from the save; whether it still can is checked again when it is pressed. Escape does
// nothing here: there is nowhere to go back to.
//
// Children from the layout: Background, StartButton, ContinueButton, SettingsButton; their
// captions and pictures are the layout's.
class StartScreen : public engine::UiElement, public RunReport::Reporting {
public:
    static constexpr float CONTINUE_DISABLED_ALPHA = 0.5f;

    StartScreen();

    // --- settings (the layout may set them) ---
    std::string next_scene_path = "scenes/difficulty_select";
    std::string settings_scene_path = "scenes/settings";
    // Empty: the battle map of the restored level.
    std::string continue_scene_path;

    bool continue_enabled() const { return continue_enabled_; }

    // Starts the menu music, wires the buttons and enables continue by the save.
    void entered() override;

    std::string report_key() const override { return "menu"; }
    nlohmann::json report() const override;

    sigc::signal<void()> start_requested;
    // A valid snapshot has been handed over; the change of screen follows.
    sigc::signal<void()> continue_requested;

private:
    void connect_button(std::string_view name, void (StartScreen::*on_press)());
    void on_start_pressed();
    void on_settings_pressed();
    void on_continue_pressed();
    void refresh_continue_button();
    void continue_from(const engine::Value::Map& snapshot);
    Services* services() const;

    bool continue_enabled_ = false;
    engine::Handle<engine::Button> continue_button_;
};

}  // namespace game
