#pragma once

#include <sigc++/signal.h>

#include <string>

#include "engine/ui/ui_element.hpp"

namespace engine {

class Button;
class Label;
class Panel;

// A modal notice to acknowledge: a dim backdrop over the whole design screen that takes
// every press, and in its middle a night-blue panel with a gold title, the body text and one
// button. The button (or the cancel action) hides it again. Starts hidden; keeps working
// while the game is paused. Its parts are children named Panel, Panel/Title, Panel/Body and
// Panel/ConfirmButton.
class AckDialog : public UiElement {
public:
    static constexpr Vec2 SCREEN_SIZE{2560.0f, 1440.0f};
    // Above everything else on its screen.
    static constexpr int MODAL_LAYER = 900;
    static constexpr float PANEL_WIDTH = 1200.0f;
    static constexpr float MIN_PANEL_HEIGHT = 520.0f;

    explicit AckDialog(std::string name = {});

    void popup(std::string title, std::string text);
    // Shows it with the texts it has.
    void popup();
    // Hides it and emits closed; nothing when already hidden.
    void hide();

    const std::string& title() const;
    void set_title(std::string title);
    const std::string& text() const;
    void set_text(std::string text);
    const std::string& button_text() const;
    void set_button_text(std::string text);
    void set_backdrop_color(Rgba color) { backdrop_ = color; }

    Panel& panel() { return *panel_; }
    Label& title_label() { return *title_; }
    Label& body_label() { return *body_; }
    Button& button() { return *button_; }

    // Sizes the panel to the texts and centres it on the design screen.
    void arrange();

    void entered() override { arrange(); }
    void draw(Canvas& canvas) const override;
    void unhandled_input(InputEvent& event) override;

    // The button was pressed; closed follows.
    sigc::signal<void()> confirmed;
    // It was hidden, by the button, the cancel action or hide().
    sigc::signal<void()> closed;

private:
    void confirm();

    Panel* panel_;
    Label* title_;
    Label* body_;
    Button* button_;
    Rgba backdrop_{0.0f, 0.0f, 0.0f, 0.55f};
};

}  // namespace engine
