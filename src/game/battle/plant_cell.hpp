#pragma once

#include "engine/ui/picture_look.hpp"
#include "engine/ui/ui_element.hpp"

namespace game {

// A plantable cell of the battle map, a child of GridLayer, named Cell1..CellN in child order.
// For now it marks its patch of ground with a soft translucent green tile, one picture drawn
// at the cell's size: one quad per cell and frame, where a drawn rounded panel would be
// tessellated anew every frame. Planting on it comes with the plants.
class PlantCell : public engine::UiElement {
public:
    // Rasterized at the layouts' 150 x 150 cells.
    static constexpr const char* GROUND_PICTURE = "assets/battle/plant_cell.png";

    PlantCell();

    void draw(engine::Canvas& canvas) const override;

private:
    engine::PictureLook ground_{GROUND_PICTURE};
};

}  // namespace game
