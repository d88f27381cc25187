#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/input/input_event.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/app/run_report.hpp"

namespace engine {
class Button;
class Picture;
}  // namespace engine

namespace game {

class Services;

// The last screen before a battle: three talents of TalentCatalog drawn at random, one card
// picture each; the player picks a card (mouse or touch) and confirms, which stores the
// talent in the run state and opens the battle. A back target left in the run state by the
// battle's retry or next level serves this visit only; otherwise back leads to the loadout.
// The offer lives in the run state's pending_talent_pool while the screen is shown.
//
// Children from the layout: Card1, Card2, Card3 (pictures), ConfirmButton, BackButton.
class TalentSelect : public engine::UiElement, public RunReport::Reporting {
public:
    static constexpr int SLOT_COUNT = 3;
    static constexpr engine::Rgba SELECTED_TINT{1.0f, 0.85f, 0.55f, 1.0f};
    static constexpr engine::Rgba UNSELECTED_TINT = engine::Rgba::white();
    static constexpr engine::Rgba DISABLED_TINT{1.0f, 1.0f, 1.0f, 0.5f};
    // A picked card grows about its centre.
    static constexpr float SELECTED_SCALE = 1.08f;
    static constexpr int NONE_PICKED = -1;

    TalentSelect();

    // Where confirming leads; empty means the selected level's battle map.
    std::string next_scene_path;
    // Where back leads unless the run state names another target on entry.
    std::string back_scene_path = "scenes/plant_loadout";

    int picked_index() const { return picked_index_; }
    // This visit's way back.
    const std::string& back_target() const { return back_target_; }

    // Starts the menu music, takes the one-shot back target, draws the offer and wires the
    // buttons.
    void entered() override;

    // A hand over the cards, which are pictures and have no shape of their own.
    engine::PointerShape pointer_shape() const override;

    std::string report_key() const override { return "menu"; }
    nlohmann::json report() const override;

protected:
    // Input that the cards let through: a press on a card picks it.
    void handle_pointer(engine::InputEvent& event) override;

private:
    void take_back_target();
    void draw_offer();
    void pick(int index);
    void show_pick();
    void set_confirm_enabled(bool enabled);
    void on_confirm_pressed();
    void on_back_pressed();
    void change_to(const std::string& layout_path);
    // The card under a point of the screen's own coordinates; NONE_PICKED when none.
    int card_at(engine::Vec2 local) const;
    Services* services() const;

    std::array<engine::Handle<engine::Picture>, SLOT_COUNT> cards_;
    // Where each card stands at its normal size, so a pick can grow it about its centre.
    std::array<engine::Vec2, SLOT_COUNT> card_positions_{};
    engine::Handle<engine::Button> confirm_button_;
    std::string back_target_;
    int picked_index_ = NONE_PICKED;
    bool mouse_on_card_ = false;
};

}  // namespace game
