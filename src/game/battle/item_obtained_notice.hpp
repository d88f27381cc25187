#pragma once

#include <string_view>

#include "game/battle/notice_panel.hpp"

namespace game {

// "获得道具：<name>" with the item's description below, above the battle and its shop. It
// plays on wall-clock time, so also while the shop keeps the battle paused, then removes
// itself.
class ItemObtainedNotice : public NoticePanel {
public:
    static constexpr engine::Rect RECT{880.0f, 590.0f, 800.0f, 170.0f};
    // Above the overlays of the stage, since the shop is one.
    static constexpr int LAYER = 1200;
    static constexpr double ITEM_NOTICE_DURATION = 2.4;
    static constexpr double SECONDS_SHOWN =
        FADE_IN_SECONDS + ITEM_NOTICE_DURATION + FADE_OUT_SECONDS;

    // Name and description from the item catalogue; an unknown id shows as itself.
    explicit ItemObtainedNotice(std::string_view item_id);

    void entered() override;
};

}  // namespace game
