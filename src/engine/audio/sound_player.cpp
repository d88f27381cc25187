/*
 * Binds its inner player to the stage's mixer and sounds while in the tree, and passes the
 * player's finished signal on as its own.
 */
#include "engine/audio/sound_player.hpp"

#include "engine/core/stage.hpp"

namespace engine {

SoundPlayer::SoundPlayer(std::string name) : Element(std::move(name)) {
    player_.finished.connect(finished.make_slot());
}

void SoundPlayer::entered() {
    player_.bind(stage()->mixer(), stage()->sounds());
    if (autoplay_)
        player_.play();
}

void SoundPlayer::exiting() {
    player_.bind(nullptr, nullptr);
}

}  // namespace engine
