#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/layout_loader.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/null/recording_audio_device.hpp"
#include "game/services/services.hpp"
#include "support/temp_dir.hpp"

namespace vk_test {

// A headless stage as the game sets it up: the engine's and the game's element kinds, the
// layouts and pictures of a data folder (the built one by default), a recording audio
// device, the game's services with a fresh user folder of their own, and a plain screen
// element to put things on (the map).
class GameStage {
public:
    explicit GameStage(const std::filesystem::path& data_dir = VK_DATA_DIR);
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;

    engine::Stage& stage() { return stage_; }
    engine::Element& screen() { return *stage_.current_screen(); }
    engine::TypeRegistry& types() { return types_; }
    engine::LayoutLoader& layouts() { return *layouts_; }
    engine::ResourceCache& resources() { return *resources_; }
    engine::RecordingAudioDevice& audio() { return audio_; }
    game::Services& services() { return services_; }

    // Puts the element on the screen; its set-up runs now.
    template <class T>
    T* add(std::unique_ptr<T> element) {
        return screen().add_child(std::move(element));
    }
    // Runs frames of 1/60 s.
    void advance(double seconds) { stage_.advance(seconds); }

private:
    engine::TypeRegistry types_;
    engine::NullRenderer renderer_;
    engine::RecordingAudioDevice audio_;
    std::unique_ptr<engine::LayoutLoader> layouts_;
    std::unique_ptr<engine::ResourceCache> resources_;
    std::unique_ptr<engine::Mixer> mixer_;
    TempDir user_dir_;
    game::Services services_;
    engine::Stage stage_{engine::Clock::Mode::simulated};
};

}  // namespace vk_test
