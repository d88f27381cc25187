// Any text may stand in a level's cell layout file. Whatever it holds, the battle that reads
// it starts with every cell inside the screen and at least the least size, and the weather
// icon on the screen: never a crash, never a cell out of reach.
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/engine_types.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/layout_loader.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/null/recording_audio_device.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/cell_layout_file.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/weather.hpp"
#include "game/game_types.hpp"
#include "game/services/services.hpp"

namespace {

namespace fs = std::filesystem;

bool inside_screen(const engine::UiElement& element, float least) {
    const engine::Vec2 at = element.position();
    const engine::Vec2 size = element.size();
    return std::isfinite(at.x) && std::isfinite(at.y) && size.x >= least && size.y >= least &&
           at.x >= 0.0f && at.y >= 0.0f && at.x + size.x <= 2560.0f && at.y + size.y <= 1440.0f;
}

// The game headless, built once: each input is written as the level-1 layout file and read
// by a fresh battle map.
class Game {
public:
    Game() {
        spdlog::set_level(spdlog::level::off);
        engine::EngineTypes::register_types(types_);
        game::GameTypes::register_types(types_);
        stage_.attach(&layouts_, &resources_, &resources_, &mixer_, &renderer_);
        services_.random.reseed(7);
        services_.user_dir =
            fs::temp_directory_path() / ("battle_layout_fuzz." + std::to_string(::getpid()));
        fs::create_directories(services_.user_dir);
        services_.attach(stage_);
    }
    ~Game() {
        std::error_code ignored;
        fs::remove_all(services_.user_dir, ignored);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void start_battle_with(const uint8_t* data, size_t size) {
        std::ofstream(game::CellLayoutFile::path_of(services_.user_dir, 1), std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        game::Weather::force(services_.hand_over, "sunny");
        auto built = layouts_.instantiate("scenes/battle_map");
        auto* map = dynamic_cast<game::BattleMap*>(built.element.get());
        if (!map)
            std::abort();
        stage_.set_screen(std::move(built.element), "scenes/battle_map");
        stage_.frame(engine::Stage::STEP);
        for (const game::PlantCell* cell : map->get_cells()) {
            if (!inside_screen(*cell, game::PlantCell::MIN_SIZE.x))
                std::abort();
        }
        if (const game::WeatherIcon* icon = map->weather().icon();
            icon && !inside_screen(*icon, game::WeatherIcon::MIN_SIDE))
            std::abort();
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
    game.start_battle_with(data, size);
    return 0;
}
