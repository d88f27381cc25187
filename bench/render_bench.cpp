// Drawing cost: recording a crowded canvas, rendering it through the offscreen software
// renderer, and raw SDL doing the same triangles in the same run, so engine / raw reads off
// directly. "frame_share" is the part of a 60 Hz frame (16.7 ms) one iteration takes (Google
// Benchmark prints it with an "s": 0.5s is half a frame).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/view_mapping.hpp"

namespace {

using engine::Canvas;
using engine::Rgba;
using engine::Transform;
using engine::Vec2;

constexpr int kShapes = 5000;
constexpr float kPi = std::numbers::pi_v<float>;

// With kIsIterationInvariantRate the library multiplies the value by the iteration count and
// divides by the elapsed time; kInvert then takes the reciprocal. What remains is time per
// iteration over 1/60 s: at 8.35 ms per iteration the rate is about 2, and the printed figure
// about 0.5.
benchmark::Counter frame_budget() {
    return benchmark::Counter(
        1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A small deterministic generator: every run draws the same crowd.
class Sequence {
public:
    float next(float lo, float hi) {
        // Unsigned arithmetic wraps modulo 2^64, which this recurrence relies on. The shift below
        // keeps the top 24 bits, a count a float holds exactly, so unit runs from 0 up to just
        // under 1.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        const auto unit = static_cast<float>(state_ >> 40) / static_cast<float>(1 << 24);
        return lo + (hi - lo) * unit;
    }

private:
    uint64_t state_ = 42;
};

struct Shape {
    int kind;  // 0 concave polygon, 1 circle, 2 polyline
    Transform placement;
    // Read differently per kind: the scale of the unit star, the size handed straight to
    // fill_circle, or, times 0.15, the last argument of polyline. With sizes from 10 to 50 that
    // last one lies between 1.5 and 7.5.
    float size;
    Rgba color;
};

// The count covers tips and notches together: 12 gives six of each, 30 degrees apart. It should be
// even, since with 5 the first and last vertices (0 and 4) would both take the outer radius and
// sit side by side.
std::vector<Vec2> concave_star(int points, float outer, float inner) {
    std::vector<Vec2> star;
    for (int i = 0; i < points; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(points);
        star.push_back(Vec2::from_angle(angle) * (i % 2 == 0 ? outer : inner));
    }
    return star;
}

// For 8 points, step 12 and height 16 this gives (0,0), (12,16), (24,0) and so on to (84,16).
std::vector<Vec2> zigzag(int points, float step, float height) {
    std::vector<Vec2> line;
    for (int i = 0; i < points; ++i) {
        line.push_back({step * static_cast<float>(i), i % 2 == 0 ? 0.0f : height});
    }
    return line;
}

// Built on the first call and kept for the whole process, so the engine and raw benchmarks draw
// the very same shapes.
const std::vector<Shape>& crowd() {
    static const std::vector<Shape> shapes = [] {
        Sequence random;
        std::vector<Shape> out;
        for (int i = 0; i < kShapes; ++i) {
            // Braces evaluate their elements left to right, so x is drawn before y. Passing both
            // draws as ordinary function arguments would leave their order open, and the crowd
            // could change between compilers.
            const Vec2 at{random.next(0, 2560), random.next(0, 1440)};
            const float turn = random.next(0, 2 * kPi);
            const Rgba color{random.next(0.2f, 1), random.next(0.2f, 1), random.next(0.2f, 1),
                             random.next(0.6f, 1)};
            // Kinds take turns by index: 5000 shapes make 1667 stars, 1667 circles and 1666
            // polylines, with the kinds interleaved rather than grouped.
            out.push_back(
                {i % 3, Transform::from_parts(at, turn, {1, 1}), random.next(10, 50), color});
        }
        return out;
    }();
    return shapes;
}

// Starts with clear(), so one canvas can be recorded into again and again. The scale is set before
// any shape is added, and callers pass the one that matches the output they draw to.
void record_crowd(Canvas& canvas, float units_per_pixel) {
    // Static, so the outlines are computed once and repeated recordings pay for the canvas calls
    // alone.
    static const std::vector<Vec2> star = concave_star(12, 1.0f, 0.45f);
    static const std::vector<Vec2> line = zigzag(8, 12.0f, 16.0f);
    canvas.clear();
    canvas.set_units_per_pixel(units_per_pixel);
    for (const Shape& shape : crowd()) {
        canvas.begin_element(nullptr, shape.placement, Rgba::white(), 0);
        switch (shape.kind) {
            case 0:
                // The star has outer radius 1, so this scale gives it its real size. The matching
                // pop_transform confines the scale to this shape.
                canvas.push_transform(Transform::from_parts({}, 0.0f, {shape.size, shape.size}));
                canvas.fill_polygon(star, shape.color);
                canvas.pop_transform();
                break;
            case 1:
                canvas.fill_circle({}, shape.size, shape.color);
                break;
            default:
                canvas.polyline(line, shape.color, shape.size * 0.15f);
                break;
        }
    }
    // The returned order is not used here. Calling it places the sorting inside the time of the
    // recording benchmark and ahead of the timed loops in the others.
    canvas.sorted_order();
}

void BM_CanvasRecord5000Shapes(benchmark::State& state) {
    Canvas canvas;
    for (auto _ : state) {
        // 1.6 is 2560 / 1600: the width the crowd is spread over, divided by the narrower of the
        // two output widths used below.
        record_crowd(canvas, 1.6f);
        benchmark::DoNotOptimize(canvas.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(canvas.vertices().size());
    state.counters["frame_share"] = frame_budget();
}
BENCHMARK(BM_CanvasRecord5000Shapes)->Unit(benchmark::kMillisecond);

void BM_EngineRender5000Shapes(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = width * 9 / 16;
    auto renderer = engine::SdlRenderer::create_offscreen(width, height);
    if (!renderer)
        return state.SkipWithError("no offscreen renderer");
    Canvas canvas;
    // Recorded once, outside the loop, at the renderer's own scale; only render() is timed.
    record_crowd(canvas, renderer->units_per_pixel());
    for (auto _ : state)
        renderer->render(canvas, Rgba::black());
    state.counters["frame_share"] = frame_budget();
}
// UseRealTime measures wall time instead of the main thread's CPU time, and frame_share is then
// worked out from wall time too. The raw benchmarks do the same, which keeps the ratio meaningful.
BENCHMARK(BM_EngineRender5000Shapes)
    ->Arg(2560)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The canvas's triangles mapped to the output once, as a program using SDL directly would
// keep them.
struct RawMesh {
    // Entry i here and entry i of indices come from the same canvas command. The indices count
    // from the start of that entry's own vertices.
    std::vector<std::vector<SDL_Vertex>> vertices;
    std::vector<std::vector<int>> indices;
};

RawMesh raw_mesh(const Canvas& canvas, const engine::ViewMapping& view) {
    RawMesh mesh;
    for (const auto& command : canvas.commands()) {
        auto& v = mesh.vertices.emplace_back();
        auto& ix = mesh.indices.emplace_back();
        for (uint32_t i = 0; i < command.vertex_count; ++i) {
            const auto& src = canvas.vertices()[command.first_vertex + i];
            // Positions become output pixels here, before any timing, so the raw loops do no
            // coordinate work.
            const Vec2 p = view.to_output(src.position);
            v.push_back({{p.x, p.y},
                         {Rgba::to_byte(src.color.r), Rgba::to_byte(src.color.g),
                          Rgba::to_byte(src.color.b), Rgba::to_byte(src.color.a)},
                         {0, 0}});
        }
        for (uint32_t i = 0; i < command.index_count; ++i) {
            // The canvas keeps one vertex list for all commands, while SDL counts from the array
            // it is given. With first_vertex 100, canvas index 103 becomes 3.
            ix.push_back(
                static_cast<int>(canvas.indices()[command.first_index + i] - command.first_vertex));
        }
    }
    return mesh;
}

// Owns both handles. A failed creation leaves renderer null, which callers must check before
// drawing; the destructor copes with either handle being null. Copying is disabled because two
// owners would free the same handles twice.
struct RawTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    RawTarget(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        // Geometry drawn without a texture uses the renderer's draw blend mode, which starts as no
        // blending. The crowd's alpha goes down to 0.6, so without this line overlapping shapes
        // would overwrite each other instead of mixing.
        if (renderer)
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~RawTarget() {
        // The renderer draws into the surface, so it has to go first.
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
    RawTarget(const RawTarget&) = delete;
    RawTarget& operator=(const RawTarget&) = delete;
    void clear() const {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
};

// One SDL_RenderGeometry call per shape.
void BM_RawSdlGeometryPerShape(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const engine::ViewMapping view({static_cast<float>(width), static_cast<float>(width * 9 / 16)});
    Canvas canvas;
    record_crowd(canvas, view.units_per_pixel());
    const RawMesh mesh = raw_mesh(canvas, view);
    RawTarget target(width, width * 9 / 16);
    if (!target.renderer)
        return state.SkipWithError("no software renderer");
    for (auto _ : state) {
        target.clear();
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            SDL_RenderGeometry(target.renderer, nullptr, mesh.vertices[i].data(),
                               static_cast<int>(mesh.vertices[i].size()), mesh.indices[i].data(),
                               static_cast<int>(mesh.indices[i].size()));
        }
        // SDL may queue draw calls. Flushing makes their cost fall inside the iteration that
        // issued them.
        SDL_RenderFlush(target.renderer);
    }
    state.counters["frame_share"] = frame_budget();
}
BENCHMARK(BM_RawSdlGeometryPerShape)
    ->Arg(2560)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Everything merged into a single call: the least overhead SDL allows.
void BM_RawSdlGeometryOneCall(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const engine::ViewMapping view({static_cast<float>(width), static_cast<float>(width * 9 / 16)});
    Canvas canvas;
    record_crowd(canvas, view.units_per_pixel());
    const RawMesh mesh = raw_mesh(canvas, view);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Undoes the rebasing in raw_mesh for the merged array: if 12 vertices are already there,
        // local index 3 becomes 15. Appending in mesh order keeps the drawing order, and so the
        // blending of overlaps, as in the per-shape benchmark.
        const auto base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), mesh.vertices[i].begin(), mesh.vertices[i].end());
        for (int index : mesh.indices[i])
            indices.push_back(base + index);
    }
    RawTarget target(width, width * 9 / 16);
    if (!target.renderer)
        return state.SkipWithError("no software renderer");
    for (auto _ : state) {
        target.clear();
        SDL_RenderGeometry(target.renderer, nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(target.renderer);
    }
    state.counters["frame_share"] = frame_budget();
}
BENCHMARK(BM_RawSdlGeometryOneCall)
    ->Arg(2560)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A full-screen 2560 x 1440 background, as the battle maps have.
class BackgroundFile {
public:
    BackgroundFile()
        : path_(std::filesystem::temp_directory_path() /
                ("vk-render-bench-" + std::to_string(::getpid()) + ".png")) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 2560, 1440, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface)
            return;
        auto* pixels = static_cast<uint32_t*>(surface->pixels);
        for (int y = 0; y < 1440; ++y) {
            for (int x = 0; x < 2560; ++x) {
                // Every channel stays within a byte: x / 10 ends at 255 for x = 2559, green runs
                // from 120 to 219, and blue from 0 to 63.
                const auto r = static_cast<uint8_t>(x / 10);
                const auto g = static_cast<uint8_t>(120 + (y / 12) % 100);
                const auto b = static_cast<uint8_t>((x ^ y) & 0x3f);
                // pitch is the row length in bytes and may include padding, so the row step is
                // pitch / 4 pixels rather than the width.
                pixels[y * (surface->pitch / 4) + x] = SDL_MapRGBA(surface->format, r, g, b, 255);
            }
        }
        ok_ = IMG_SavePNG(surface, path_.string().c_str()) == 0;
        SDL_FreeSurface(surface);
    }
    ~BackgroundFile() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove(path_, ec);
    }
    BackgroundFile(const BackgroundFile&) = delete;
    BackgroundFile& operator=(const BackgroundFile&) = delete;
    bool ok() const { return ok_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool ok_ = false;
};

// The file is created on first use, shared by the background benchmarks, and removed when statics
// are destroyed at exit.
const BackgroundFile& background() {
    static const BackgroundFile file;
    return file;
}

void BM_EngineBackgroundAt1600(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    // The 2560 x 1440 picture has to shrink by 0.625 to fit 1600 x 900, so scaling is part of the
    // work. Argument 1 turns the picture cache on, 0 turns it off.
    auto renderer = engine::SdlRenderer::create_offscreen(1600, 900);
    if (!renderer || !background().ok())
        return state.SkipWithError("no renderer or picture");
    renderer->set_picture_cache_enabled(cached);
    const engine::TextureId id = renderer->load_texture(background().path());
    Canvas canvas;
    canvas.clear();
    canvas.begin_element(nullptr, Transform::identity(), Rgba::white(), 0);
    canvas.picture(id, {2560, 1440}, engine::Rect{0, 0, 2560, 1440});
    for (auto _ : state)
        renderer->render(canvas, Rgba::black());
    state.SetLabel(cached ? "scaled copy" : "rescaled every frame");
    state.counters["frame_share"] = frame_budget();
}
BENCHMARK(BM_EngineBackgroundAt1600)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Raw SDL: the big picture stretched each frame, or one already at window size copied.
void BM_RawSdlBackgroundAt1600(benchmark::State& state) {
    const bool window_sized = state.range(0) != 0;
    RawTarget target(1600, 900);
    SDL_Surface* picture =
        background().ok() ? IMG_Load(background().path().string().c_str()) : nullptr;
    if (!target.renderer || !picture)
        return state.SkipWithError("no renderer or picture");
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target.renderer, picture);
    // The texture holds its own copy of the pixels, so the surface can go now.
    SDL_FreeSurface(picture);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The background is opaque: no blending, as a careful program would draw it.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (window_sized) {
        // The stretch is done once here, into a 1600 x 900 texture, leaving the timed loop a copy
        // without scaling.
        SDL_Texture* small = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, 1600, 900);
        SDL_SetRenderTarget(target.renderer, small);
        SDL_RenderCopy(target.renderer, texture, nullptr, nullptr);
        // Back to the default target, the surface. Otherwise the timed copies would still be aimed
        // at the small texture.
        SDL_SetRenderTarget(target.renderer, nullptr);
        SDL_DestroyTexture(texture);
        // From here on the loop and the final destroy deal with one texture, whichever variant
        // runs. Blend mode belongs to each texture, so it is set again for this one.
        texture = small;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    for (auto _ : state) {
        target.clear();
        SDL_RenderCopy(target.renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(target.renderer);
    }
    // Released before target goes out of scope and destroys the renderer the texture belongs to.
    SDL_DestroyTexture(texture);
    state.SetLabel(window_sized ? "kept at window size" : "stretched every frame");
    state.counters["frame_share"] = frame_budget();
}
BENCHMARK(BM_RawSdlBackgroundAt1600)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
