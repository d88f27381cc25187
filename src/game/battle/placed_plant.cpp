#include "game/battle/placed_plant.hpp"

#include "engine/ui/ui_element.hpp"

namespace game {

PlacedPlant::PlacedPlant() : engine::Picture("PlacedPlant") {
    set_fit(engine::PictureFit::keep_aspect);
}

engine::Rect PlacedPlant::rect_in_cell(engine::Vec2 cell_size) {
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
}

}  // namespace game
