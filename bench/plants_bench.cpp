// A crowded battle on level 7's map: 40 plants, four of each of the ten, on cells along the
// routes (the layout's ten and thirty more), planted the way the battle plants them, firing
// at 300 enemies spread over the first half of the routes, after a few seconds of warm-up so
// that bullets, flames, patches, bolts, butter and vines are in flight. The enemies cannot die
// and walk slowly, so the crowd stays the same while it is measured. The argument is the
// plants' level (1 or 3: level 3 adds second boomerangs, chains, second vines and burns).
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
#include "support/enemy_crowd.hpp"

namespace {

constexpr uint64_t SEED = 7;
constexpr int CROWD = 300;
constexpr size_t CELLS = 40;
constexpr double CROWD_SPEED = 0.5;
constexpr double UNDYING_HEALTH = 1e12;
constexpr double WARM_UP_SECONDS = 4.0;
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

// Hands pictures on to the renderer that draws and remembers the file of each, so the raw
// SDL side can load the very same pictures itself.
class PictureLog final : public engine::Renderer {
public:
    explicit PictureLog(engine::Renderer& target) : target_(target) {}

    engine::TextureId load_texture(const std::filesystem::path& file) override {
        const engine::TextureId id = target_.load_texture(file);
        if (id != engine::NO_TEXTURE)
            files_[id] = file;
        return id;
    }
    engine::Vec2 texture_size(engine::TextureId texture) const override {
        return target_.texture_size(texture);
    }
    engine::Vec2 output_size() const override { return target_.output_size(); }
    float units_per_pixel() const override { return target_.units_per_pixel(); }
    void render(engine::Canvas& canvas, engine::Rgba clear_color) override {
        target_.render(canvas, clear_color);
    }
    bool save_screenshot(const std::filesystem::path& file) override {
        return target_.save_screenshot(file);
    }
    engine::Vec2 measure(std::string_view text, float size, bool bold) override {
        return target_.measure(text, size, bold);
    }
    float line_height(float size) override { return target_.line_height(size); }

    std::filesystem::path file_of(engine::TextureId id) const {
        const auto it = files_.find(id);
        return it == files_.end() ? std::filesystem::path{} : it->second;
    }

private:
    engine::Renderer& target_;
    std::map<engine::TextureId, std::filesystem::path> files_;
};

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
        state.counters["elements"] = elements;
    }
};

// The game as main sets it up, without a window or sound, drawing through `renderer`, with
// level 7's battle open, the crowd on its routes and the plants on their cells.
class CrowdedBattle {
public:
    CrowdedBattle(engine::Renderer& renderer, int plant_level)
        : pictures_(renderer), resources_(VK_DATA_DIR, &pictures_, &audio_) {
        engine::EngineTypes::register_types(types_);
        game::GameTypes::register_types(types_);
        stage_.attach(&layouts_, &resources_, &resources_, &mixer_, &pictures_);
        services_.random.reseed(SEED);
        services_.attach(stage_);
        open_map();
        if (!map_)
            return;
        EnemyCrowd::add(layouts_, *map_, CROWD, CROWD_SPEED, UNDYING_HEALTH);
        add_cells();
        plant_everything(plant_level);
        stage_.advance(WARM_UP_SECONDS);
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

void BM_CrowdedStep(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    engine::NullRenderer renderer;
    CrowdedBattle battle(renderer, plant_level_of(state));
    if (!battle.ok())
        return state.SkipWithError("the crowded battle could not be set up");
    battle.map().set_visible(false);
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        battle.stage().frame(engine::Stage::STEP);
    report_time(state, microseconds_since(start));
    battle.report(state);
}
BENCHMARK(BM_CrowdedStep)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
    auto battle = std::make_unique<CrowdedBattle>(*target.renderer, plant_level_of(state));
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
BENCHMARK(BM_CrowdedRecord)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

// --- the same frame through raw SDL ---

SDL_Color to_bytes(engine::Rgba c) {
    return {engine::Rgba::to_byte(c.r), engine::Rgba::to_byte(c.g), engine::Rgba::to_byte(c.b),
            engine::Rgba::to_byte(c.a)};
}

// Pictures as a program using SDL directly keeps them: loaded once from their files, linear
// filtering, blending off for the fully opaque ones, and a copy made once at the window's
// scale for those shown at their natural size (a rescale every frame costs the software
// renderer dearly).
class RawPictures {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Texture* scaled = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
    };

    RawPictures(SDL_Renderer* renderer, float scale) : renderer_(renderer), scale_(scale) {}
    ~RawPictures() {
        for (auto& [path, picture] : pictures_) {
            if (picture.texture)
                SDL_DestroyTexture(picture.texture);
            if (picture.scaled)
                SDL_DestroyTexture(picture.scaled);
        }
    }
    RawPictures(const RawPictures&) = delete;
    RawPictures& operator=(const RawPictures&) = delete;

    Picture* load(const std::filesystem::path& file) {
        const auto found = pictures_.find(file.string());
        if (found != pictures_.end())
            return found->second.texture ? &found->second : nullptr;
        Picture& picture = pictures_[file.string()];
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        if (!surface)
            return nullptr;
        picture.opaque = is_opaque(surface);
        picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        picture.width = surface->w;
        picture.height = surface->h;
        SDL_FreeSurface(surface);
        if (!picture.texture)
            return nullptr;
        SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
        return &picture;
    }

    SDL_Texture* scaled(Picture& picture) {
        if (picture.scaled)
            return picture.scaled;
        const int w =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width) * scale_)));
        const int h =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.height) * scale_)));
        SDL_Texture* copy =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!copy)
            return picture.texture;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, copy);
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, picture.texture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
        picture.scaled = copy;
        return copy;
    }

private:
    static bool is_opaque(SDL_Surface* surface) {
        if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette)
            return true;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb)
            return false;
        bool opaque = true;
        for (int y = 0; y < argb->h && opaque; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                  static_cast<ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w && opaque; ++x)
                opaque = (row[x] >> 24) == 0xff;
        }
        SDL_FreeSurface(argb);
        return opaque;
    }

    SDL_Renderer* renderer_;
    float scale_;
    std::map<std::string, Picture> pictures_;
};

// The frozen canvas turned once into what raw SDL draws, in the same order: runs of shapes
// as SDL_RenderGeometry (one call per shape, or consecutive shapes merged), pictures and
// text lines as SDL_RenderCopy, textured triangles for what is neither upright nor a quad.
class RawFrame {
public:
    RawFrame(SDL_Renderer* renderer, engine::Canvas& canvas, const engine::ViewMapping& view,
             const PictureLog& files, bool merge_shapes)
        : renderer_(renderer),
          view_(view),
          pictures_(renderer, view.scale()),
          text_(renderer, fonts_),
          merge_(merge_shapes) {
        for (uint32_t index : canvas.sorted_order()) {
            const engine::DrawCommand& command = canvas.commands()[index];
            if (command.shape == engine::DrawCommand::Shape::text) {
                add_text(canvas, command);
            } else if (command.texture != engine::NO_TEXTURE) {
                add_picture(canvas, command, files.file_of(command.texture));
            } else {
                add_triangles(canvas, command, nullptr, SDL_BLENDMODE_BLEND);
            }
        }
    }

    size_t calls() const { return ops_.size(); }

    void draw() const {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Untextured triangles blend by the draw mode.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const Op& op : ops_) {
            if (op.triangles) {
                // Triangles carry their colour in the vertices.
                if (op.texture) {
                    SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(op.texture, 255);
                    SDL_SetTextureBlendMode(op.texture, op.blend);
                }
                SDL_RenderGeometry(renderer_, op.texture, &vertices_[op.first_vertex],
                                   static_cast<int>(op.vertex_count), &indices_[op.first_index],
                                   static_cast<int>(op.index_count));
                continue;
            }
            SDL_SetTextureColorMod(op.texture, op.tint.r, op.tint.g, op.tint.b);
            SDL_SetTextureAlphaMod(op.texture, op.tint.a);
            SDL_SetTextureBlendMode(op.texture, op.blend);
            const SDL_Rect* source = op.whole ? nullptr : &op.source;
            if (op.angle == 0.0 && op.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer_, op.texture, source, &op.dest);
            } else {
                SDL_RenderCopyExF(renderer_, op.texture, source, &op.dest, op.angle, nullptr,
                                  op.flip);
            }
        }
    }

private:
    struct Op {
        bool triangles = false;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // triangles
        size_t first_vertex = 0;
        size_t vertex_count = 0;
        size_t first_index = 0;
        size_t index_count = 0;
        // copies
        SDL_Rect source{};
        bool whole = true;
        SDL_FRect dest{};
        double angle = 0.0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color tint{255, 255, 255, 255};
    };

    void add_triangles(const engine::Canvas& canvas, const engine::DrawCommand& command,
                       SDL_Texture* texture, SDL_BlendMode blend) {
        const bool extend =
            merge_ && !texture && !ops_.empty() && ops_.back().triangles && !ops_.back().texture;
        if (!extend) {
            Op op;
            op.triangles = true;
            op.texture = texture;
            op.blend = blend;
            op.first_vertex = vertices_.size();
            op.first_index = indices_.size();
            ops_.push_back(op);
        }
        Op& op = ops_.back();
        const auto base = static_cast<int>(op.vertex_count);
        for (uint32_t i = 0; i < command.vertex_count; ++i) {
            const engine::Vertex& v = canvas.vertices()[command.first_vertex + i];
            const engine::Vec2 p = view_.to_output(v.position);
            vertices_.push_back({{p.x, p.y}, to_bytes(v.color), {v.uv.x, v.uv.y}});
        }
        for (uint32_t i = 0; i < command.index_count; ++i) {
            const uint32_t index = canvas.indices()[command.first_index + i];
            indices_.push_back(base + static_cast<int>(index - command.first_vertex));
        }
        op.vertex_count += command.vertex_count;
        op.index_count += command.index_count;
    }

    void add_picture(const engine::Canvas& canvas, const engine::DrawCommand& command,
                     const std::filesystem::path& file) {
        RawPictures::Picture* picture = file.empty() ? nullptr : pictures_.load(file);
        if (!picture)
            return;
        const SDL_BlendMode blend =
            picture->opaque && command.color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (command.vertex_count != 4) {
            add_triangles(canvas, command, picture->texture, blend);
            return;
        }
        const engine::Vertex* v = &canvas.vertices()[command.first_vertex];
        Op op;
        op.texture = picture->texture;
        op.blend = blend;
        op.tint = to_bytes(command.color);
        const float u0 = std::min(v[0].uv.x, v[1].uv.x);
        const float u1 = std::max(v[0].uv.x, v[1].uv.x);
        const float t0 = std::min(v[1].uv.y, v[2].uv.y);
        const float t1 = std::max(v[1].uv.y, v[2].uv.y);
        const auto w = static_cast<float>(picture->width);
        const auto h = static_cast<float>(picture->height);
        if (natural_size(v, w, h)) {
            // The window-scale copy, on whole pixels.
            op.texture = pictures_.scaled(*picture);
            int sw = 0;
            int sh = 0;
            SDL_QueryTexture(op.texture, nullptr, nullptr, &sw, &sh);
            set_source(op, u0, t0, u1, t1, static_cast<float>(sw), static_cast<float>(sh));
            const engine::Vec2 corner = view_.to_output(v[0].position);
            op.dest = {std::round(corner.x), std::round(corner.y),
                       std::round((u1 - u0) * static_cast<float>(sw)),
                       std::round((t1 - t0) * static_cast<float>(sh))};
        } else {
            set_source(op, u0, t0, u1, t1, w, h);
            place_quad(op, v);
        }
        if (v[0].uv.x > v[1].uv.x)
            op.flip = static_cast<SDL_RendererFlip>(op.flip ^ SDL_FLIP_HORIZONTAL);
        if (v[1].uv.y > v[2].uv.y)
            op.flip = static_cast<SDL_RendererFlip>(op.flip ^ SDL_FLIP_VERTICAL);
        ops_.push_back(op);
    }

    // Upright and within 2 % of its size in texels, as the engine's rule for the copies.
    bool natural_size(const engine::Vertex* v, float w, float h) const {
        if (std::fabs(view_.scale() - 1.0f) < 0.01f)
            return false;
        if (v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x)
            return false;
        const float texels_x = std::fabs(v[1].uv.x - v[0].uv.x) * w;
        const float texels_y = std::fabs(v[2].uv.y - v[1].uv.y) * h;
        const float shown_x = std::fabs(v[1].position.x - v[0].position.x);
        const float shown_y = std::fabs(v[2].position.y - v[1].position.y);
        return std::fabs(shown_x - texels_x) <= 0.02f * texels_x &&
               std::fabs(shown_y - texels_y) <= 0.02f * texels_y;
    }

    static void set_source(Op& op, float u0, float t0, float u1, float t1, float w, float h) {
        op.whole = u0 <= 0.0f && t0 <= 0.0f && u1 >= 1.0f && t1 >= 1.0f;
        op.source = {static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround(t0 * h)),
                     static_cast<int>(std::lround((u1 - u0) * w)),
                     static_cast<int>(std::lround((t1 - t0) * h))};
    }

    // Any quad of the canvas (corners top-left, top-right, bottom-right, bottom-left of the
    // picture) as a rectangle turned about its centre; a mirroring transform comes out as a
    // half turn with a vertical flip.
    void place_quad(Op& op, const engine::Vertex* v) const {
        const engine::Vec2 p0 = view_.to_output(v[0].position);
        const engine::Vec2 p1 = view_.to_output(v[1].position);
        const engine::Vec2 p2 = view_.to_output(v[2].position);
        const engine::Vec2 p3 = view_.to_output(v[3].position);
        const engine::Vec2 across = p1 - p0;
        const engine::Vec2 down = p3 - p0;
        const engine::Vec2 center = (p0 + p2) * 0.5f;
        const float width = across.length();
        const float height = down.length();
        op.dest = {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
        op.angle = std::atan2(across.y, across.x) * 180.0 / std::numbers::pi;
        if (std::fabs(op.angle) < 1e-4)
            op.angle = 0.0;
        if (across.cross(down) < 0.0f)
            op.flip = SDL_FLIP_VERTICAL;
    }

    // The run rasterised once, at the size it is shown at, as the engine's text is.
    void add_text(const engine::Canvas& canvas, const engine::DrawCommand& command) {
        const engine::TextRun& run = canvas.text_runs()[command.text_run];
        const engine::Transform& t = run.transform;
        const float scale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
        if (!(scale > 0.0f))
            return;
        const float pixels_per_unit = scale * view_.scale();
        const engine::SdlTextCache::Block* block = text_.find_or_make(run, pixels_per_unit);
        if (!block)
            return;
        const engine::TextStyle& style = run.style;
        using Cache = engine::SdlTextCache;
        if (style.shadow) {
            for (const auto& line : block->lines) {
                const bool outlined = line.outline != nullptr;
                const engine::Vec2 corner = outlined ? Cache::outline_corner(*block, line, run)
                                                     : Cache::fill_corner(*block, line, run);
                add_text_line(outlined ? line.outline : line.fill, corner + style.shadow_offset,
                              outlined ? line.outline_size : line.fill_size, t,
                              style.shadow_color * command.color);
            }
        }
        for (const auto& line : block->lines) {
            if (line.outline)
                add_text_line(line.outline, Cache::outline_corner(*block, line, run),
                              line.outline_size, t, style.outline_color * command.color);
        }
        for (const auto& line : block->lines)
            add_text_line(line.fill, Cache::fill_corner(*block, line, run), line.fill_size, t,
                          style.color * command.color);
    }

    void add_text_line(SDL_Texture* texture, engine::Vec2 local_corner, engine::Vec2 pixel_size,
                       const engine::Transform& t, engine::Rgba color) {
        if (!texture)
            return;
        Op op;
        op.texture = texture;
        op.tint = to_bytes(color);
        const engine::Vec2 corner = view_.to_output(t.apply(local_corner));
        op.dest = {std::round(corner.x), std::round(corner.y), pixel_size.x, pixel_size.y};
        ops_.push_back(op);
    }

    SDL_Renderer* renderer_;
    engine::ViewMapping view_;
    RawPictures pictures_;
    engine::SdlFontSet fonts_;
    engine::SdlTextCache text_;
    bool merge_;
    std::vector<Op> ops_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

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
    const RawFrame per_shape(sdl, canvas, target.renderer->view(), battle.pictures(), false);
    const RawFrame merged(sdl, canvas, target.renderer->view(), battle.pictures(), true);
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
BENCHMARK(BM_CrowdedDrawSoftware)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CrowdedDrawAccelerated)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
