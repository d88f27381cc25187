// A crowded battle on level 7's map: 40 plants, four of each of the ten, on cells along the
// routes (the layout's ten and thirty more), planted the way the battle plants them, firing
// at 300 enemies spread over the first half of the routes, after a few seconds of warm-up so
// that bullets, flames, patches, bolts, butter and vines are in flight. The enemies cannot die
// and walk slowly, so the crowd stays the same while it is measured, but for a dozen
// caterpillars felled a moment before the frame is taken, whose death animations and bursts
// are in it; the hits light up their enemies as they do in a battle, and the castle is struck
// just before, so the field is shown shaken and the gate flashing. The argument is the
// plants' level (1 or 3: level 3 adds second boomerangs, chains, second vines and burns); the
// second the weather over the map (0 none, 1 fog, 2 rain).
//
// BM_CrowdedStep: one frame with the map hidden: input, update, the fixed step, timers.
// BM_CrowdedRecord: that battle's frame recorded into the canvas at 1600 x 900.
// BM_CrowdedDrawSoftware / BM_CrowdedDrawAccelerated: the recorded frame drawn at 1600 x 900
// by the engine's SdlRenderer and, interleaved in the same loop, by raw SDL calls doing the
// same work (the same triangles with SDL_RenderGeometry, the same pictures with
// SDL_RenderCopy, the same text pictures), offscreen with the software renderer and on a
// window with the accelerated one: llvmpipe under xvfb-run -a. Without a display SDL may open
// the window on its offscreen EGL driver (the label says which); with no accelerated renderer
// at all the benchmark is skipped.
//
// Counters are plain numbers: "us" or "*_ms" per iteration, "budget_pct" the share of a
// 60 Hz frame (16.7 ms) in percent, "engine_vs_raw" the engine's time over raw SDL's best.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/app/engine_types.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/layout_loader.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/null/recording_audio_device.hpp"
#include "engine/platform/sdl/sdl_font_set.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/platform/sdl/sdl_text_cache.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/canvas.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/weather.hpp"
#include "game/enemies/death_puff.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/enemy_spawner.hpp"
#include "game/game_types.hpp"
#include "game/plants/attack_flash.hpp"
#include "game/plants/blaster_bullet.hpp"
#include "game/plants/butter_projectile.hpp"
#include "game/plants/butter_splash.hpp"
#include "game/plants/flame_layer.hpp"
#include "game/plants/ground_patch.hpp"
#include "game/plants/lightning_bolt.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/plants/vine_visual.hpp"
#include "game/services/services.hpp"
#include "headless/enemy_crowd.hpp"
#include "support/picture_log.hpp"
#include "support/raw_frame.hpp"

namespace {

constexpr uint64_t SEED = 7;
constexpr int CROWD = 300;
constexpr size_t CELLS = 40;
constexpr double CROWD_SPEED = 0.5;
constexpr double UNDYING_HEALTH = 1e12;
constexpr double WARM_UP_SECONDS = 4.0;
constexpr int FELLED = 12;
constexpr double FELLED_BEFORE_FRAME = 0.2;
constexpr double CASTLE_STRUCK_BEFORE_FRAME = 0.1;
constexpr int OUTPUT_WIDTH = 1600;
constexpr int OUTPUT_HEIGHT = 900;
constexpr double FRAME_BUDGET_US = 1e6 / 60.0;
// Extra cells stand this far beside the route, alternating sides, so the route runs through
// their reach.
constexpr float CELL_SIDE_OFFSET = 130.0f;
constexpr float CELL_SIZE = 150.0f;

using Clock = std::chrono::steady_clock;

double microseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void report_time(benchmark::State& state, double total_us) {
    const double us = total_us / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["us"] = us;
    state.counters["budget_pct"] = 100.0 * us / FRAME_BUDGET_US;
}

// The routes the extra cells line.
constexpr std::array<const char*, 2> ROUTE_SPAWNERS{"CaterpillarDemo", "CockroachDemo"};

// What is in flight on the map, counted once after the measurement.
struct InFlight {
    int bullets = 0;
    int patches = 0;
    int flashes = 0;
    int bolts = 0;
    int butter = 0;
    int vines = 0;
    int flames = 0;
    int lit_enemies = 0;
    int bursts = 0;
    int elements = 0;

    template <class Kind>
    static int is(const engine::Element& element) {
        return dynamic_cast<const Kind*>(&element) != nullptr ? 1 : 0;
    }
    void count(const engine::Element& element) {
        ++elements;
        bullets += is<game::BlasterBullet>(element);
        patches += is<game::GroundPatch>(element);
        flashes += is<game::AttackFlash>(element);
        bolts += is<game::LightningBolt>(element);
        butter += is<game::ButterProjectile>(element) + is<game::ButterSplash>(element);
        vines += is<game::VineVisual>(element);
        flames += element.visible() ? is<game::FlameLayer>(element) : 0;
        bursts += is<game::DeathPuff>(element);
        if (const auto* enemy = dynamic_cast<const game::EnemyBase*>(&element))
            lit_enemies += enemy->hit_flash().is_lit() ? 1 : 0;
        for (const auto& child : element.children())
            count(*child);
    }
    void report(benchmark::State& state) const {
        state.counters["bullets"] = bullets;
        state.counters["patches"] = patches;
        state.counters["flashes"] = flashes;
        state.counters["bolts"] = bolts;
        state.counters["butter"] = butter;
        state.counters["vines"] = vines;
        state.counters["flames"] = flames;
        state.counters["lit_enemies"] = lit_enemies;
        state.counters["bursts"] = bursts;
        state.counters["elements"] = elements;
    }
};

// The game as main sets it up, without a window or sound, drawing through `renderer`, with
// level 7's battle open, the crowd on its routes and the plants on their cells.
class CrowdedBattle {
public:
    CrowdedBattle(engine::Renderer& renderer, int plant_level, const char* weather)
        : pictures_(renderer), resources_(VK_DATA_DIR, &pictures_, &audio_) {
        engine::EngineTypes::register_types(types_);
        game::GameTypes::register_types(types_);
        stage_.attach(&layouts_, &resources_, &resources_, &mixer_, &pictures_);
        services_.random.reseed(SEED);
        services_.attach(stage_);
        game::Weather::force(services_.hand_over, weather);
        open_map();
        if (!map_)
            return;
        EnemyCrowd::add(layouts_, *map_, CROWD, CROWD_SPEED, UNDYING_HEALTH);
        add_cells();
        plant_everything(plant_level);
        stage_.advance(WARM_UP_SECONDS - FELLED_BEFORE_FRAME);
        fell(FELLED);
        stage_.advance(FELLED_BEFORE_FRAME - CASTLE_STRUCK_BEFORE_FRAME);
        map_->apply_castle_damage(1);
        stage_.advance(CASTLE_STRUCK_BEFORE_FRAME);
    }

    bool ok() const { return map_ != nullptr && planted_ == CELLS; }
    engine::Stage& stage() { return stage_; }
    game::BattleMap& map() { return *map_; }
    const PictureLog& pictures() const { return pictures_; }

    void report(benchmark::State& state) const {
        state.counters["enemies"] = static_cast<double>(map_->get_enemies().size());
        state.counters["plants"] = static_cast<double>(planted_);
        InFlight in_flight;
        in_flight.count(*map_);
        in_flight.report(state);
    }

private:
    void open_map() {
        services_.run_state.selected_level = 7;
        auto built = layouts_.instantiate("scenes/battle_map_7");
        map_ = dynamic_cast<game::BattleMap*>(built.element.get());
        if (!map_)
            return;
        EnemyCrowd::hold_waves(*map_);
        stage_.set_screen(std::move(built.element), "scenes/battle_map_7");
    }

    // Caterpillars only: their kills never open a random event card, which would pause the
    // battle.
    void fell(int count) {
        for (const auto& handle : map_->get_enemies()) {
            game::EnemyBase* enemy = handle.get();
            if (count == 0)
                return;
            if (enemy && enemy->is_active() && enemy->kind_name() == "GreenCaterpillar") {
                enemy->apply_damage(std::numeric_limits<double>::infinity());
                --count;
            }
        }
    }

    // Beside evenly spaced points of the first half of each route, until there are 40 cells.
    // They come after the battle's start-up, so its cell list keeps the layout's ten; planting
    // for free takes any cell.
    void add_cells() {
        auto* grid = map_->find("GridLayer");
        if (!grid)
            return;
        const size_t missing = CELLS - std::min(CELLS, cells().size());
        const size_t per_route = (missing + ROUTE_SPAWNERS.size() - 1) / ROUTE_SPAWNERS.size();
        size_t added = 0;
        for (const char* name : ROUTE_SPAWNERS) {
            const auto* spawner = map_->find_as<game::EnemySpawner>(name);
            if (!spawner)
                continue;
            const std::vector<engine::Vec2> route = spawner->build_waypoints();
            const size_t half = route.size() / 2;
            for (size_t k = 0; k < per_route && added < missing && half >= 2; ++k, ++added) {
                const size_t at =
                    std::min(k * (half - 1) / std::max<size_t>(per_route - 1, 1), half - 2);
                const engine::Vec2 along = (route[at + 1] - route[at]).normalized();
                const float side = k % 2 == 0 ? CELL_SIDE_OFFSET : -CELL_SIDE_OFFSET;
                const engine::Vec2 center =
                    grid->to_local(spawner->to_global(route[at] + along.perpendicular() * side));
                add_cell(*grid, center, cells().size() + 1);
            }
        }
    }

    void add_cell(engine::Element& grid, engine::Vec2 center, size_t number) {
        auto built = layouts_.instantiate("scenes/plant_cell");
        auto* cell = dynamic_cast<game::PlantCell*>(built.element.get());
        if (!cell)
            return;
        built.element.release();
        cell->set_name("Cell" + std::to_string(number));
        cell->set_position(center - engine::Vec2{CELL_SIZE, CELL_SIZE} * 0.5f);
        cell->set_size({CELL_SIZE, CELL_SIZE});
        grid.add_child(std::unique_ptr<game::PlantCell>(cell));
    }

    std::vector<game::PlantCell*> cells() const {
        std::vector<game::PlantCell*> found;
        if (const auto* grid = map_->find("GridLayer")) {
            for (const auto& child : grid->children()) {
                if (auto* cell = dynamic_cast<game::PlantCell*>(child.get()))
                    found.push_back(cell);
            }
        }
        return found;
    }

    // The ids in turn over the cells, four of each spread over the map, planted for free at
    // the run state's level as the restore plants them.
    void plant_everything(int plant_level) {
        const auto plants = game::PlantRoster::plants();
        for (const game::PlantDef& plant : plants)
            services_.run_state.owned_plants[std::string(plant.id)] = plant_level;
        const auto all = cells();
        for (size_t i = 0; i < all.size() && i < CELLS; ++i) {
            if (map_->_place_plant_for_restore(all[i], std::string(plants[i % plants.size()].id)))
                ++planted_;
        }
    }

    PictureLog pictures_;
    engine::TypeRegistry types_;
    engine::RecordingAudioDevice audio_;
    engine::LayoutLoader layouts_{types_, VK_DATA_DIR};
    engine::ResourceCache resources_;
    engine::Mixer mixer_{&audio_};
    game::Services services_;
    engine::Stage stage_{engine::Clock::Mode::simulated};
    game::BattleMap* map_ = nullptr;
    size_t planted_ = 0;
};

int plant_level_of(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

constexpr std::array<const char*, 3> WEATHERS{"none", "fog", "rain"};
const char* weather_of(const benchmark::State& state) {
    return WEATHERS.at(static_cast<size_t>(state.range(1)));
}
// Both plant levels, each without weather, in fog and in rain.
void levels_and_weathers(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"level", "weather"})->ArgsProduct({{1, 3}, {0, 1, 2}});
}

void BM_CrowdedStep(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    engine::NullRenderer renderer;
    CrowdedBattle battle(renderer, plant_level_of(state), weather_of(state));
    if (!battle.ok())
        return state.SkipWithError("the crowded battle could not be set up");
    battle.map().set_visible(false);
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        battle.stage().frame(engine::Stage::STEP);
    report_time(state, microseconds_since(start));
    battle.report(state);
}
BENCHMARK(BM_CrowdedStep)->Apply(levels_and_weathers)->Unit(benchmark::kMicrosecond)->UseRealTime();

// --- drawing ---

// The renderer kinds the frame is drawn with.
enum class Output { software, accelerated };

// An SDL renderer of that kind at 1600 x 900 (and its window); none, with the reason, when
// the machine has no such renderer.
struct Target {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::string missing;

    explicit Target(Output output) {
        if (output == Output::software) {
            renderer = engine::SdlRenderer::create_offscreen(OUTPUT_WIDTH, OUTPUT_HEIGHT);
            if (!renderer)
                missing = "no offscreen renderer";
            return;
        }
        // Presenting must not wait for the display: both sides are timed drawing flat out.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        window = engine::SdlWindow::create(OUTPUT_WIDTH, OUTPUT_HEIGHT);
        if (!window) {
            missing = "no display (run under xvfb-run -a)";
            return;
        }
        renderer =
            engine::SdlRenderer::create_for_window(*window, engine::SdlRenderer::Acceleration::any);
        if (!renderer || !renderer->accelerated()) {
            missing = "no accelerated renderer on this display";
            renderer.reset();
        }
    }
    // Ends a raw frame as the engine's render ends its own.
    void finish_frame() const {
        if (window)
            SDL_RenderPresent(renderer->sdl_renderer());
        else
            SDL_RenderFlush(renderer->sdl_renderer());
    }
};

// The battle drawn once through the renderer, so the canvas learns its scale and soft edge
// width, then recorded again and drawn once more to make the text and the scaled pictures.
// Nothing runs after that: every iteration draws the very same frame.
void freeze_for(CrowdedBattle& battle, engine::Renderer& renderer) {
    renderer.render(battle.stage().canvas(), engine::Rgba::black());
    battle.stage().redraw();
    renderer.render(battle.stage().canvas(), engine::Rgba::black());
}

// The battle on the target's renderer, frozen; null, with the benchmark skipped, when there is
// no such renderer or the battle cannot be set up.
std::unique_ptr<CrowdedBattle> frozen_battle(benchmark::State& state, const Target& target) {
    if (!target.renderer) {
        state.SkipWithError(target.missing.c_str());
        return nullptr;
    }
    auto battle =
        std::make_unique<CrowdedBattle>(*target.renderer, plant_level_of(state), weather_of(state));
    if (!battle->ok()) {
        state.SkipWithError("the crowded battle could not be set up");
        return nullptr;
    }
    freeze_for(*battle, *target.renderer);
    return battle;
}

void report_frame(benchmark::State& state, const engine::Canvas& canvas) {
    state.counters["commands"] = static_cast<double>(canvas.commands().size());
    state.counters["vertices"] = static_cast<double>(canvas.vertices().size());
    state.counters["triangles"] = static_cast<double>(canvas.indices().size() / 3);
    state.counters["texts"] = static_cast<double>(canvas.text_runs().size());
    state.counters["additive"] = static_cast<double>(std::ranges::count_if(
        canvas.commands(), [](const engine::DrawCommand& command) { return command.additive; }));
}

void BM_CrowdedRecord(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    Target target(Output::software);
    const auto battle = frozen_battle(state, target);
    if (!battle)
        return;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        battle->stage().redraw();
    report_time(state, microseconds_since(start));
    report_frame(state, battle->stage().canvas());
}
BENCHMARK(BM_CrowdedRecord)
    ->Apply(levels_and_weathers)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Engine and raw SDL in turn on the same renderer, each iteration one frame of each (raw
// SDL twice: a call per shape, and consecutive shapes merged into one call), so that the
// load of the machine weighs on all of them alike. The time Google Benchmark shows is the
// engine's.
void crowded_draw(benchmark::State& state, Output output) {
    spdlog::set_level(spdlog::level::warn);
    Target target(output);
    const auto frozen = frozen_battle(state, target);
    if (!frozen)
        return;
    CrowdedBattle& battle = *frozen;
    engine::Canvas& canvas = battle.stage().canvas();
    SDL_Renderer* sdl = target.renderer->sdl_renderer();
    RawFrame per_shape(sdl, target.renderer->view(), battle.pictures(), false);
    RawFrame merged(sdl, target.renderer->view(), battle.pictures(), true);
    per_shape.take(canvas);
    merged.take(canvas);
    const auto raw_frame = [&target](const RawFrame& frame) {
        const Clock::time_point start = Clock::now();
        frame.draw();
        target.finish_frame();
        return microseconds_since(start);
    };
    raw_frame(per_shape);
    raw_frame(merged);
    double engine_us = 0.0;
    double per_shape_us = 0.0;
    double merged_us = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        target.renderer->render(canvas, engine::Rgba::black());
        const double spent = microseconds_since(start);
        engine_us += spent;
        state.SetIterationTime(spent / 1e6);
        per_shape_us += raw_frame(per_shape);
        merged_us += raw_frame(merged);
    }
    const auto n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["engine_ms"] = engine_us / n / 1e3;
    state.counters["raw_ms"] = per_shape_us / n / 1e3;
    state.counters["raw_merged_ms"] = merged_us / n / 1e3;
    state.counters["engine_vs_raw"] = engine_us / std::min(per_shape_us, merged_us);
    state.counters["budget_pct"] = 100.0 * engine_us / n / FRAME_BUDGET_US;
    state.counters["raw_calls"] = static_cast<double>(per_shape.calls());
    state.counters["raw_merged_calls"] = static_cast<double>(merged.calls());
    report_frame(state, canvas);
    const char* video = SDL_GetCurrentVideoDriver();
    state.SetLabel(target.renderer->driver_name() +
                   (target.window && video ? std::string(" on ") + video : std::string()));
}

void BM_CrowdedDrawSoftware(benchmark::State& state) {
    crowded_draw(state, Output::software);
}
void BM_CrowdedDrawAccelerated(benchmark::State& state) {
    crowded_draw(state, Output::accelerated);
}
BENCHMARK(BM_CrowdedDrawSoftware)
    ->Apply(levels_and_weathers)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_CrowdedDrawAccelerated)
    ->Apply(levels_and_weathers)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
