#include "game/services/ui_sfx.hpp"

#include "engine/loading/resource_cache.hpp"
#include "game/services/volume.hpp"

namespace game {

void UiSfx::setup(engine::Mixer* mixer, engine::ResourceCache* resources) {
    player_ = std::make_unique<engine::AudioPlayer>(mixer, resources);
    player_->set_stream(std::string(CLICK_SOUND));
}

void UiSfx::play_click() {
    // AudioPlayer::play stops a sounding click and starts again from the beginning.
    if (player_)
        player_->play();
}

void UiSfx::set_volume(float volume_linear) {
    if (player_)
        player_->set_volume_db(linear_to_db(volume_linear));
}

}  // namespace game
