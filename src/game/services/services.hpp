#pragma once

#include <sigc++/trackable.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/random_source.hpp"
#include "game/services/bgm_player.hpp"
#include "game/services/hand_over_store.hpp"
#include "game/services/run_state.hpp"
#include "game/services/save_game.hpp"
#include "game/services/ui_sfx.hpp"

namespace engine {
class Element;
class Stage;
}  // namespace engine

namespace game {

// Everything that outlives a screen, built once by main and reachable from the tree through
// `stage()->service<game::Services>()`. Each test builds its own.
class Services : public sigc::trackable {
public:
    std::filesystem::path user_dir;
    std::vector<std::string> user_args;
    engine::RandomSource random;
    RunState run_state;
    HandOverStore hand_over;
    BgmPlayer bgm;
    UiSfx ui_sfx;

    // Sets up the music and the click on the stage's mixer, makes every control press
    // click first, and provides these services to the tree.
    void attach(engine::Stage& stage);
    // The save files in the user folder; SaveGame keeps nothing, so each call is fresh.
    SaveGame save_game() const { return SaveGame(user_dir); }

private:
    void on_control_pressed(engine::Element* control);
};

}  // namespace game
