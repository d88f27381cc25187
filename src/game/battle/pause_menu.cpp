/*
 * Looks up the two buttons by path when the menu enters the tree and forwards their presses to the
 * menu's own signals. A missing button is logged and the other still works.
 */
#include "game/battle/pause_menu.hpp"

#include <spdlog/spdlog.h>

#include "engine/ui/button.hpp"

namespace game {
namespace {

void report_presses(const engine::Element& menu, std::string_view path,
                    sigc::signal<void()>& event) {
    auto* button = menu.find_as<engine::Button>(path);
    if (!button) {
        spdlog::warn("PauseMenu: no button at {}.", path);
        return;
    }
    button->pressed.connect(event.make_slot());
}

}  // namespace

PauseMenu::PauseMenu() : engine::UiElement("PauseMenu", engine::PointerRule::catch_input) {}

void PauseMenu::entered() {
    report_presses(*this, RESUME_BUTTON, resume_requested);
    report_presses(*this, EXIT_BUTTON, exit_requested);
}

}  // namespace game
