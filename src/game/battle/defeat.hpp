#pragma once

#include <sigc++/signal.h>

#include "engine/ui/ui_element.hpp"

namespace game {

// The overlay of a lost battle: HomeButton and RetryButton, anywhere below it. Whoever
// opened it hears the presses; with nobody listening it leaves for the screens itself.
class Defeat : public engine::UiElement {
public:
    Defeat();

    void entered() override;

    sigc::signal<void()> home_requested;
    sigc::signal<void()> retry_requested;

private:
    void on_home_pressed();
    void on_retry_pressed();
};

}  // namespace game
