/*
 * Turns presses on a cell into taps for planting, or in edit mode into moves and resizes worked
 * out by drag_. The Panel and ResizeHandle children are looked up in entered(); before that the
 * setters only store their flags and the refreshes skip the empty handles. The plantable and
 * editable flags together decide look, pointer shape and whether a tap is reported. Changes of
 * size come back through fit_parts(), which lays out the panel, the grip and the plant again.
 */
#include "game/battle/plant_cell.hpp"

#include <algorithm>

#include "engine/input/input_event.hpp"
#include "engine/render/view_mapping.hpp"
#include "engine/ui/panel.hpp"
#include "game/battle/placed_plant.hpp"

namespace game {

// Presses are taken here; a press taken hears its pointer until the release, which is what
// dragging in edit mode needs, while motion over the cell goes on to what lies below.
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
    // Ends a drag still under way. The result of release() is ignored, so leaving edit mode never
    // counts as a tap.
    if (!editable_)
        drag_.release();
    if (engine::Panel* grip = handle_.get())
        grip->set_visible(editable_);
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

engine::PanelLook PlantCell::handle_look() {
    engine::PanelLook look;
    look.fill = HANDLE_FILL;
    look.border_color = HANDLE_BORDER;
    look.border_width = HANDLE_BORDER_WIDTH;
    look.corner_radius = HANDLE_CORNER_RADIUS;
    return look;
}

engine::Rect PlantCell::handle_rect() const {
    const engine::Panel* grip = handle_.get();
    return grip ? engine::Rect{grip->position(), grip->size()} : engine::Rect{};
}

void PlantCell::entered() {
    engine::UiElement::entered();
    panel_ = find_as<engine::Panel>("Panel");
    // The panel and the grip only show; the cell takes the taps.
    if (engine::Panel* panel = panel_.get())
        panel->set_pointer_rule(engine::PointerRule::ignore);
    handle_ = find_as<engine::Panel>("ResizeHandle");
    if (engine::Panel* grip = handle_.get()) {
        grip->set_pointer_rule(engine::PointerRule::ignore);
        grip->set_look(handle_look());
        grip->set_visible(editable_);
        // Measured from the layout before fit_parts() uses it to place the grip. In a 100x100 cell
        // with the grip at (76, 76) the margin is (24, 24); resized to 160x120, the grip goes to
        // (136, 96).
        handle_margin_ = size() - grip->position();
    }
    refresh_look();
    fit_parts();
}

void PlantCell::handle_pointer(engine::InputEvent& event) {
    // Outside edit mode a tap is reported on the press. In edit mode it has to wait for the
    // release, because only then is it known that the press did not become a drag.
    if (editable_) {
        handle_edit_pointer(event);
        return;
    }
    if (!event.is_pointer_press())
        return;
    // Set before the plantable check, so a blocked cell takes the press too, without emitting
    // anything.
    event.handled = true;
    if (editable_ || !plantable_)
        return;
    cell_clicked.emit(this, global_rect().center());
}

// Positions come in the cell's coordinates at the press (the stage keeps that frame for the
// pointer that pressed), so their differences are the pointer's travel on the screen.
void PlantCell::handle_edit_pointer(engine::InputEvent& event) {
    if (event.is_pointer_press()) {
        event.handled = true;
        // The grip's rectangle and the event position are both in the cell's coordinates, so the
        // hit test needs no conversion.
        drag_.press(event.pointer_id(), event.position, {position(), size()},
                    handle_rect().contains(event.position));
        return;
    }
    // Events of a second pointer, and motion without a press, stay unhandled and cannot disturb
    // the drag.
    if (!drag_.active() || event.pointer_id() != drag_.pointer_id())
        return;
    if (event.is_pointer_release()) {
        event.handled = true;
        // A blocked cell can be dragged in edit mode, but a tap on it is not passed on.
        if (drag_.release() && plantable_)
            cell_clicked.emit(this, global_rect().center());
        return;
    }
    if (!owns_motion(event))
        return;
    event.handled = true;
    // The motion is taken even when no new rectangle comes back; the cell then stays as it is.
    if (const auto moved = drag_.motion(event.position, parent_size())) {
        set_position(moved->position);
        set_size(moved->size);
    }
}

bool PlantCell::owns_motion(const engine::InputEvent& event) const {
    using Kind = engine::InputEvent::Kind;
    // A negative id means the mouse here: a drag begun with id -1 follows only mouse_motion, one
    // begun with id 0 or above only touch_drag.
    return event.kind == (drag_.pointer_id() < 0 ? Kind::mouse_motion : Kind::touch_drag);
}

// GridLayer is a plain element spanning the screen unless it is an interface element.
engine::Vec2 PlantCell::parent_size() const {
    // A cell without a parent ends up with the design size as well, since a dynamic_cast of null
    // gives null.
    if (const auto* grid = dynamic_cast<const engine::UiElement*>(parent()))
        return grid->size();
    return engine::ViewMapping::DESIGN_SIZE;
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
    // Edit mode outranks the plantable flag, so a blocked cell also shows the move shape while it
    // can be dragged.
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
    if (engine::Panel* grip = handle_.get())
        grip->set_position(size() - handle_margin_);
    // Plants are found by type among the children on each call, so the cell keeps no pointer to a
    // plant that may be removed at any time.
    for (const auto& child : children()) {
        if (auto* plant = dynamic_cast<PlacedPlant*>(child.get()))
            plant->fit_to_cell(size());
    }
}

}  // namespace game
