/*
 * Registers the engine's types and then the game's, attaches the stage, and seeds the services
 * before they are attached.
 */
#include "headless/headless_game.hpp"

#include "engine/app/engine_types.hpp"
#include "game/game_types.hpp"

HeadlessGame::HeadlessGame() {
    engine::EngineTypes::register_types(types_);
    game::GameTypes::register_types(types_);
    stage_.attach(&layouts_, &resources_, &resources_, &mixer_, &renderer_);
    services_.random.reseed(SEED);
    services_.user_dir = user_dir_.path();
    services_.attach(stage_);
}
