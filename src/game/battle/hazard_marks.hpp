#pragma once

#include "engine/core/element.hpp"

namespace engine {
struct Rect;
}

namespace game {

class PlacedPlant;
class PlantHazards;

// What the hazards have done to each standing plant, drawn over it: "Z"s rising from a
// sleeping plant, and the cracks of the beetle shells with a pip for each strike below.
// One element for all plants, so the sleep tint of a plant does not grey its marks.
class HazardMarks : public engine::Element {
public:
    // One "Z" rises and fades over this long; three are on their way at once.
    static constexpr double SLEEP_CYCLE = 2.4;
    static constexpr int SIGNS = 3;
    // Above the plants' flames, below their shots and the shells.
    static constexpr int LAYER = 12;

    // The signs stay below `ceiling` (a y on the map): the top bar.
    HazardMarks(const PlantHazards& hazards, float ceiling);

    void update(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void draw_sleep_sign(engine::Canvas& canvas, const engine::Rect& plant) const;
    void draw_cracks(engine::Canvas& canvas, const engine::Rect& plant, int hits) const;
    void draw_pips(engine::Canvas& canvas, const engine::Rect& plant, int hits) const;

    const PlantHazards& hazards_;
    float ceiling_;
    double clock_ = 0.0;
};

}  // namespace game
