// Level 7's battle from wave 11 to its end, as it is played: the layout's ten cells planted
// with the ten plants, one each, fighting the waves' own enemies before a castle that holds, drawn
// at 1920 x 1080 in a real window by SDL's software renderer, presenting included, as the game
// shows it. Run it under `xvfb-run -a -s '-screen 0 1920x1080x24'`; without a display it is
// skipped.
//
// One sample a second of battle time: the battle runs headless in between (not timed), then
// two frames a sixtieth apart are recorded and each drawn by the engine's SdlRenderer and by
// raw SDL doing the same work (the same triangles with SDL_RenderGeometry, the same pictures
// and text pictures with SDL_RenderCopy), each followed by SDL_RenderPresent on the same
// window, in turns. The first frame makes what a new second brings (its texts), as the frames
// before it would in play; the second is timed. The arguments are the plants' level and the
// weather: 0 none, 1 to 4 fog, rain, storm, sunny (forced, as --weather does).
//
// Counters: engine_ms and raw_ms a frame, the mean over the samples; *_worst_ms the mean of
// the slowest tenth; raw_present_ms the present alone within raw_ms; budget_pct the engine's
// mean share of a 60 Hz frame (16.7 ms) in percent; engine_vs_raw the ratio of the means;
// samples; and of the engine's slowest frame its enemies, commands and triangles.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/engine_types.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/layout_loader.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/platform/null/recording_audio_device.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/canvas.hpp"
#include "engine/ui/button.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/random_event_overlay.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/battle/weather.hpp"
#include "game/game_types.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/services/services.hpp"
#include "headless/scratch_folder.hpp"
#include "support/picture_log.hpp"
#include "support/raw_frame.hpp"

namespace {

constexpr uint64_t SEED = 7;
constexpr int LEVEL = 7;
constexpr const char* START_WAVE = "--start-wave=11";
constexpr int OUTPUT_WIDTH = 1920;
constexpr int OUTPUT_HEIGHT = 1080;
constexpr double SAMPLE_SECONDS = 1.0;
constexpr int CASTLE_HIT_POINTS = 100000;
constexpr double FRAME_BUDGET_MS = 1e3 / 60.0;
// The slowest tenth of the samples.
constexpr size_t WORST_SHARE = 10;

using Clock = std::chrono::steady_clock;

double milliseconds_of(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double mean(const std::vector<double>& values) {
    return values.empty() ? 0.0
                          : std::accumulate(values.begin(), values.end(), 0.0) /
                                static_cast<double>(values.size());
}

double worst_mean(std::vector<double> values) {
    std::sort(values.begin(), values.end(), std::greater<>());
    values.resize(std::max<size_t>(1, values.size() / WORST_SHARE));
    return mean(values);
}

// The weather of argument `index`: 0 none, then the weathers in their order.
std::string_view weather_of(int64_t index) {
    const auto& ids = game::Weather::WEATHER_IDS;
    return index > 0 && static_cast<size_t>(index) <= ids.size()
               ? ids[static_cast<size_t>(index) - 1]
               : game::Weather::NONE;
}

// The game as main sets up a quick battle, without sound, drawing through `renderer`: level
// 7 from wave 11 with its ten cells planted, under `weather`.
class LateWaves {
public:
    LateWaves(engine::Renderer& renderer, int plant_level, std::string_view weather)
        : pictures_(renderer), resources_(VK_DATA_DIR, &pictures_, &audio_) {
        engine::EngineTypes::register_types(types_);
        game::GameTypes::register_types(types_);
        stage_.attach(&layouts_, &resources_, &resources_, &mixer_, &pictures_);
        stage_.set_recording(false);
        services_.random.reseed(SEED);
        services_.user_dir = user_dir_.path();
        services_.user_args = {START_WAVE};
        services_.run_state.selected_level = LEVEL;
        for (const game::PlantDef& plant : game::PlantRoster::plants())
            services_.run_state.owned_plants[std::string(plant.id)] = plant_level;
        services_.attach(stage_);
        game::Weather::force(services_.hand_over, weather);
        auto built = layouts_.instantiate("scenes/battle_map_7");
        map_ = dynamic_cast<game::BattleMap*>(built.element.get());
        if (!map_)
            return;
        stage_.set_screen(std::move(built.element), "scenes/battle_map_7");
        waves_ = map_->find_as<game::WaveManager>("WaveManager");
        hold_the_castle();
        plant_every_cell();
    }

    bool ok() const { return map_ != nullptr && waves_ != nullptr && planted_ > 0; }
    // Until the last wave is over, the battle left its screen, or an overlay (a defeat)
    // stopped it: paused frames would measure nothing. An event card is taken as a player
    // would, and the battle goes on.
    bool running() {
        take_event_cards();
        return stage_.current_screen() == map_ && waves_->is_running() && !stage_.paused();
    }
    engine::Stage& stage() { return stage_; }
    const PictureLog& pictures() const { return pictures_; }
    size_t planted() const { return planted_; }
    size_t enemies() const { return map_->get_enemies().size(); }

private:
    // Ten cells of level-1 plants do not hold wave 11 on: the castle would fall within
    // seconds and the rest of the waves would never be drawn.
    void hold_the_castle() {
        map_->castle().set_maximum(CASTLE_HIT_POINTS);
        map_->castle().set_hit_points(CASTLE_HIT_POINTS);
    }

    void take_event_cards() {
        for (engine::Element* overlay : stage_.overlays()) {
            if (!dynamic_cast<game::RandomEventOverlay*>(overlay))
                continue;
            if (auto* select =
                    overlay->find_as<engine::Button>(game::RandomEventOverlay::SELECT_BUTTON))
                select->press();
        }
    }

    void plant_every_cell() {
        const auto plants = game::PlantRoster::plants();
        auto* grid = map_->find("GridLayer");
        if (!grid)
            return;
        for (const auto& child : grid->children()) {
            auto* cell = dynamic_cast<game::PlantCell*>(child.get());
            const std::string id(plants[planted_ % plants.size()].id);
            if (cell && map_->_place_plant_for_restore(cell, id))
                ++planted_;
        }
    }

    PictureLog pictures_;
    engine::TypeRegistry types_;
    engine::RecordingAudioDevice audio_;
    engine::LayoutLoader layouts_{types_, VK_DATA_DIR};
    engine::ResourceCache resources_;
    engine::Mixer mixer_{&audio_};
    ScratchFolder user_dir_;
    game::Services services_;
    engine::Stage stage_{engine::Clock::Mode::simulated};
    game::BattleMap* map_ = nullptr;
    game::WaveManager* waves_ = nullptr;
    size_t planted_ = 0;
};

struct Heaviest {
    double engine_ms = 0.0;
    size_t enemies = 0;
    size_t commands = 0;
    size_t triangles = 0;
};

void BM_LateWavesWindow(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    auto window = engine::SdlWindow::create(OUTPUT_WIDTH, OUTPUT_HEIGHT);
    if (!window)
        return state.SkipWithError(
            "no display (run under xvfb-run -a -s '-screen 0 1920x1080x24')");
    auto renderer =
        engine::SdlRenderer::create_for_window(*window, engine::SdlRenderer::Acceleration::off);
    if (!renderer)
        return state.SkipWithError("no software renderer on the window");
    if (renderer->output_size() != engine::Vec2{OUTPUT_WIDTH, OUTPUT_HEIGHT})
        return state.SkipWithError("the window is not 1920 x 1080 (a smaller screen?)");
    LateWaves battle(*renderer, static_cast<int>(state.range(0)), weather_of(state.range(1)));
    if (!battle.ok())
        return state.SkipWithError("the battle could not be set up");
    engine::Canvas& canvas = battle.stage().canvas();
    SDL_Renderer* sdl = renderer->sdl_renderer();
    RawFrame raw(sdl, renderer->view(), battle.pictures(), false);
    // The canvas learns the output's scale and edges from a first frame.
    renderer->render(canvas, engine::Rgba::black());

    std::vector<double> engine_ms;
    std::vector<double> raw_ms;
    std::vector<double> present_ms;
    Heaviest heaviest;
    const auto engine_frame = [&] { renderer->render(canvas, engine::Rgba::black()); };
    // SDL keeps the drawing queued until it presents: the flush draws it.
    const auto raw_frame = [&] {
        raw.draw();
        SDL_RenderFlush(sdl);
        present_ms.push_back(milliseconds_of([sdl] { SDL_RenderPresent(sdl); }));
    };
    for (auto _ : state) {
        while (battle.running()) {
            battle.stage().advance(SAMPLE_SECONDS - engine::Stage::STEP);
            battle.stage().redraw();
            engine_frame();
            raw.take(canvas);
            raw.draw();
            SDL_RenderPresent(sdl);

            battle.stage().advance(engine::Stage::STEP);
            battle.stage().redraw();
            raw.take(canvas);
            const bool engine_first = engine_ms.size() % 2 == 0;
            if (!engine_first)
                raw_ms.push_back(milliseconds_of(raw_frame));
            engine_ms.push_back(milliseconds_of(engine_frame));
            if (engine_first)
                raw_ms.push_back(milliseconds_of(raw_frame));
            if (engine_ms.back() > heaviest.engine_ms) {
                heaviest = {engine_ms.back(), battle.enemies(), canvas.commands().size(),
                            canvas.indices().size() / 3};
            }
        }
        state.SetIterationTime(mean(engine_ms) / 1e3);
    }
    state.counters["samples"] = static_cast<double>(engine_ms.size());
    state.counters["plants"] = static_cast<double>(battle.planted());
    state.counters["engine_ms"] = mean(engine_ms);
    state.counters["engine_worst_ms"] = worst_mean(engine_ms);
    state.counters["raw_ms"] = mean(raw_ms);
    state.counters["raw_worst_ms"] = worst_mean(raw_ms);
    state.counters["raw_present_ms"] = mean(present_ms);
    state.counters["budget_pct"] = 100.0 * mean(engine_ms) / FRAME_BUDGET_MS;
    state.counters["engine_vs_raw"] = mean(engine_ms) / std::max(mean(raw_ms), 1e-9);
    state.counters["heavy_enemies"] = static_cast<double>(heaviest.enemies);
    state.counters["heavy_commands"] = static_cast<double>(heaviest.commands);
    state.counters["heavy_triangles"] = static_cast<double>(heaviest.triangles);
}
BENCHMARK(BM_LateWavesWindow)
    ->ArgNames({"plant_level", "weather"})
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 3})
    ->Args({1, 4})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
