#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_player.hpp"

namespace engine {
class Mixer;
class ResourceCache;
}  // namespace engine

namespace game {

// The music: the background track for the menus, the battle track for battles, switching
// without restarting a track that already plays.
class BgmPlayer {
public:
    static constexpr std::string_view BACKGROUND_TRACK = "assets/music/background.mp3";
    static constexpr std::string_view BATTLE_TRACK = "assets/music/battle.mp3";

    // Creates the music player; calls before this do nothing.
    void setup(engine::Mixer* mixer, engine::ResourceCache* resources);

    void play_background() { play_track(BACKGROUND_TRACK); }
    void play_battle() { play_track(BATTLE_TRACK); }
    void set_volume(float volume_linear);

    const engine::AudioPlayer* player() const { return player_.get(); }

private:
    void play_track(std::string_view track);

    std::unique_ptr<engine::AudioPlayer> player_;
};

}  // namespace game
