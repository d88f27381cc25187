/*
 * Flies a shell toward a plant, one fixed step at a time, and turns its arrival into a hit and a
 * burst. Each step first checks that the target still stands, then whether it is close enough to
 * strike, and moves just when neither ends the flight. A strike hands over to a BeetleImpact on
 * the same parent, and the shell removes itself.
 */
#include "game/battle/beetle_projectile.hpp"

#include "engine/render/canvas.hpp"
#include "game/battle/beetle_impact.hpp"
#include "game/battle/placed_plant.hpp"

namespace game {
namespace {

constexpr engine::Rgba SHELL_OUTLINE{0.5f, 0.17f, 0.04f, 1.0f};
constexpr float SHELL_OUTLINE_WIDTH = 3.0f;
// The glow's soft light around the shell, and the sparks it trails.
constexpr engine::Rgba HALO{1.0f, 0.7f, 0.2f, 0.2f};
constexpr engine::Rgba HALO_CORE{1.0f, 0.82f, 0.35f, 0.35f};
constexpr float HALO_RADIUS = 30.0f;
constexpr float HALO_CORE_RADIUS = 19.0f;
// The trail formulas in draw() allow for four: a fifth spark would get a fade of 0.7 - 0.75, below
// zero.
constexpr int TRAIL_SPARKS = 4;

}  // namespace

BeetleProjectile::BeetleProjectile() : engine::Element("BeetleProjectile") {
    set_layer(LAYER);
}

void BeetleProjectile::setup(PlacedPlant* target) {
    target_ = target;
}

void BeetleProjectile::step(double dt) {
    PlacedPlant* plant = target_.get();
    // A plant already waiting for removal can still be reached through the handle, so it is ruled
    // out as well; otherwise a second shell would hit a plant that is already lost.
    if (!plant || !plant->is_in_tree() || plant->is_removal_pending()) {
        remove_later();
        return;
    }
    const engine::Vec2 aim = plant->global_position();
    const engine::Vec2 to_aim = aim - global_position();
    if (to_aim.length() <= HIT_DISTANCE) {
        strike(*plant);
        return;
    }
    // The distance is above HIT_DISTANCE here, so there is a direction to normalize.
    const engine::Vec2 way = to_aim.normalized();
    set_global_position(global_position() + way * (FLIGHT_SPEED * static_cast<float>(dt)));
    set_rotation(way.angle());
}

// The burst goes where the shell was, on the map beside it.
void BeetleProjectile::strike(PlacedPlant& plant) {
    // The hit has to come first: whether the plant is then pending removal decides which burst is
    // shown.
    plant.apply_beetle_hit();
    if (engine::Element* map = parent()) {
        const bool wrecked = plant.is_removal_pending();
        auto* impact = map->emplace_child<BeetleImpact>(wrecked ? BeetleImpact::Kind::wreck
                                                                : BeetleImpact::Kind::crack);
        // A plant's own position is its picture's corner, so a wreck is centred on its rectangle
        // instead.
        impact->set_global_position(wrecked ? plant.global_rect().center() : global_position());
    }
    remove_later();
}

void BeetleProjectile::draw(engine::Canvas& canvas) const {
    for (int k = 1; k <= TRAIL_SPARKS; ++k) {
        const auto back = static_cast<float>(k);
        canvas.fill_circle({-12.0f - 11.0f * back, 0.0f}, 8.0f - 1.4f * back,
                           GLOW_COLOR.faded(0.7f - 0.15f * back));
    }
    canvas.fill_circle({}, HALO_RADIUS, HALO);
    canvas.fill_circle({}, HALO_CORE_RADIUS, HALO_CORE);
    canvas.fill_polygon(SHELL, SHELL_COLOR);
    canvas.polyline(SHELL, SHELL_OUTLINE, SHELL_OUTLINE_WIDTH, true);
    canvas.fill_polygon(GLOW, GLOW_COLOR);
}

}  // namespace game
