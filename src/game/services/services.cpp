/*
 * Wires the sounds to a stage and routes its control presses to the click.
 */
#include "game/services/services.hpp"

#include <sigc++/functors/mem_fun.h>

#include "engine/core/stage.hpp"

namespace game {

void Services::attach(engine::Stage& stage) {
    bgm.setup(stage.mixer(), stage.resources());
    ui_sfx.setup(stage.mixer(), stage.resources());
    // Services is sigc::trackable, so this connection is dropped when it is destroyed and the
    // signal cannot reach a dead object.
    stage.control_pressed.connect(sigc::mem_fun(*this, &Services::on_control_pressed));
    stage.provide(this);
}

void Services::on_control_pressed(engine::Element* /*control*/) {
    ui_sfx.play_click();
}

}  // namespace game
