/*
 * Handles the two buttons of the lost-battle overlay. entered() finds them below the overlay and
 * connects them; a press emits the matching signal, and only when nobody was connected does the
 * overlay change the screen itself through ScreenExit.
 */
#include "game/battle/defeat.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include "engine/core/stage.hpp"
#include "engine/ui/button.hpp"
#include "game/battle/screen_exit.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

constexpr std::string_view WRITER = "Defeat";

}  // namespace

Defeat::Defeat() : engine::UiElement("Defeat", engine::PointerRule::catch_input) {}

void Defeat::entered() {
    // The cast also fails for an element of that name that is not a button, so both cases end in
    // the warning.
    if (auto* home = dynamic_cast<engine::Button*>(find_descendant("HomeButton")))
        home->pressed.connect(sigc::mem_fun(*this, &Defeat::on_home_pressed));
    else
        spdlog::warn("Defeat: the layout has no HomeButton.");
    if (auto* retry = dynamic_cast<engine::Button*>(find_descendant("RetryButton")))
        retry->pressed.connect(sigc::mem_fun(*this, &Defeat::on_retry_pressed));
    else
        spdlog::warn("Defeat: the layout has no RetryButton.");
}

void Defeat::on_home_pressed() {
    // Asked before the emit, since a listener may disconnect while it runs.
    const bool heard = !home_requested.empty();
    home_requested.emit();
    if (!heard && stage())
        ScreenExit::resume_and_change(*stage(), ScreenExit::START_SCREEN, WRITER);
}

void Defeat::on_retry_pressed() {
    const bool heard = !retry_requested.empty();
    retry_requested.emit();
    if (heard || !stage())
        return;
    // The battle's path comes from the run state, so without services an unheard retry does
    // nothing.
    if (const Services* services = stage()->service<Services>()) {
        ScreenExit::resume_and_change(*stage(), services->run_state.battle_scene_path(), WRITER);
    }
}

}  // namespace game
