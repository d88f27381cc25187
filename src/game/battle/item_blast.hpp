#pragma once

#include "engine/core/element.hpp"

namespace game {

// The flash of the explosion nut and the screen bomb over the whole map: a burst of light
// with rings running out from the middle, gone after DURATION of wall-clock time, so it plays
// out behind the shop that keeps the battle paused.
class ItemBlast : public engine::Element {
public:
    static constexpr double DURATION = 0.8;
    // Above the map's own layers, below the overlays.
    static constexpr int LAYER = 900;

    ItemBlast();

    void entered() override;
    void draw(engine::Canvas& canvas) const override;

    // 0 at the start, 1 at the end.
    float progress() const { return progress_; }

private:
    float progress_ = 0.0f;
};

}  // namespace game
