// The plant buff refresh in a crowded battle: 40 plants, four of each of the ten, and 300
// enemies on level 7's map, with a speed leaf running, sunshine and a talent, so every term
// takes part. The refresh runs every half second and on every change of its inputs.
//
// BM_BuffRefresh: one refresh over every plant attack. Counters: "us" per refresh, "plants"
// and "enemies" on the map.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "game/battle/battle_map.hpp"
#include "game/battle/plant_buffs.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/plants/plant_roster.hpp"
#include "headless/enemy_crowd.hpp"
#include "headless/headless_game.hpp"

namespace {

constexpr int PLANTS = 40;
constexpr int CROWD = 300;
constexpr double CROWD_SPEED = 5.0;
constexpr double UNDYING_HEALTH = 1e9;
constexpr float CELL_SIZE = 150.0f;
constexpr int CELLS_PER_ROW = 10;

// Cells in rows over the map, each with a plant planted for free, the ids in turn.
int plant_rows(HeadlessGame& game, game::BattleMap& map) {
    engine::Element* grid = map.find("GridLayer");
    if (!grid)
        return 0;
    const auto roster = game::PlantRoster::plants();
    int planted = 0;
    for (int i = 0; i < PLANTS; ++i) {
        auto built = game.layouts().instantiate("scenes/plant_cell");
        auto* cell = dynamic_cast<game::PlantCell*>(built.element.get());
        if (!cell)
            return planted;
        built.element.release();
        cell->set_name("BenchCell" + std::to_string(i));
        cell->set_position({200.0f + CELL_SIZE * static_cast<float>(i % CELLS_PER_ROW),
                            300.0f + CELL_SIZE * static_cast<float>(i / CELLS_PER_ROW)});
        cell->set_size({CELL_SIZE, CELL_SIZE});
        grid->add_child(std::unique_ptr<game::PlantCell>(cell));
        const std::string id(roster[static_cast<size_t>(i) % roster.size()].id);
        planted += map._place_plant_for_restore(cell, id) != nullptr ? 1 : 0;
    }
    return planted;
}

void BM_BuffRefresh(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    HeadlessGame game;
    game::BattleMap* map = game.open("scenes/battle_map_7", 7, EnemyCrowd::hold_waves);
    if (!map) {
        state.SkipWithError("no battle map");
        return;
    }
    const size_t enemies =
        EnemyCrowd::add(game.layouts(), *map, CROWD, CROWD_SPEED, UNDYING_HEALTH);
    const int planted = plant_rows(game, *map);
    game::PlantBuffs& buffs = map->buffs();
    buffs.set_talent({.attack_speed = 0.75, .bonus_damage = 0.25});
    buffs.set_weather({.range = 1.0, .bonus_damage = 0.25});
    buffs.start_speed_leaf();
    game.stage().advance(0.5);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (auto _ : state) {
        buffs.refresh();
        benchmark::ClobberMemory();
    }
    const double total_us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    state.counters["us"] = total_us / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["plants"] = planted;
    state.counters["enemies"] = static_cast<double>(enemies);
    if (planted != PLANTS)
        state.SkipWithError("not every plant was planted");
}

}  // namespace

BENCHMARK(BM_BuffRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
