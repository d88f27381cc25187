// Saving and continuing a crowded battle on the real level 7 layout: 50 enemies of every kind
// mid-route, some slowed or vulnerable, and six plants. "Take and save" is what the settings
// overlay does (snapshot of the running battle, written to the save file on disk with its
// syncs); "load and restore" is the continued battle's part (the file read and checked, then
// the wallet, castle, plants and enemies put back). Each should stay well inside a frame.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "game/battle/battle_map.hpp"
#include "game/services/save_game.hpp"
#include "game/services/saved_battle.hpp"
#include "headless/enemy_crowd.hpp"
#include "headless/headless_game.hpp"
#include "headless/scratch_folder.hpp"

namespace {

constexpr int ENEMIES = 50;
constexpr const char* LAYOUT = "scenes/battle_map_7";
constexpr int LEVEL = 7;

constexpr std::array<const char*, 6> PLANTED_CELLS{"Cell1", "Cell2", "Cell3",
                                                   "Cell4", "Cell5", "Cell6"};

// The run state's choices a save needs, then the crowd.
void crowd(HeadlessGame& headless, game::BattleMap& map) {
    auto& run = headless.services().run_state;
    run.selected_character = "broccoli";
    run.selected_loadout = {"pepper", "corn", "onion", "tomato"};
    for (size_t n = 0; n < PLANTED_CELLS.size(); ++n)
        map._place_plant_for_restore(map._cells_by_name(PLANTED_CELLS[n]),
                                     n % 2 ? "corn" : "pepper");
    EnemyCrowd::add_every_kind(headless.layouts(), map, ENEMIES);
}

void BM_TakeAndSaveCrowdedBattle(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    HeadlessGame headless;
    game::BattleMap* map = headless.open(LAYOUT, LEVEL, EnemyCrowd::hold_waves);
    crowd(headless, *map);
    const game::SaveGame saves = headless.services().save_game();
    for (auto _ : state) {
        if (!saves.save(map->get_save_snapshot()))
            state.SkipWithError("save failed");
    }
    state.counters["enemies"] = static_cast<double>(map->get_enemies().size());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(saves.save_path()));
}
BENCHMARK(BM_TakeAndSaveCrowdedBattle)->Unit(benchmark::kMillisecond);

void BM_LoadAndRestoreCrowdedBattle(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    const ScratchFolder folder;
    {
        HeadlessGame headless;
        headless.services().user_dir = folder.path();
        game::BattleMap* map = headless.open(LAYOUT, LEVEL, EnemyCrowd::hold_waves);
        crowd(headless, *map);
        headless.services().save_game().save(map->get_save_snapshot());
    }
    std::unique_ptr<HeadlessGame> headless;
    size_t restored = 0;
    for (auto _ : state) {
        // A fresh battle to restore into, built and taken down outside the measurement.
        state.PauseTiming();
        headless.reset();
        headless = std::make_unique<HeadlessGame>();
        headless->services().user_dir = folder.path();
        game::BattleMap* map = headless->open(LAYOUT, LEVEL, EnemyCrowd::hold_waves);
        state.ResumeTiming();
        const auto snapshot = game::SavedBattle::load(headless->services().save_game());
        if (!snapshot) {
            state.SkipWithError("no save to continue");
            break;
        }
        map->_restore_from_save(*snapshot);
        restored = map->get_enemies().size();
    }
    state.counters["enemies"] = static_cast<double>(restored);
}
BENCHMARK(BM_LoadAndRestoreCrowdedBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
