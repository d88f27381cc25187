#pragma once

#include <sigc++/signal.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/app/run_report.hpp"

namespace engine {
class Tween;
}

namespace game {

class Services;
struct HeroDef;

// The hero select: a first press on a hero highlights it and shows its panel, a second press
// on the same hero chooses it for the coming battle and goes on to `next_scene_path`. Back
// (or the cancel action) returns to `back_scene_path` and writes nothing. The screen starts
// with no hero highlighted every time it is shown.
//
// Children from the layout: Background, BackButton and, for each hero of HeroRoster, a button,
// a name tag and a highlight panel named after the hero ("carrot": CarrotButton, CarrotName,
// CarrotHighlight). The screen writes the tag and the panel's Info/{Name, Attack, Speed, Range,
// Skill, CastleHp, Trait} from the hero's record.
class CharacterSelect : public engine::UiElement, public RunReport::Reporting {
public:
    static constexpr double HIGHLIGHT_FADE_SECONDS = 0.12;

    CharacterSelect();

    std::string next_scene_path = "scenes/plant_loadout";
    std::string back_scene_path = "scenes/difficulty_select";

    // Empty until the first hero press.
    const std::string& highlighted() const { return highlighted_; }

    // The element names of a hero's controls.
    static std::string button_name(std::string_view hero_id);
    static std::string highlight_name(std::string_view hero_id);

    // Starts the menu music, wires the buttons and writes the heroes' texts.
    void entered() override;

    std::string report_key() const override { return "menu"; }
    nlohmann::json report() const override;

    sigc::signal<void(const std::string&)> character_highlighted;
    sigc::signal<void(const std::string&)> character_selected;
    sigc::signal<void()> back_requested;

private:
    void connect_hero(const HeroDef& hero);
    void fill_texts(const HeroDef& hero);
    void on_hero_pressed(std::string hero_id);
    void highlight(const std::string& hero_id);
    void fade_in(engine::Element& panel);
    void confirm(const std::string& hero_id);
    void on_back_pressed();
    Services* services() const;

    std::string highlighted_;
    engine::Handle<engine::Tween> fade_;
};

}  // namespace game
