#include "game/services/bgm_player.hpp"

#include "engine/loading/resource_cache.hpp"
#include "game/services/volume.hpp"

namespace game {

void BgmPlayer::setup(engine::Mixer* mixer, engine::ResourceCache* resources) {
    player_ = std::make_unique<engine::AudioPlayer>(mixer, resources);
    player_->set_looping(true);
    // A track is a minute or more: decoding it whole would stall the screen that starts it.
    player_->set_streamed(true);
}

void BgmPlayer::play_track(std::string_view track) {
    if (!player_)
        return;
    if (player_->stream_path() == track && player_->is_playing())
        return;
    player_->set_stream(std::string(track));
    player_->play();
}

void BgmPlayer::set_volume(float volume_linear) {
    if (player_)
        player_->set_volume_db(linear_to_db(volume_linear));
}

}  // namespace game
