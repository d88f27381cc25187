#pragma once

#include <sigc++/signal.h>

#include <string>

#include "engine/ui/button.hpp"

namespace engine {

// A button that flips between on and off with each tap, showing the faces of its state:
// faces() while off, on_faces() while on.
class ToggleButton : public Button {
public:
    explicit ToggleButton(std::string name = {}, std::string text = {});

    bool is_on() const { return on_; }
    // `emit` sends toggled when the state changes; layouts and restores set it quietly.
    void set_on(bool on, bool emit = false);
    ButtonFaces& on_faces() { return on_faces_; }
    const ButtonFaces& on_faces() const { return on_faces_; }

    sigc::signal<void(bool)> toggled;

protected:
    const ButtonFaces& current_faces() const override { return on_ ? on_faces_ : faces(); }
    void activated() override { set_on(!on_, true); }

private:
    ButtonFaces on_faces_ = ButtonFaces::leaf();
    bool on_ = false;
};

}  // namespace engine
