#pragma once

#include <sigc++/signal.h>

#include <string_view>

#include "engine/ui/ui_element.hpp"

namespace game {

// The battle's pause overlay: two buttons that only report; the battle decides what they
// mean. Its layout holds them at Center/Panel/VBox/ResumeButton and .../ExitButton.
class PauseMenu : public engine::UiElement {
public:
    static constexpr std::string_view RESUME_BUTTON = "Center/Panel/VBox/ResumeButton";
    static constexpr std::string_view EXIT_BUTTON = "Center/Panel/VBox/ExitButton";

    PauseMenu();

    void entered() override;

    sigc::signal<void()> resume_requested;
    sigc::signal<void()> exit_requested;
};

}  // namespace game
