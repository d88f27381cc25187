// The battle's own costs on the real layouts and a headless stage: a whole 15-wave battle of
// level 7 without plants, simulated frame by frame ("sim_x_real": how many times faster than
// real time it runs), and one 1/60 s frame with 300 live enemies walking ("budget_pct": its
// share of a 60 Hz frame, in percent). The crowd frame is measured with the map drawn into
// the canvas and with the map hidden, which leaves input, update, fixed step and timers.
// Google Benchmark prints sim_x_real with "/s" and budget_pct with "s": read the numbers.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/stage.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/wave_manager.hpp"
#include "headless/enemy_crowd.hpp"
#include "headless/headless_game.hpp"

namespace {

constexpr double BATTLE_CAP_SECONDS = 1800.0;
constexpr int CROWD = 300;
constexpr double CROWD_SPEED = 0.5;
constexpr double PERCENT_OF_FRAME = engine::Stage::STEP / 100.0;

// Time per iteration as a percentage of one 60 Hz frame.
benchmark::Counter budget_percent() {
    return benchmark::Counter(PERCENT_OF_FRAME, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void BM_WholeBattleLevel7(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    double simulated = 0.0;
    int waves_done = 0;
    std::unique_ptr<HeadlessGame> headless;
    for (auto _ : state) {
        // Building and taking down the game stay out of the measurement.
        state.PauseTiming();
        headless.reset();
        headless = std::make_unique<HeadlessGame>();
        // As the headless game runs it: nothing is shown, so nothing is recorded.
        headless->stage().set_recording(false);
        game::BattleMap* map = headless->open("scenes/battle_map_7", 7, [](game::BattleMap&) {});
        const auto* waves = map->find_as<game::WaveManager>("WaveManager");
        state.ResumeTiming();
        double t = 0.0;
        // A defeat or an event card pauses the battle: what follows would be still frames.
        while (waves->is_running() && !headless->stage().paused() && t < BATTLE_CAP_SECONDS) {
            headless->stage().frame(engine::Stage::STEP);
            t += engine::Stage::STEP;
        }
        simulated += t;
        waves_done = waves->get_current_wave();
    }
    state.counters["sim_seconds"] =
        benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["sim_x_real"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["last_wave"] = waves_done;
}
BENCHMARK(BM_WholeBattleLevel7)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void crowd_frame(benchmark::State& state, bool drawn) {
    spdlog::set_level(spdlog::level::warn);
    HeadlessGame headless;
    // Slow enough that none arrives while the benchmark runs.
    game::BattleMap* map = headless.open("scenes/battle_map_7", 7, EnemyCrowd::hold_waves);
    EnemyCrowd::add(headless.layouts(), *map, CROWD, CROWD_SPEED);
    map->set_visible(drawn);
    headless.stage().advance(1.0);
    for (auto _ : state)
        headless.stage().frame(engine::Stage::STEP);
    state.counters["enemies"] = static_cast<double>(map->get_enemies().size());
    state.counters["budget_pct"] = budget_percent();
}

void BM_CrowdFrameDrawn(benchmark::State& state) {
    crowd_frame(state, true);
}
void BM_CrowdStepOnly(benchmark::State& state) {
    crowd_frame(state, false);
}
BENCHMARK(BM_CrowdFrameDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
