// Saving and continuing a crowded battle: 50 enemies with their routes and statuses, 20
// plants. Both happen while the player waits (settings overlay, start screen).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "game/services/save_game.hpp"

namespace {

using engine::Value;
using engine::Vec2;
using game::SaveGame;

constexpr int ENEMIES = 50;
constexpr int PLANTS = 20;
constexpr int WAYPOINTS = 12;
constexpr const char* MEMORY_ROOT = "/dev/shm";

// The index n alone decides the entry, so every run saves the same data. Odd and even enemies
// differ in scene and parent. Every third one (n = 0, 3, 6...) is slowed, with multiplier 0.5 and
// 2.75 on the timer; the rest carry the neutral pair 1.0 and 0.0.
Value::Map enemy_entry(int n) {
    Value::List waypoints;
    for (int i = 0; i < WAYPOINTS; ++i) {
        // The y values cycle through 300.25, 340.25 and 380.25.
        waypoints.emplace_back(
            Vec2{180.5f * static_cast<float>(i), 300.25f + 40.0f * static_cast<float>(i % 3)});
    }
    return {{"scene", n % 2 ? "scenes/green_caterpillar" : "scenes/cockroach"},
            {"parent", n % 2 ? "CaterpillarDemo" : "CockroachDemo"},
            {"waypoints", std::move(waypoints)},
            {"position", Vec2{13.7f * static_cast<float>(n), 512.125f}},
            {"target_index", 1 + n % WAYPOINTS},
            {"health", 6.0 + n * 0.37},
            {"slow_multiplier", n % 3 ? 1.0 : 0.5},
            {"slow_timer", n % 3 ? 0.0 : 2.75},
            {"vulnerability_multiplier", 1.0},
            {"vulnerability_timer", 0.0}};
}

Value::Map crowded_snapshot() {
    Value::List plants;
    // Plants count from 1 because n becomes part of the cell name, Cell1 to Cell20; the enemies
    // below count from 0.
    for (int n = 1; n <= PLANTS; ++n) {
        plants.emplace_back(
            Value::Map{{"cell", "Cell" + std::to_string(n)}, {"plant_id", "pepper"}});
    }
    Value::List enemies;
    for (int n = 0; n < ENEMIES; ++n)
        enemies.emplace_back(enemy_entry(n));
    return {{"selected_level", 7},
            {"selected_difficulty", 2},
            {"selected_character", "broccoli"},
            {"selected_loadout", Value::List{"pepper", "onion", "corn", "tomato"}},
            {"current_wave", 12},
            {"wave_time_left", 37.25},
            {"coins", 1234},
            {"diamonds", 17},
            {"castle_hp", 9},
            {"castle_shield", 2},
            {"max_castle_hp", 12},
            {"placed_plants", std::move(plants)},
            {"enemies", std::move(enemies)}};
}

// A fresh folder on disk, or in memory (where syncing costs nothing) when that exists.
class BenchFolder {
public:
    explicit BenchFolder(bool in_memory) {
        const std::filesystem::path root = in_memory && std::filesystem::is_directory(MEMORY_ROOT)
                                               ? std::filesystem::path(MEMORY_ROOT)
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (root / "vk-save-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, hence the writable buffer, and
        // creates a folder with a unique name. path_ is set only when that worked.
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        // An empty path means no folder was created, so there is nothing to remove. The error_code
        // keeps a failed removal from throwing out of the destructor.
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// On disk this includes syncing the file and its folder, as every real save does; in memory
// it is the work of building and writing the text alone.
void BM_SaveCrowdedBattle(benchmark::State& state) {
    // Declared before saves, so the folder is removed only after saves is gone, and it still
    // exists when the file size is read below.
    const BenchFolder folder(state.range(0) == 1);
    const SaveGame saves(folder.path());
    // Built once outside the loop: the timing covers save(), not putting the snapshot together.
    const Value::Map snapshot = crowded_snapshot();
    for (auto _ : state) {
        if (!saves.save(snapshot))
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(saves.save_path()));
}
// The argument name shows up in the report, as in_memory:0 and in_memory:1.
BENCHMARK(BM_SaveCrowdedBattle)
    ->ArgName("in_memory")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_LoadCrowdedBattle(benchmark::State& state) {
    const BenchFolder folder(false);
    const SaveGame saves(folder.path());
    // One save up front gives every iteration the same file to read.
    saves.save(crowded_snapshot());
    for (auto _ : state) {
        const Value::Map loaded = saves.load_snapshot();
        // The validity check runs inside the timed loop, so its cost counts along with loading, as
        // does destroying the loaded map at the end of each pass.
        if (!SaveGame::is_valid(loaded))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadCrowdedBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
