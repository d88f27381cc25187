#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_player.hpp"

namespace engine {
class Mixer;
class ResourceCache;
}  // namespace engine

namespace game {

// The interface click. Quick presses restart one click rather than layering several.
class UiSfx {
public:
    static constexpr std::string_view CLICK_SOUND = "assets/sounds/ui_click.mp3";

    // Creates the click player with the click loaded; calls before this do nothing.
    void setup(engine::Mixer* mixer, engine::ResourceCache* resources);

    void play_click();
    void set_volume(float volume_linear);

    const engine::AudioPlayer* player() const { return player_.get(); }

private:
    std::unique_ptr<engine::AudioPlayer> player_;
};

}  // namespace game
