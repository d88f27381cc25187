/*
 * Draws a plant inside its cell and carries its sleep state and beetle damage. Sleep decides the
 * tint, the resting motion and whether the pointer is taken, and set_sleeping changes them
 * together. The motion child writes a scale into picture_scale_, which draw applies about the
 * feet. Waking and destruction are reported through signals.
 */
#include "game/battle/placed_plant.hpp"

#include "engine/input/input_event.hpp"
#include "engine/render/canvas.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/battle/figure_motion.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace game {

PlacedPlant::PlacedPlant() : engine::Picture("PlacedPlant") {
    set_fit(engine::PictureFit::keep_aspect);
    // Only a sleeping plant takes the pointer, and a tap wakes it.
    set_pointer_shape(engine::PointerShape::hand);
}

engine::Rect PlacedPlant::rect_in_cell(engine::Vec2 cell_size) {
    // A cell of 100 by 80 gives left 5, top 4, width 90 and height 76, so the plant reaches the
    // cell's bottom edge.
    const float left = cell_size.x * SIDE_INSET;
    const float top = cell_size.y * TOP_INSET;
    return {left, top, cell_size.x * (1.0f - 2.0f * SIDE_INSET), cell_size.y - top};
}

void PlacedPlant::fit_to_cell(engine::Vec2 cell_size) {
    const engine::Rect placed = rect_in_cell(cell_size);
    set_position(placed.position);
    set_size(placed.size);
}

void PlacedPlant::entered() {
    engine::Picture::entered();
    add_to_group(GROUP);
    if (const auto* cell = dynamic_cast<const engine::UiElement*>(parent()))
        fit_to_cell(cell->size());
    // A plant that enters the tree again keeps its motion and does not pop a second time.
    if (motion_)
        return;
    motion_ = emplace_child<FigureMotion>([this](engine::Vec2 s) { picture_scale_ = s; });
    // set_sleeping may have run before the motion existed, so the state it stored is handed over
    // here.
    motion_->set_resting(sleeping_);
    motion_->pop();
}

void PlacedPlant::draw(engine::Canvas& canvas) const {
    if (picture_scale_ == engine::Vec2{1.0f, 1.0f}) {
        engine::Picture::draw(canvas);
        return;
    }
    const engine::Rect shown = rect();
    const engine::Vec2 feet{shown.center().x, shown.bottom()};
    const engine::Vec2 s = picture_scale_;
    // The offset feet - feet * s keeps the feet in place. With feet at (50, 100) and a scale of
    // (1.1, 0.9) it is (-5, 10), and the feet map to (55 - 5, 90 + 10), the same point.
    canvas.push_transform(
        engine::Transform::from_parts({feet.x - feet.x * s.x, feet.y - feet.y * s.y}, 0.0f, s));
    engine::Picture::draw(canvas);
    canvas.pop_transform();
}

PlantAttackBase* PlacedPlant::attack() const {
    for (const auto& child : children()) {
        if (auto* found = dynamic_cast<PlantAttackBase*>(child.get()))
            return found;
    }
    return nullptr;
}

void PlacedPlant::squash() {
    if (FigureMotion* motion = motion_.get())
        motion->squash();
}

void PlacedPlant::set_sleeping(bool sleeping) {
    sleeping_ = sleeping;
    set_tint(sleeping ? SLEEP_TINT : engine::Rgba::white());
    if (FigureMotion* motion = motion_.get())
        motion->set_resting(sleeping);
    // Asleep it passes what it does not take, so its cell can still be dragged in edit mode.
    set_pointer_rule(sleeping ? engine::PointerRule::pass : engine::PointerRule::ignore);
}

void PlacedPlant::apply_beetle_hit() {
    // A plant already waiting for removal takes no more hits, so its destruction is reported once.
    if (!is_in_tree() || is_removal_pending())
        return;
    ++beetle_hits_;
    beetle_hit_count_changed.emit(beetle_hits_);
    if (beetle_hits_ >= BEETLE_HITS_TO_DESTROY) {
        // Emitted before the removal is asked for, so listeners still get a plant that is on the
        // map.
        destroyed_by_beetle.emit(this);
        remove_later();
    }
}

// Any mouse button (the wheel is no button) or a touch going down wakes a sleeping plant,
// except in edit mode, where the press moves its cell.
void PlacedPlant::handle_pointer(engine::InputEvent& event) {
    using engine::InputEvent;
    const bool button = event.kind == InputEvent::Kind::mouse_button &&
                        event.button >= InputEvent::left && event.button <= InputEvent::right;
    const bool press = event.pressed && (button || event.kind == InputEvent::Kind::touch);
    const auto* cell = dynamic_cast<const PlantCell*>(parent());
    if (!sleeping_ || !press || (cell && cell->editable()))
        return;
    // Marked as handled before the plant wakes, so the same press does not also count as a tap on
    // the cell.
    event.handled = true;
    set_sleeping(false);
    sleep_clicked.emit(this);
}

}  // namespace game
