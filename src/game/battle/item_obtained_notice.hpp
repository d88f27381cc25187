#pragma once

#include <string_view>

#include "engine/ui/panel_look.hpp"
#include "engine/ui/ui_element.hpp"

namespace game {

// "获得道具：<name>" with the item's description below, in the notice look, above the
// battle and its shop. It fades in, holds, fades out on wall-clock time (so also while the
// shop keeps the battle paused), then removes itself. The pointer passes through it.
class ItemObtainedNotice : public engine::UiElement {
public:
    static constexpr engine::Vec2 POSITION{880.0f, 590.0f};
    static constexpr engine::Vec2 SIZE{800.0f, 170.0f};
    // Above the overlays of the stage, since the shop is one.
    static constexpr int LAYER = 1200;
    static constexpr double FADE_IN = 0.22;
    static constexpr double ITEM_NOTICE_DURATION = 2.4;
    static constexpr double FADE_OUT = 0.45;

    ItemObtainedNotice(std::string_view item_name, std::string_view description);

    void draw(engine::Canvas& canvas) const override;

protected:
    void entered() override;

private:
    engine::PanelLook look_;
};

}  // namespace game
