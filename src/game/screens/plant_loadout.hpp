#pragma once

#include <sigc++/signal.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/app/run_report.hpp"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace game {

struct PlantDef;
class Services;

// The screen that puts together the four plants of the coming battle. It shows the roster's
// plants, the first four always and the others once the progress file opens them; picking a
// plant puts it into the first empty slot and shows it in the detail panel, pressing a slot
// empties it. The start button stores the slots in order as the run's loadout ("" for an
// empty slot) and moves on; going back stores nothing. The slots start as the layout's slot
// pictures show them, and live only as long as the screen.
//
// Children from the layout, with N the plant id capitalised (Pepper … Cactus): PlantN (the
// plant's picture; a plant without one cannot be picked), PlantBtn_N, NNamePanel holding
// NNameLabel, PriceLabel_N, and optionally LockedN, shown in the plant's place while it is
// locked, and InLineupMark_N, shown while the plant is in a slot; MyLineupPreview1…4 and
// SlotBtn1…4; DetailImage, DetailNameLabel, AttackStatLabel, IntervalStatLabel, RangeStatLabel,
// DetailDescLabel; BackButton, StartBattleButton.
class PlantLoadout : public engine::UiElement, public RunReport::Reporting {
public:
    // The first plants of the roster are open to every player.
    static constexpr size_t AVAILABLE_PLANT_COUNT = 4;
    static constexpr size_t SLOT_COUNT = 4;

    PlantLoadout();

    // --- settings, from the layout ---
    std::string back_scene_path = "scenes/character_select";
    std::string next_scene_path = "scenes/talent_select";

    // The plant id of each slot in order, "" for an empty slot.
    std::vector<std::string> loadout() const;

    // Starts the menu music, shows the plants the player may pick and wires the controls.
    void entered() override;

    std::string report_key() const override { return "menu"; }
    nlohmann::json report() const override;

    sigc::signal<void(const std::vector<std::string>&)> loadout_confirmed;
    sigc::signal<void()> back_requested;

private:
    struct PlantSlot {
        const PlantDef* plant = nullptr;
        engine::Handle<engine::Picture> preview;
    };
    struct PlantCard {
        engine::Handle<engine::Picture> picture;
        engine::Handle<engine::Element> lineup_mark;
    };

    template <class T>
    T* child(std::string_view name) const;
    void connect_button(std::string_view name, void (PlantLoadout::*on_press)());
    void set_up_plant(size_t index);
    void set_up_slot(size_t slot);
    // The plant whose picture the layout put into a slot; null when none may be picked.
    const PlantDef* plant_shown_by(const engine::Picture& preview) const;

    void pick(size_t index);
    void press_slot(size_t slot);
    void fill_slot(size_t slot, const PlantDef* plant);
    bool is_in_a_slot(const PlantDef& plant) const;
    void show_lineup_marks();
    // The picture of the plant's picture element; empty when it has none.
    std::string picture_of(const PlantDef& plant) const;
    void show_details(const PlantDef& plant, bool with_picture);
    void set_label(const engine::Handle<engine::Label>& label, std::string_view text);

    void start_battle();
    void go_back();
    // False, logging `failure` with the path and error code, when the screen cannot start.
    bool change_screen(const std::string& path, std::string_view failure);
    Services* services() const;

    std::array<PlantSlot, SLOT_COUNT> slots_;
    std::vector<PlantCard> cards_;
    engine::Handle<engine::Picture> detail_image_;
    engine::Handle<engine::Label> detail_name_;
    engine::Handle<engine::Label> attack_label_;
    engine::Handle<engine::Label> interval_label_;
    engine::Handle<engine::Label> range_label_;
    engine::Handle<engine::Label> description_label_;
};

}  // namespace game
