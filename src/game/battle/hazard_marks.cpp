#include "game/battle/hazard_marks.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.hpp"
#include "game/battle/beetle_projectile.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_hazards.hpp"

namespace game {
namespace {

constexpr engine::Rgba Z_FILL{0.94f, 0.97f, 1.0f, 1.0f};
constexpr engine::Rgba Z_OUTLINE{0.14f, 0.2f, 0.4f, 1.0f};
constexpr engine::Rgba CRACK{0.24f, 0.14f, 0.07f, 0.9f};
constexpr engine::Rgba CRACK_LIGHT{1.0f, 0.95f, 0.8f, 0.45f};
constexpr engine::Rgba PIP_EMPTY{0.97f, 0.94f, 0.86f, 0.6f};
constexpr engine::Rgba PIP_OUTLINE{0.36f, 0.13f, 0.03f, 1.0f};
constexpr float PIP_RADIUS = 7.0f;

// One crack per strike, as shares of the plant's rectangle: each runs in from an edge, with a
// short branch off its third point.
using Crack = std::array<engine::Vec2, 5>;
constexpr std::array<Crack, 2> CRACKS{{
    {engine::Vec2{0.12f, 0.3f}, {0.3f, 0.38f}, {0.36f, 0.52f}, {0.52f, 0.56f}, {0.58f, 0.7f}},
    {engine::Vec2{0.9f, 0.24f}, {0.74f, 0.36f}, {0.7f, 0.48f}, {0.56f, 0.52f}, {0.5f, 0.64f}},
}};
constexpr std::array<std::array<engine::Vec2, 2>, 2> BRANCHES{{
    {engine::Vec2{0.36f, 0.52f}, {0.26f, 0.62f}},
    {engine::Vec2{0.7f, 0.48f}, {0.8f, 0.58f}},
}};
constexpr float CRACK_WIDTH = 5.0f;

engine::Vec2 inside(const engine::Rect& rect, engine::Vec2 share) {
    return rect.position + engine::Vec2{rect.size.x * share.x, rect.size.y * share.y};
}

}  // namespace

HazardMarks::HazardMarks(const PlantHazards& hazards, float ceiling)
    : engine::Element("HazardMarks"), hazards_(hazards), ceiling_(ceiling) {
    set_layer(LAYER);
}

void HazardMarks::update(double dt) {
    clock_ = std::fmod(clock_ + dt, SLEEP_CYCLE);
}

void HazardMarks::draw(engine::Canvas& canvas) const {
    const engine::Vec2 origin = global_position();
    for (const PlacedPlant* plant : hazards_.standing_plants()) {
        const bool sleeping = plant->is_sleeping();
        const int hits = plant->get_beetle_hit_count();
        if (!sleeping && hits == 0)
            continue;
        engine::Rect at = plant->global_rect();
        at.position = at.position - origin;
        if (hits > 0) {
            draw_cracks(canvas, at, hits);
            draw_pips(canvas, at, hits);
        }
        if (sleeping)
            draw_sleep_sign(canvas, at);
    }
}

// Each "Z" starts small at the plant's upper right and drifts up and right, growing, then
// fades; the three follow each other a third of a cycle apart. Below the ceiling there may be
// less room to rise: then they drift further sideways instead.
void HazardMarks::draw_sleep_sign(engine::Canvas& canvas, const engine::Rect& plant) const {
    constexpr float RISE = 120.0f;
    constexpr float LARGEST = 38.0f;
    const engine::Vec2 start = plant.position + engine::Vec2{plant.size.x * 0.62f, 4.0f};
    // A "Z" hangs down from its point; its outline reaches a little above.
    const float room = start.y - (ceiling_ - global_position().y) - 8.0f;
    const float rise = std::clamp(room, 0.0f, RISE);
    const float drift = 46.0f + (RISE - rise) * 0.6f;
    for (int k = 0; k < SIGNS; ++k) {
        const double phase = std::fmod(clock_ / SLEEP_CYCLE + k / double(SIGNS), 1.0);
        const auto t = static_cast<float>(phase);
        const float size = 16.0f + (LARGEST - 16.0f) * t;
        const engine::Vec2 at =
            start + engine::Vec2{drift * t + 8.0f * std::sin(t * 6.3f), -rise * t};
        const float alpha = t < 0.12f ? t / 0.12f : std::min(1.0f, (1.0f - t) / 0.4f);
        const std::array<engine::Vec2, 4> z{at, at + engine::Vec2{size, 0.0f},
                                            at + engine::Vec2{0.0f, size},
                                            at + engine::Vec2{size, size}};
        canvas.polyline(z, Z_OUTLINE.faded(alpha), 10.0f);
        canvas.polyline(z, Z_FILL.faded(alpha), 5.0f);
    }
}

void HazardMarks::draw_cracks(engine::Canvas& canvas, const engine::Rect& plant, int hits) const {
    const auto shown =
        static_cast<size_t>(hits) < CRACKS.size() ? static_cast<size_t>(hits) : CRACKS.size();
    for (size_t c = 0; c < shown; ++c) {
        Crack points;
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = inside(plant, CRACKS[c][i]);
        const std::array<engine::Vec2, 2> branch{inside(plant, BRANCHES[c][0]),
                                                 inside(plant, BRANCHES[c][1])};
        canvas.polyline(points, CRACK, CRACK_WIDTH);
        canvas.polyline(branch, CRACK, CRACK_WIDTH * 0.6f);
        for (engine::Vec2& p : points)
            p = p + engine::Vec2{2.0f, 2.0f};
        canvas.polyline(points, CRACK_LIGHT, 1.5f);
    }
}

// A pip a strike below the plant: filled in shell orange for the strikes taken.
void HazardMarks::draw_pips(engine::Canvas& canvas, const engine::Rect& plant, int hits) const {
    constexpr int COUNT = PlacedPlant::BEETLE_HITS_TO_DESTROY;
    const float gap = PIP_RADIUS * 2.6f;
    const engine::Vec2 first{plant.position.x + plant.size.x * 0.5f - gap * (COUNT - 1) * 0.5f,
                             plant.position.y + plant.size.y - PIP_RADIUS - 2.0f};
    for (int k = 0; k < COUNT; ++k) {
        const engine::Vec2 at = first + engine::Vec2{gap * static_cast<float>(k), 0.0f};
        canvas.fill_circle(at, PIP_RADIUS, k < hits ? BeetleProjectile::SHELL_COLOR : PIP_EMPTY);
        canvas.circle_outline(at, PIP_RADIUS, PIP_OUTLINE, 2.0f);
    }
}

}  // namespace game
