#pragma once

#include <sigc++/signal.h>

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/input/input_event.hpp"
#include "engine/math/rgba.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/app/run_report.hpp"
#include "game/services/save_game.hpp"

namespace engine {
class AckDialog;
class Button;
class Label;
}  // namespace engine

namespace game {

class Services;

// The level and difficulty select: a button per level, dimmed and padlocked while the level
// is not open (still pressable, to say why), the difficulty choice (only normal plays; hard
// and endless show the coming-soon dialog), the star count and the star chest, where stars
// buy four extra plants. An open level writes the run's level, difficulty and, while none is
// chosen, the default hero, and moves on to the hero select. The progress, stars and
// redeemed plants live in the progress file; the screen reads them afresh on set-up and on
// every chest refresh.
//
// Children from the layout: Background, BackButton, SettingsButton, ChestButton, StarButton,
// StarCountLabel, EasyButton, HardButton, EndlessButton, ComingSoonDialog (an AckDialog),
// the level buttons Level_1, Level_2, ... (direct children; each may hold a Lock picture shown
// while locked) and StarChestOverlay with CloseButton, StarTotal and, for each star plant,
// its redeem button (holding Icon and Owned) and cost label.
class DifficultySelect : public engine::UiElement, public RunReport::Reporting {
public:
    static constexpr int DIFFICULTY_NORMAL = 1;
    static constexpr int DIFFICULTY_HARD = 2;
    static constexpr int DIFFICULTY_ENDLESS = 3;
    static constexpr float LOCKED_ALPHA = 0.45f;
    static constexpr float UNSELECTED_DIFFICULTY_ALPHA = 0.55f;
    // Levels above this are never open here, whatever the progress file says.
    static constexpr int OPEN_LEVELS = 10;
    static constexpr std::string_view DEFAULT_HERO = "cabbage";
    static constexpr std::string_view LAYOUT = "scenes/difficulty_select";
    static constexpr std::string_view LEVEL_BUTTON_PREFIX = "Level_";
    static constexpr std::string_view LOCKED_TITLE = "提示";
    static constexpr std::string_view LOCKED_BUTTON_TEXT = "好的";
    static constexpr engine::Rgba COST_COLOR{1.0f, 0.86f, 0.36f, 1.0f};
    static constexpr engine::Rgba SHORT_COST_COLOR{1.0f, 0.42f, 0.36f, 1.0f};
    // Laid over the picture of a plant the stars do not reach.
    static constexpr engine::Rgba OUT_OF_REACH_TINT{0.45f, 0.45f, 0.45f, 1.0f};

    struct StarPlant {
        std::string_view plant_id;
        int cost;
        std::string_view redeem_button;
        std::string_view cost_label;
    };
    static constexpr std::array<StarPlant, 4> STAR_PLANTS{{
        {"tomato", 1, "StarChestOverlay/RedeemTomato", "StarChestOverlay/TomatoNumber"},
        {"cactus", 2, "StarChestOverlay/RedeemCactus", "StarChestOverlay/CactusNumber"},
        {"cucumber", 3, "StarChestOverlay/RedeemCucumber", "StarChestOverlay/CucumberNumber"},
        {"eggplant", 5, "StarChestOverlay/RedeemEggplant", "StarChestOverlay/EggplantNumber"},
    }};

    DifficultySelect();

    // --- settings from the layout ---
    std::string next_scene_path = "scenes/character_select";
    std::string back_scene_path = "scenes/start_screen";
    std::string settings_scene_path = "scenes/settings";

    int unlocked_level() const { return unlocked_level_; }
    // -1 until an open level is pressed.
    int selected_level() const { return selected_level_; }
    int selected_difficulty() const { return selected_difficulty_; }
    // As last shown.
    int star_count() const { return star_count_; }
    bool chest_open() const;
    size_t level_button_count() const { return level_buttons_.size(); }
    static bool is_open(int level, int unlocked_level);

    // Starts the menu music, reads the progress and wires every control.
    void entered() override;

    std::string report_key() const override { return "menu"; }
    nlohmann::json report() const override;

    // An open level was pressed; the change to the hero select follows.
    sigc::signal<void(int)> difficulty_selected;
    sigc::signal<void()> back_requested;

private:
    template <class T>
    T* child(std::string_view path) const;
    void connect_controls();
    void connect_button(std::string_view path, void (DifficultySelect::*on_press)());
    void collect_level_buttons();
    void apply_lock_states();
    void apply_difficulty_highlight();
    void show_star_count(int stars);
    void on_level_pressed(int level);
    void show_locked_dialog(int level);
    void show_coming_soon();
    void start_run();
    void on_easy_pressed();
    void on_chest_pressed();
    void on_chest_close_pressed();
    void on_star_pressed();
    void on_settings_pressed();
    void on_back_pressed();
    void refresh_chest();
    void redeem(size_t row);
    // The layout this screen was opened from, for the settings screen to come back to.
    std::string own_layout() const;
    Services* services() const;
    // The progress file's operations; none without services (a bare tree).
    std::optional<SaveGame> save_game() const;

    int unlocked_level_ = 1;
    int selected_level_ = -1;
    int selected_difficulty_ = DIFFICULTY_NORMAL;
    int star_count_ = 0;
    std::vector<std::string> redeemed_;
    std::vector<engine::Handle<engine::Button>> level_buttons_;
    engine::Handle<engine::Label> star_count_label_;
    engine::Handle<engine::UiElement> chest_;
    engine::Handle<engine::AckDialog> coming_soon_;
    engine::Handle<engine::AckDialog> locked_dialog_;
};

}  // namespace game
