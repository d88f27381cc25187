// Any text may stand in the save file. Whatever its snapshot section holds, a battle handed it
// starts up, restores what it can and runs on: never a crash, never a number that breaks it.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/engine_types.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/data/key_value_file.hpp"
#include "engine/loading/layout_loader.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/null/recording_audio_device.hpp"
#include "game/game_types.hpp"
#include "game/services/hand_over_store.hpp"
#include "game/services/services.hpp"

namespace {

// The game headless, built once: each input gets a fresh battle map on it.
class Game {
public:
    Game() {
        spdlog::set_level(spdlog::level::off);
        engine::EngineTypes::register_types(types_);
        game::GameTypes::register_types(types_);
        stage_.attach(&layouts_, &resources_, &resources_, &mixer_, &renderer_);
        services_.random.reseed(7);
        services_.attach(stage_);
    }

    void continue_battle(engine::Value::Map snapshot) {
        services_.hand_over.put(game::HandOverStore::RESTORE_SAVE, std::move(snapshot));
        auto built = layouts_.instantiate("scenes/battle_map");
        if (!built.element)
            std::abort();
        stage_.set_screen(std::move(built.element), "scenes/battle_map");
        stage_.advance(0.25);
    }

private:
    engine::TypeRegistry types_;
    engine::NullRenderer renderer_;
    engine::RecordingAudioDevice audio_;
    engine::LayoutLoader layouts_{types_, VK_DATA_DIR};
    engine::ResourceCache resources_{VK_DATA_DIR, &renderer_, &audio_};
    engine::Mixer mixer_{&audio_};
    game::Services services_;
    engine::Stage stage_{engine::Clock::Mode::simulated};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    engine::KeyValueFile file;
    if (file.parse(std::string_view(reinterpret_cast<const char*>(data), size)) !=
        engine::KeyValueFile::Error::none) {
        return 0;
    }
    engine::Value::Map snapshot;
    for (const std::string& key : file.keys("snapshot"))
        snapshot[key] = file.get("snapshot", key);
    game.continue_battle(std::move(snapshot));
    return 0;
}
