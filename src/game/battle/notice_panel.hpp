#pragma once

#include <string>

#include "engine/anim/time_base.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/rgba.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/panel_look.hpp"

namespace game {

// A short announcement over the battle: a night-blue panel with a thin gold border holding a
// title and, below it, a line of text, both centred. It fades in, holds, fades out and then
// removes itself. The pointer passes through it.
class NoticePanel : public engine::Panel {
public:
    static constexpr float MARGIN_X = 32.0f;
    static constexpr float LINE_SPACING = 10.0f;
    static constexpr double FADE_IN_SECONDS = 0.22;
    static constexpr double FADE_OUT_SECONDS = 0.45;
    static constexpr engine::Rgba TITLE_COLOR{1.0f, 0.86f, 0.36f, 1.0f};
    static constexpr engine::Rgba TEXT_COLOR{0.94f, 0.96f, 1.0f, 1.0f};

    struct Content {
        std::string title;
        float title_size = 42.0f;
        // Left out when empty.
        std::string text;
        float text_size = 28.0f;
    };

    NoticePanel(std::string name, const engine::Rect& rect, const Content& content);

    static engine::PanelLook look();

    // Starts the fade in, the hold of `hold_seconds` and the fade out, counted in `base`.
    void play(double hold_seconds, engine::TimeBase base = engine::TimeBase::battle);
};

}  // namespace game
