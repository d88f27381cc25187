#include "game/battle/plant_cell.hpp"

#include <algorithm>

#include "engine/input/input_event.hpp"
#include "engine/ui/panel.hpp"
#include "game/battle/placed_plant.hpp"

namespace game {

// Presses are taken here; motion goes on to the map, for dragging in edit mode.
PlantCell::PlantCell() : engine::UiElement("PlantCell", engine::PointerRule::pass) {
    refresh_pointer_shape();
}

void PlantCell::set_plantable(bool plantable) {
    plantable_ = plantable;
    refresh_look();
    refresh_pointer_shape();
}

void PlantCell::set_editable(bool editable) {
    editable_ = editable;
    refresh_pointer_shape();
}

bool PlantCell::is_plant_allowed(std::string_view plant_id) const {
    if (!plantable_)
        return false;
    return allowed_plants_.empty() || std::find(allowed_plants_.begin(), allowed_plants_.end(),
                                                plant_id) != allowed_plants_.end();
}

engine::PanelLook PlantCell::look_for(bool plantable) {
    engine::PanelLook look;
    look.fill = plantable ? PLANTABLE_FILL : BLOCKED_FILL;
    look.border_color = plantable ? PLANTABLE_BORDER : BLOCKED_BORDER;
    look.border_width = BORDER_WIDTH;
    look.corner_radius = CORNER_RADIUS;
    return look;
}

void PlantCell::entered() {
    engine::UiElement::entered();
    panel_ = find_as<engine::Panel>("Panel");
    // The panel only shows; the cell takes the taps.
    if (engine::Panel* panel = panel_.get())
        panel->set_pointer_rule(engine::PointerRule::ignore);
    refresh_look();
    fit_parts();
}

void PlantCell::handle_pointer(engine::InputEvent& event) {
    if (!event.is_pointer_press())
        return;
    event.handled = true;
    if (editable_ || !plantable_)
        return;
    cell_clicked.emit(this, global_rect().center());
}

void PlantCell::refresh_look() {
    engine::Panel* panel = panel_.get();
    if (!panel)
        return;
    panel->set_look(look_for(plantable_));
    panel->set_picture(plantable_ ? PLANTABLE_PICTURE : BLOCKED_PICTURE);
    panel->set_slice(PICTURE_SLICE);
}

void PlantCell::refresh_pointer_shape() {
    if (editable_)
        set_pointer_shape(engine::PointerShape::move);
    else
        set_pointer_shape(plantable_ ? engine::PointerShape::hand : engine::PointerShape::arrow);
}

void PlantCell::fit_parts() {
    if (engine::Panel* panel = panel_.get()) {
        panel->set_position({});
        panel->set_size(size());
    }
    for (const auto& child : children()) {
        if (auto* plant = dynamic_cast<PlacedPlant*>(child.get()))
            plant->fit_to_cell(size());
    }
}

}  // namespace game
