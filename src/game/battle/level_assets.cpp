/*
 * Fits a battle map to its level. One pass finds the named parts of the map, clears the snails'
 * route, sets the background and gives the spawners their routes by the rules in the level record.
 * The order matters: ants take over the route the cockroach spawner has just received and may be
 * placed where that spawner now stands. Spawners the map lacks are skipped.
 */
#include "game/battle/level_assets.hpp"

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "engine/core/element.hpp"
#include "engine/core/stage.hpp"
#include "engine/data/route_file.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/ui/picture.hpp"
#include "game/enemies/ant_spawner.hpp"
#include "game/enemies/cart_escort.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "game/enemies/cockroach_spawner.hpp"
#include "game/enemies/route_holder.hpp"
#include "game/enemies/snail_spawner.hpp"

namespace game {
namespace {

using CurvePtr = std::shared_ptr<engine::RouteCurve>;
using Route = LevelDef::Route;
using AntRoute = LevelDef::AntRoute;

// The elements the level assets touch, found by name among the map root's children.
struct MapParts {
    // A part may be missing from a layout, so the pointers are checked before use. They own
    // nothing and serve for a single apply.
    explicit MapParts(const engine::Element& map)
        : background(map.find_as<engine::Picture>("Background")),
          caterpillars(map.find_as<CaterpillarSpawner>("CaterpillarDemo")),
          cockroaches(map.find_as<CockroachSpawner>("CockroachDemo")),
          ants(map.find_as<AntSpawner>("AntDemo")),
          snails(map.find_as<SnailSpawner>("SnailDemo")),
          cat_holder(map.find_as<RouteHolder>("RouteCatEdit")),
          roach_holder(map.find_as<RouteHolder>("RouteRoachEdit")),
          snail_holder(map.find_as<RouteHolder>("RouteSnailEdit")),
          cart(map.find_as<CartEscort>("CartEscort")),
          cart_holder(map.find_as<RouteHolder>("RouteCartEdit")) {}

    engine::Picture* background;
    CaterpillarSpawner* caterpillars;
    CockroachSpawner* cockroaches;
    AntSpawner* ants;
    SnailSpawner* snails;
    RouteHolder* cat_holder;
    RouteHolder* roach_holder;
    RouteHolder* snail_holder;
    CartEscort* cart;
    RouteHolder* cart_holder;
};

// Goes through global coordinates, since the two elements may have different parents.
void move_to(engine::Element& spawner, const engine::Element& place) {
    spawner.set_global_position(place.global_position());
}

// A missing or broken file leaves the spawner on its embedded route.
CurvePtr load_route(const engine::Element& map, const LevelDef& level, std::string_view route) {
    const std::string name = LevelAssets::route_name(level, route);
    // Without a stage or its resources the result is null with no warning; a file that cannot be
    // read is logged. Callers store the null as the route.
    const engine::ResourceCache* resources = map.stage() ? map.stage()->resources() : nullptr;
    if (!resources)
        return nullptr;
    std::string error;
    auto curve = engine::RouteFile::load(
        resources->file_of(name + std::string(LevelAssets::ROUTE_FILE_SUFFIX)), error);
    if (!curve) {
        spdlog::warn("BattleMap: route '{}' cannot be read ({}); the embedded route is used.", name,
                     error);
        return nullptr;
    }
    return std::make_shared<engine::RouteCurve>(std::move(*curve));
}

// An empty route_curve stands for the spawner's embedded route, so a reset and a failed load end
// the same way. The cases also differ in whether the spawner moves: `file` leaves it in place,
// while `file_at_holder` moves it to an existing holder even if the file could not be loaded.
void apply_route(Route rule, EnemySpawner* spawner, const RouteHolder* holder,
                 const engine::Element& map, const LevelDef& level, std::string_view file) {
    if (!spawner)
        return;
    switch (rule) {
        case Route::embedded:
            spawner->route_curve.reset();
            return;
        case Route::file:
            spawner->route_curve = load_route(map, level, file);
            return;
        case Route::holder_or_file:
            if (!holder) {
                spawner->route_curve = load_route(map, level, file);
                return;
            }
            // The spawner shares the holder's curve instead of copying it, so a change to that
            // curve's points reaches both.
            spawner->route_curve = holder->curve();
            move_to(*spawner, *holder);
            return;
        case Route::file_at_holder:
            spawner->route_curve = load_route(map, level, file);
            if (holder)
                move_to(*spawner, *holder);
            return;
        case Route::holder_in_spawner_space:
            // A holder whose curve has no points counts as missing: the file is used and the
            // spawner stays where it is.
            if (!holder || holder->curve()->point_count() == 0) {
                spawner->route_curve = load_route(map, level, file);
                return;
            }
            // Converted with the spawner where the layout put it, before it moves.
            spawner->route_curve =
                LevelAssets::_route_curve_in_demo_space(holder->curve(), *holder, *spawner);
            move_to(*spawner, *holder);
            return;
        case Route::scaled_holder:
            if (!holder)
                return;
            // move_to carries over the position alone, so the holder's scale has to be multiplied
            // into the curve itself.
            spawner->route_curve =
                LevelAssets::_route_curve_with_scale(holder->curve(), holder->scale());
            move_to(*spawner, *holder);
            return;
    }
}

void apply_ant_route(AntRoute rule, const MapParts& parts) {
    AntSpawner* ants = parts.ants;
    if (!ants || rule == AntRoute::unchanged)
        return;
    if (rule == AntRoute::embedded) {
        ants->route_curve.reset();
        return;
    }
    // Reads what the cockroach spawner holds at this moment, so its route must be applied first.
    // If that is empty or the spawner is missing, the ants end up with an empty route too.
    // `roach_in_place` matches neither branch below and leaves the ants where they stand.
    ants->route_curve = parts.cockroaches ? parts.cockroaches->route_curve : nullptr;
    if (rule == AntRoute::roach_at_roach_spawner && parts.cockroaches) {
        move_to(*ants, *parts.cockroaches);
    } else if (rule == AntRoute::roach_at_roach_holder && parts.roach_holder) {
        move_to(*ants, *parts.roach_holder);
    }
}

void apply_snail_route(const MapParts& parts) {
    if (!parts.snail_holder) {
        spdlog::warn(LevelAssets::SNAIL_HOLDER_MISSING);
        return;
    }
    if (!parts.snails)
        return;
    move_to(*parts.snails, *parts.snail_holder);
    parts.snails->route_curve = parts.snail_holder->curve();
}

// The holder's curve, placed where the holder stands in the cart's parent.
void apply_cart_route(const MapParts& parts) {
    if (!parts.cart || !parts.cart_holder)
        return;
    const engine::Element* place = parts.cart->parent();
    // The cart takes its place in its parent's coordinates: with an unscaled, unturned parent at
    // (100, 50), a holder at global (400, 250) gives (300, 200). Without a parent the global
    // position is used as it is.
    const engine::Vec2 at = place ? place->to_local(parts.cart_holder->global_position())
                                  : parts.cart_holder->global_position();
    parts.cart->apply_route_curve(parts.cart_holder->curve(), at);
}

}  // namespace

void LevelAssets::apply(engine::Element& map, const LevelDef& level) {
    const MapParts parts(map);
    // Cleared whatever the level, so a snail route is present afterwards only if the holder
    // supplied one.
    if (parts.snails)
        parts.snails->route_curve.reset();
    if (parts.background)
        parts.background->set_picture(background_of(level));
    apply_route(level.caterpillar_route, parts.caterpillars, parts.cat_holder, map, level,
                "route_cat");
    apply_route(level.cockroach_route, parts.cockroaches, parts.roach_holder, map, level,
                "route_cockroach");
    apply_ant_route(level.ant_route, parts);
    if (level.snails_from_holder)
        apply_snail_route(parts);
    // This only switches the boss on; on other levels the spawner's own setting stands.
    if (level.dinosaur_boss && parts.caterpillars)
        parts.caterpillars->use_dinosaur_boss = true;
    if (level.cart_from_holder)
        apply_cart_route(parts);
}

std::string LevelAssets::background_of(const LevelDef& level) {
    return fmt::format("assets/{}", level.background);
}

std::string LevelAssets::route_name(const LevelDef& level, std::string_view route) {
    return fmt::format("{}/level_{}/{}", ROUTE_FOLDER, level.number, route);
}

std::shared_ptr<engine::RouteCurve> LevelAssets::_route_curve_in_demo_space(
    const std::shared_ptr<engine::RouteCurve>& source, const engine::Element& holder,
    const engine::Element& spawner) {
    if (!source)
        return source;
    // Works on a copy because the holder still uses the source, and writing into it would move the
    // holder's own curve.
    auto converted = std::make_shared<engine::RouteCurve>(*source);
    for (size_t i = 0; i < source->point_count(); ++i) {
        engine::RouteCurve::Point point = source->point(i);
        point.position = engine::Element::convert_point(point.position, holder, spawner);
        converted->set_point(i, point);
    }
    return converted;
}

std::shared_ptr<engine::RouteCurve> LevelAssets::_route_curve_with_scale(
    const std::shared_ptr<engine::RouteCurve>& source, engine::Vec2 scale) {
    if (!source)
        return source;
    auto scaled = std::make_shared<engine::RouteCurve>();
    const auto times = [scale](engine::Vec2 v) {
        return engine::Vec2{v.x * scale.x, v.y * scale.y};
    };
    // The handles scale along with the positions to keep the bends in proportion: a scale of (2,
    // 0.5) turns a point at (100, 40) with out handle (10, 8) into (200, 20) with (20, 4).
    for (const auto& point : source->points()) {
        scaled->add_point(times(point.position), times(point.in), times(point.out));
    }
    return scaled;
}

}  // namespace game
