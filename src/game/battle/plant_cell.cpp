#include "game/battle/plant_cell.hpp"

#include "engine/math/rgba.hpp"

namespace game {

PlantCell::PlantCell() : engine::UiElement("PlantCell", engine::PointerRule::pass) {}

void PlantCell::draw(engine::Canvas& canvas) const {
    ground_.draw(canvas, resources(), rect(), engine::Rgba::white());
}

}  // namespace game
