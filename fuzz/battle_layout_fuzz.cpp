// Any text may stand in a level's cell layout file. Whatever it holds, the battle that reads
// it starts with every cell inside the screen and at least the least size, and the weather
// icon on the screen: never a crash, never a cell out of reach.
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "game/battle/battle_map.hpp"
#include "game/battle/cell_layout_file.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/weather.hpp"
#include "headless/headless_game.hpp"

namespace {

bool inside_screen(const engine::UiElement& element, float least) {
    const engine::Vec2 at = element.position();
    const engine::Vec2 size = element.size();
    return std::isfinite(at.x) && std::isfinite(at.y) && size.x >= least && size.y >= least &&
           at.x >= 0.0f && at.y >= 0.0f && at.x + size.x <= 2560.0f && at.y + size.y <= 1440.0f;
}

// The game headless, built once and quiet, its user folder a scratch one.
HeadlessGame& quiet_game() {
    spdlog::set_level(spdlog::level::off);
    static HeadlessGame game;
    return game;
}

// The input written as the level-1 layout file and read by a fresh battle map.
void start_battle_with(HeadlessGame& game, const uint8_t* data, size_t size) {
    game::Services& services = game.services();
    std::ofstream(game::CellLayoutFile::path_of(services.user_dir, 1), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    game::Weather::force(services.hand_over, "sunny");
    game::BattleMap* map = game.open("scenes/battle_map", 1, [](game::BattleMap&) {});
    if (!map)
        std::abort();
    game.stage().frame(engine::Stage::STEP);
    for (const game::PlantCell* cell : map->get_cells()) {
        if (!inside_screen(*cell, game::PlantCell::MIN_SIZE.x))
            std::abort();
    }
    if (const game::WeatherIcon* icon = map->weather().icon();
        icon && !inside_screen(*icon, game::WeatherIcon::MIN_SIDE))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessGame& game = quiet_game();
    start_battle_with(game, data, size);
    return 0;
}
