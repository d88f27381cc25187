/*
 * Connects two buttons, found by name, to the overlay's two signals, and changes the screen itself
 * when a signal has no listener. The next-level flag may be set before or after the overlay enters
 * the stage, because both paths end in the same refresh of the button.
 */
#include "game/battle/victory.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include "engine/core/stage.hpp"
#include "engine/ui/button.hpp"
#include "game/battle/screen_exit.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

constexpr std::string_view WRITER = "Victory";

}  // namespace

Victory::Victory() : engine::UiElement("Victory", engine::PointerRule::catch_input) {}

void Victory::set_has_next_level(bool has_next_level) {
    has_next_level_ = has_next_level;
    show_next_level();
}

void Victory::entered() {
    // The cast gives null for a missing element and for one that is not a button, so the warning
    // covers both cases.
    if (auto* home = dynamic_cast<engine::Button*>(find_descendant("HomeButton")))
        home->pressed.connect(sigc::mem_fun(*this, &Victory::on_home_pressed));
    else
        spdlog::warn("Victory: the layout has no HomeButton.");
    next_level_button_ = dynamic_cast<engine::Button*>(find_descendant("NextLevelButton"));
    if (engine::Button* next = next_level_button_.get())
        next->pressed.connect(sigc::mem_fun(*this, &Victory::on_next_level_pressed));
    else
        spdlog::warn("Victory: the layout has no NextLevelButton.");
    show_next_level();
}

void Victory::show_next_level() {
    engine::Button* next = next_level_button_.get();
    // Before entered() there is no button yet; the flag is kept and entered() shows it.
    if (!next)
        return;
    next->set_disabled(!has_next_level_);
    next->set_opacity(has_next_level_ ? 1.0f : NO_NEXT_LEVEL_OPACITY);
}

void Victory::on_home_pressed() {
    // Asked before emitting, because a listener may disconnect during the call and the fallback
    // would then change the screen a second time.
    const bool heard = !home_requested.empty();
    home_requested.emit();
    if (!heard && stage())
        ScreenExit::resume_and_change(*stage(), home_scene_path_, WRITER);
}

void Victory::on_next_level_pressed() {
    // A press that arrives without a next level is passed to the home listeners.
    if (!has_next_level_) {
        home_requested.emit();
        return;
    }
    const bool heard = !next_level_requested.empty();
    next_level_requested.emit();
    if (heard || !stage())
        return;
    if (const Services* services = stage()->service<Services>()) {
        ScreenExit::resume_and_change(*stage(), services->run_state.battle_scene_path(), WRITER);
    }
}

}  // namespace game
