#pragma once

#include <string>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/text_style.hpp"
#include "engine/ui/panel_look.hpp"

namespace engine {

class Stage;

// Shows the tooltip of the element under the mouse once the mouse has rested on it for a
// moment: a small panel with the text beside the pointer, kept on the design screen. One sits
// at the top of the tree, above everything, and runs while the game is paused.
class TooltipPresenter : public Element {
public:
    static constexpr double REST_SECONDS = 0.6;
    // Pointer travel that still counts as resting, in design pixels.
    static constexpr float REST_TOLERANCE = 6.0f;
    static constexpr int TOOLTIP_LAYER = 1'000'000;
    static constexpr Vec2 POINTER_OFFSET{28.0f, 36.0f};
    static constexpr float MAX_TEXT_WIDTH = 720.0f;

    explicit TooltipPresenter(std::string name = "Tooltips");

    bool showing() const { return showing_; }
    // A touch hovers nothing: whoever sees a long press shows its text beside the finger
    // until it lets the text go.
    void hold(const std::string& text, Vec2 at);
    void release_hold();
    bool held() const { return held_; }
    // The one on the stage's persistent row, or null.
    static TooltipPresenter* on_stage(Stage& stage);
    const std::string& text() const { return text_; }
    // Where the panel is, in design coordinates.
    const Rect& box() const { return box_; }

    void update(double dt) override;
    void draw(Canvas& canvas) const override;

private:
    const std::string* hovered_tooltip() const;
    void restart_rest(Element* hovered, Vec2 pointer);
    void show(const std::string& text, Vec2 pointer);

    Handle<Element> hovered_;
    Vec2 rest_position_;
    double rest_since_ = 0.0;
    bool showing_ = false;
    bool held_ = false;
    std::string text_;
    Rect box_;
    PanelLook look_;
    TextStyle style_;
};

}  // namespace engine
