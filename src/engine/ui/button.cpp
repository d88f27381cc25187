/*
 * Turns pointer events into presses and draws the button to match its state. handle_pointer()
 * follows one pointer from press to release, and a release over the button leads to activate(),
 * which press() and the cancel action also reach. activate() tells the stage first, then calls
 * activated(), emits pressed, and follows the wired quit or screen change last. The hover and hold
 * flags feed state(), which decides the face and the squeeze when drawing.
 */
#include "engine/ui/button.hpp"

#include "engine/core/stage.hpp"
#include "engine/render/canvas.hpp"
#include "engine/ui/text_metrics.hpp"

namespace engine {
namespace {

constexpr Rgba DIMMED{0.6f, 0.6f, 0.6f, 1.0f};
constexpr float DISABLED_CAPTION_ALPHA = 0.7f;

TextStyle caption_style() {
    TextStyle style;
    style.size = 44.0f;
    style.color = Rgba::hex(0xf0f5ff);
    style.outline_width = 4.0f;
    style.outline_color = Rgba::hex(0x3b2a1a);
    style.bold = true;
    return style;
}

bool is_drag(const InputEvent& event) {
    return event.kind == InputEvent::Kind::mouse_motion ||
           event.kind == InputEvent::Kind::touch_drag;
}

}  // namespace

Button::Button(std::string name, std::string text)
    : UiElement(std::move(name), PointerRule::catch_input),
      text_(std::move(text)),
      text_style_(caption_style()) {
    set_pointer_shape(PointerShape::hand);
    set_size({360.0f, 110.0f});
}

ButtonState Button::state() const {
    if (disabled())
        return ButtonState::disabled;
    // Checked before hover, since a mouse holding the button is usually over it as well. A held
    // button whose pointer slid off falls through to the states below.
    if (held_ && held_inside_)
        return ButtonState::pressed;
    if (hovered_)
        return ButtonState::hover;
    return ButtonState::normal;
}

Vec2 Button::minimum_size() const {
    if (text_.empty())
        return {};
    return TextMetrics(text_measurer()).block_size(text_, text_style_) + CAPTION_PADDING * 2.0f;
}

void Button::pointer_entered() {
    hovered_ = true;
    if (held_)
        held_inside_ = true;
}

void Button::pointer_exited() {
    hovered_ = false;
    // held_ stays set, so the button looks pressed again if the pointer comes back before the
    // release.
    held_inside_ = false;
}

void Button::handle_pointer(InputEvent& event) {
    if (event.is_pointer_press()) {
        // A later press takes the hold over: the earlier one's release may never come here
        // when the button lets input pass.
        held_ = true;
        held_inside_ = true;
        held_pointer_ = event.pointer_id();
        return;
    }
    // Drags and releases of other pointers must not end or move the current hold.
    if (!held_ || event.pointer_id() != held_pointer_)
        return;
    if (event.is_pointer_release()) {
        // The hold is cleared before activate(), so handlers of pressed already see the button
        // released.
        held_ = false;
        held_inside_ = false;
        if (hit_test(event.position))
            activate();
    } else if (is_drag(event)) {
        held_inside_ = hit_test(event.position);
    }
}

void Button::disabled_changed() {
    // Dropping the hold means a press begun before the change cannot act on its later release.
    held_ = false;
    held_inside_ = false;
}

void Button::unhandled_input(InputEvent& event) {
    if (!cancels_ || !event.is_cancel() || disabled() || !is_visible_in_tree())
        return;
    event.handled = true;
    activate();
}

void Button::press() {
    if (!disabled())
        activate();
}

void Button::activate() {
    if (Stage* on_stage = stage())
        on_stage->control_pressed.emit(this);
    activated();
    pressed.emit();
    follow_wiring();
}

void Button::follow_wiring() {
    // The stage is asked for afresh, since a pressed handler may have taken the button off it.
    Stage* on_stage = stage();
    if (!on_stage)
        return;
    if (quits_)
        on_stage->quit();
    if (!goes_to_.empty())
        on_stage->change_screen(goes_to_);
}

Rgba Button::picture_tint(const ButtonFaces& faces, ButtonState state) const {
    return state == ButtonState::disabled && faces.borrows_picture(state) ? DIMMED : Rgba::white();
}

void Button::draw(Canvas& canvas) const {
    const Rect box = rect();
    // Worked out once so that the push and the pop of the transform stay paired.
    const bool squeezed = state() == ButtonState::pressed && press_scale_ != 1.0f;
    if (squeezed) {
        // Shrink about the centre.
        const Vec2 center = box.center();
        // The offset keeps the centre fixed: with the centre at x 200 and scale 0.95 it is 10, so
        // 200 maps to 10 + 190 = 200 and a left edge at 20 moves in to 29.
        canvas.push_transform(Transform::from_parts(center - center * press_scale_, 0.0f,
                                                    {press_scale_, press_scale_}));
    }
    draw_face(canvas, box);
    draw_caption(canvas, box);
    if (squeezed)
        canvas.pop_transform();
}

void Button::draw_face(Canvas& canvas, const Rect& box) const {
    const ButtonFaces& faces = current_faces();
    const ButtonState now = state();
    if (const PictureLook* picture = faces.picture_for(now)) {
        picture->draw(canvas, resources(), box, picture_tint(faces, now));
    } else {
        faces.look(now).draw(canvas, box);
    }
}

void Button::draw_caption(Canvas& canvas, const Rect& box) const {
    if (text_.empty())
        return;
    if (!disabled()) {
        canvas.text(text_, box, text_style_, TextAlign::center, TextAlign::center);
        return;
    }
    // Fades a copy, so the stored style is unchanged when the button is enabled again.
    TextStyle dimmed = text_style_;
    dimmed.color = dimmed.color.faded(DISABLED_CAPTION_ALPHA);
    dimmed.outline_color = dimmed.outline_color.faded(DISABLED_CAPTION_ALPHA);
    canvas.text(text_, box, dimmed, TextAlign::center, TextAlign::center);
}

}  // namespace engine
