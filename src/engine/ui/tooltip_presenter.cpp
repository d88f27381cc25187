/*
 * Decides when a tooltip appears, what it says and where its panel lies. update() follows the
 * stage's hovered element and restarts a rest timer whenever the element or pointer moves on; once
 * the timer has run, show() measures the text and fixes the box that draw() paints. hold() and
 * release_hold() drive the same show() by hand, and while a hold lasts update() leaves everything
 * alone.
 */
#include "engine/ui/tooltip_presenter.hpp"

#include <algorithm>

#include "engine/core/stage.hpp"
#include "engine/input/pointer_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/text_metrics.hpp"

namespace engine {
namespace {

constexpr Vec2 TEXT_PADDING{22.0f, 14.0f};
// A hair of room, so the run breaks its lines exactly where they were measured.
constexpr Vec2 WRAP_SLACK{2.0f, 0.0f};

PanelLook tooltip_look() {
    PanelLook look = PanelLook::notice();
    look.border_width = 3.0f;
    look.corner_radius = 14.0f;
    look.shadow = true;
    look.shadow_offset = {0.0f, 6.0f};
    return look;
}

TextStyle tooltip_style() {
    TextStyle style;
    style.size = 32.0f;
    style.color = Rgba::hex(0xf0f5ff);
    return style;
}

}  // namespace

TooltipPresenter::TooltipPresenter(std::string name)
    : Element(std::move(name)), look_(tooltip_look()), style_(tooltip_style()) {
    set_layer(TOOLTIP_LAYER);
    set_pause_rule(PauseRule::always);
}

// Null when the element is gone, hidden, takes no pointer or has an empty tooltip. The pointer
// refers to the target's own string, so use it at once and don't keep it.
const std::string* TooltipPresenter::hovered_tooltip() const {
    Element* hovered = hovered_.get();
    if (!hovered || !hovered->is_visible_in_tree())
        return nullptr;
    PointerTarget* target = hovered->pointer_target();
    if (!target || target->tooltip().empty())
        return nullptr;
    return &target->tooltip();
}

TooltipPresenter* TooltipPresenter::on_stage(Stage& stage) {
    for (const auto& child : stage.root().children()) {
        if (auto* presenter = dynamic_cast<TooltipPresenter*>(child.get()))
            return presenter;
    }
    return nullptr;
}

// Repeating the held text changes nothing, so the panel stays where it first appeared; a different
// text replaces it at the new point.
void TooltipPresenter::hold(const std::string& text, Vec2 at) {
    if (!stage() || (held_ && text == text_))
        return;
    held_ = true;
    show(text, at);
}

// The rest timer is untouched, so a hover that has already rested can show its tooltip again on
// the next update().
void TooltipPresenter::release_hold() {
    if (!held_)
        return;
    held_ = false;
    showing_ = false;
}

void TooltipPresenter::update(double /*dt*/) {
    if (!stage() || held_)
        return;
    InputRouter& input = stage()->input();
    Element* hovered = input.hovered();
    const Vec2 pointer = input.pointer_position();
    // Travel is measured from where the rest began, not from the last frame, so slow drift adds
    // up: 4 pixels and then 3 more the same way make 7, which restarts the timer.
    if (hovered != hovered_.get() || pointer.distance_to(rest_position_) > REST_TOLERANCE) {
        restart_rest(hovered, pointer);
        return;
    }
    const std::string* tooltip = hovered_tooltip();
    if (!tooltip) {
        showing_ = false;
        return;
    }
    const bool rested = stage()->clock().seconds() - rest_since_ >= REST_SECONDS;
    // A tooltip can change while shown (a speed button says what it will do next).
    if (rested && (!showing_ || *tooltip != text_))
        show(*tooltip, pointer);
}

void TooltipPresenter::restart_rest(Element* hovered, Vec2 pointer) {
    hovered_ = hovered;
    rest_position_ = pointer;
    rest_since_ = stage()->clock().seconds();
    showing_ = false;
}

void TooltipPresenter::show(const std::string& text, Vec2 pointer) {
    text_ = text;
    showing_ = true;
    TextMetrics metrics(stage()->text_measurer());
    const Vec2 text_size = metrics.block_size(text_, style_, MAX_TEXT_WIDTH) + WRAP_SLACK;
    const Vec2 panel_size = text_size + TEXT_PADDING * 2.0f;
    // Beside the pointer, flipped to its other side where the screen ends.
    const Vec2 screen = Renderer::DESIGN_SIZE;
    Vec2 at = pointer + POINTER_OFFSET;
    // On a screen 1000 wide, a pointer at 900 with a 200-wide panel would end at 1128, so the
    // panel moves left to 900 - 28 - 200 = 672.
    if (at.x + panel_size.x > screen.x)
        at.x = pointer.x - POINTER_OFFSET.x - panel_size.x;
    if (at.y + panel_size.y > screen.y)
        at.y = pointer.y - POINTER_OFFSET.y - panel_size.y;
    // The inner max keeps the upper bound from going below 0, which std::clamp requires; a panel
    // larger than the screen starts at 0.
    at.x = std::clamp(at.x, 0.0f, std::max(0.0f, screen.x - panel_size.x));
    at.y = std::clamp(at.y, 0.0f, std::max(0.0f, screen.y - panel_size.y));
    box_ = {at, panel_size};
}

void TooltipPresenter::draw(Canvas& canvas) const {
    if (!showing_)
        return;
    // The box is in design coordinates; the presenter may sit anywhere in the tree.
    canvas.push_transform(global_transform().inverse());
    look_.draw(canvas, box_);
    canvas.text(text_, {box_.position + TEXT_PADDING, box_.size - TEXT_PADDING * 2.0f}, style_,
                TextAlign::begin, TextAlign::center, true);
    canvas.pop_transform();
}

}  // namespace engine
