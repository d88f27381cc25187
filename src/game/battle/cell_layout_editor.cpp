/*
 * Ties a map's edit toggle and save button to the layout file of one level. set_up() loads the
 * stored places first and then connects the two buttons; from there the toggle's signal runs
 * set_editing(), and the save button's runs save_layout() and starts a timer that puts the caption
 * back. The buttons and the timer are held as handles that are tested at each use, since a map may
 * have neither button.
 */
#include "game/battle/cell_layout_editor.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <string>

#include "engine/anim/timer.hpp"
#include "engine/render/view_mapping.hpp"
#include "engine/ui/toggle_button.hpp"
#include "game/battle/cell_layout_file.hpp"
#include "game/battle/placement.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/weather.hpp"
#include "game/services/services.hpp"

namespace game {

// Both are kept by reference, so the placement and the weather must outlive the editor.
CellLayoutEditor::CellLayoutEditor(const Placement& placement, const Weather& weather)
    : placement_(placement), weather_(weather) {}

void CellLayoutEditor::set_up(engine::Element& map, Services* services, int level) {
    services_ = services;
    level_ = level;
    // Without services the level is still stored and the buttons are still wired: the toggle
    // works, and only reading and writing the layout are left out.
    if (services_) {
        CellLayoutFile(services_->user_dir, level_)
            .load(placement_.cells(), weather_.icon(), engine::ViewMapping::DESIGN_SIZE);
    }
    wire_toggle(map);
    wire_save_button(map);
}

void CellLayoutEditor::wire_toggle(engine::Element& map) {
    auto* toggle = map.find_as<engine::ToggleButton>("EditToggle");
    if (!toggle)
        return;
    toggle_ = toggle;
    toggle->toggled.connect(sigc::mem_fun(*this, &CellLayoutEditor::set_editing));
}

void CellLayoutEditor::wire_save_button(engine::Element& map) {
    auto* button = map.find_as<engine::Button>("SaveButton");
    if (!button)
        return;
    save_button_ = button;
    button->pressed.connect(sigc::mem_fun(*this, &CellLayoutEditor::on_save_pressed));
    // Wall time: the caption reads for a second whatever the battle's speed.
    auto* timer = button->emplace_child<engine::Timer>(SAVED_SECONDS, false);
    timer->set_time_base(engine::TimeBase::wall);
    timer->timeout.connect(sigc::mem_fun(*this, &CellLayoutEditor::show_save_caption));
    caption_timer_ = timer;
}

void CellLayoutEditor::set_editing(bool on) {
    editing_ = on;
    // The toggle is brought in line here too, because set_editing() is public and can be called
    // without a press on it.
    if (engine::ToggleButton* toggle = toggle_.get()) {
        toggle->set_on(on);
        toggle->set_text(std::string(on ? EDIT_ON_TEXT : EDIT_OFF_TEXT));
    }
    if (WeatherIcon* icon = weather_.icon())
        icon->set_editable(on);
    for (PlantCell* cell : placement_.cells())
        cell->set_editable(on);
}

bool CellLayoutEditor::save_layout() {
    if (!services_) {
        spdlog::error("[BattleMap] failed to save layout: no user folder");
        return false;
    }
    return CellLayoutFile(services_->user_dir, level_).save(placement_.cells(), weather_.icon());
}

// The caption changes whether or not the write went through.
void CellLayoutEditor::on_save_pressed() {
    save_layout();
    if (engine::Button* button = save_button_.get())
        button->set_text(std::string(SAVED_TEXT));
    if (engine::Timer* timer = caption_timer_.get())
        timer->start();
}

void CellLayoutEditor::show_save_caption() {
    if (engine::Button* button = save_button_.get())
        button->set_text(std::string(SAVE_TEXT));
}

}  // namespace game
