#pragma once

#include <sigc++/signal.h>

#include <string>

#include "engine/render/text_style.hpp"
#include "engine/ui/button_faces.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

// A control with a caption that acts on a tap or click: a press inside, then the release of
// the same pointer inside. Before acting it tells the stage (control_pressed), where the
// click sound listens. While held it draws slightly smaller.
class Button : public UiElement {
public:
    static constexpr float PRESS_SCALE = 0.95f;
    static constexpr Vec2 CAPTION_PADDING{32.0f, 16.0f};

    explicit Button(std::string name = {}, std::string text = {});

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    const TextStyle& text_style() const { return text_style_; }
    void set_text_style(const TextStyle& style) { text_style_ = style; }
    TextStyle& text_style() { return text_style_; }

    ButtonFaces& faces() { return faces_; }
    const ButtonFaces& faces() const { return faces_; }
    void set_look(const PanelLook& look) { faces_.set_look(look); }
    float press_scale() const { return press_scale_; }
    void set_press_scale(float scale) { press_scale_ = scale; }

    ButtonState state() const;
    // A press of this button is under way (the pointer may have slid off since).
    bool is_held() const { return held_; }
    Vec2 minimum_size() const override;

    void pointer_entered() override;
    void pointer_exited() override;
    void draw(Canvas& canvas) const override;
    void unhandled_input(InputEvent& event) override;

    // Layouts may wire a press straight to a change of screen or to quitting.
    void set_goes_to(std::string layout_path) { goes_to_ = std::move(layout_path); }
    const std::string& goes_to() const { return goes_to_; }
    void set_quits(bool quits) { quits_ = quits; }
    // A screen's back or close button: the cancel action (Escape, the back key) presses it
    // while it is shown and enabled, topmost first, as a tap would.
    void set_cancels(bool cancels) { cancels_ = cancels; }

    // A press from elsewhere than the pointer, such as a key standing for this button: it
    // clicks and acts as a tap would, and does nothing while the button is disabled.
    void press();

    sigc::signal<void()> pressed;

protected:
    void handle_pointer(InputEvent& event) override;
    void disabled_changed() override;
    // The faces for the current look; a toggle swaps them by its state.
    virtual const ButtonFaces& current_faces() const { return faces_; }
    virtual void draw_face(Canvas& canvas, const Rect& box) const;
    // After control_pressed and before pressed.
    virtual void activated() {}
    // The tint for a picture: dimmed when a state borrows the normal picture while disabled.
    Rgba picture_tint(const ButtonFaces& faces, ButtonState state) const;

private:
    void activate();
    void draw_caption(Canvas& canvas, const Rect& box) const;

    void follow_wiring();

    std::string text_;
    std::string goes_to_;
    bool quits_ = false;
    bool cancels_ = false;
    TextStyle text_style_;
    ButtonFaces faces_ = ButtonFaces::leaf();
    float press_scale_ = PRESS_SCALE;
    bool hovered_ = false;
    bool held_ = false;
    bool held_inside_ = false;
    int held_pointer_ = 0;
};

}  // namespace engine
