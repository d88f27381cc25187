/*
 * Tells the type registry which layout names build which enemies, cart, route holder and spawners,
 * and which properties may set their members. Each entry is a chain: field takes a member pointer,
 * property takes a setter or function, and within bounds the entry just before it. The enemy kinds
 * come first, then the cart, then the route holder and spawners. Two templates carry what several
 * types share, one reading a route curve and one holding the common spawner settings. A layout
 * name need not match its class: "AntDemo" builds an AntSpawner.
 */
#include "game/enemies/enemy_types.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/property_value.hpp"
#include "engine/data/route_file.hpp"
#include "engine/loading/type_registry.hpp"
#include "game/enemies/ant_spawner.hpp"
#include "game/enemies/beetle_spawner.hpp"
#include "game/enemies/cart_escort.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "game/enemies/cockroach_spawner.hpp"
#include "game/enemies/dinosaur_boss.hpp"
#include "game/enemies/dinosaur_spawner.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/enemies/fly_spawner.hpp"
#include "game/enemies/route_holder.hpp"
#include "game/enemies/snail.hpp"
#include "game/enemies/snail_spawner.hpp"
#include "game/setting_limits.hpp"

namespace game {

namespace {

using Limits = SettingLimits;

// A route curve property in the words of a route file's point list.
template <class Walker>
bool read_route_curve(Walker& walker, const nlohmann::json& value) {
    std::string error;
    auto curve = engine::RouteFile::from_json(value, error);
    // On bad input the walker keeps the curve it had, and the caller learns of it only through
    // false.
    if (!curve)
        return false;
    // Makes a new curve object instead of writing into the old one, which may be shared with a
    // RouteHolder whose points must not change.
    walker.route_curve = std::make_shared<engine::RouteCurve>(std::move(*curve));
    return true;
}

// EnemyBase goes in first; the later enemy entries name it as their second argument and list only
// what they add, such as the snail's healing.
void register_enemies(engine::TypeRegistry& types) {
    types.add<EnemyBase>("EnemyBase")
        .field("move_speed", &EnemyBase::move_speed)
        .within(0.0, Limits::MAX_SPEED)
        .field("waypoints", &EnemyBase::waypoints)
        .field("max_health", &EnemyBase::max_health)
        .within(1.0, Limits::MAX_AMOUNT)
        .field("fade_out_time", &EnemyBase::fade_out_time)
        .within(0.0, Limits::MAX_SECONDS)
        .field("is_flying", &EnemyBase::is_flying)
        .field("hit_radius_px", &EnemyBase::hit_radius_px)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("coin_drop_chance", &EnemyBase::coin_drop_chance)
        .within(0.0, 1.0)
        .field("coin_drop_amount", &EnemyBase::coin_drop_amount)
        .within(0.0, Limits::MAX_COINS)
        .field("diamond_drop_chance", &EnemyBase::diamond_drop_chance)
        .within(0.0, 1.0)
        .field("walk_anim", &EnemyBase::walk_anim)
        .field("death_anim", &EnemyBase::death_anim);

    // Every kind from its record; the snail and the dinosaur boss are then registered anew
    // as their own classes.
    for (const EnemyKindDef& kind : EnemyKinds::all()) {
        // The factory holds a reference to the record, not a copy, so the table behind
        // EnemyKinds::all() must live as long as enemies can still be made from layouts.
        types.add<EnemyBase>(std::string(kind.kind), "EnemyBase",
                             [&kind] { return std::make_unique<EnemyBase>(kind); });
    }
    types.add<DinosaurBoss>("DinosaurBoss", "EnemyBase");
    // Has to stay below the loop. If the loop ran last, "Snail" would build a plain EnemyBase,
    // which does not heal and which SnailSpawner refuses.
    types.add<Snail>("Snail", "EnemyBase")
        .field("heal_radius", &Snail::heal_radius)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("heal_amount", &Snail::heal_amount)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("heal_interval", &Snail::heal_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS);

    types.add<EnemyHealthBar>("EnemyHealthBar")
        .property("bar_width", &EnemyHealthBar::set_bar_width)
        .within(0.0, Limits::MAX_DISTANCE)
        .property("bar_height", &EnemyHealthBar::set_bar_height)
        .within(0.0, Limits::MAX_DISTANCE)
        .property("back_color", &EnemyHealthBar::set_back_color)
        .property("high_color", &EnemyHealthBar::set_high_color)
        .property("low_color", &EnemyHealthBar::set_low_color)
        .property("low_threshold", &EnemyHealthBar::set_low_threshold)
        .within(0.0, 1.0);
}

void register_cart(engine::TypeRegistry& types) {
    // read_route_curve fits the cart as well as the spawners because it needs nothing but a public
    // route_curve member.
    types.add<CartEscort>("CartEscort")
        .field("waypoints", &CartEscort::waypoints)
        .property("route_curve", read_route_curve<CartEscort>)
        .field("max_health", &CartEscort::max_health)
        .within(1.0, Limits::MAX_AMOUNT)
        .field("move_speed", &CartEscort::move_speed)
        .within(0.0, Limits::MAX_SPEED)
        .field("collision_radius", &CartEscort::collision_radius)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("loop_mode", &CartEscort::loop_mode);
}

// Pacing, auto-spawn and route: what every spawner but the fly spawner reads.
template <class Spawner>
engine::TypeRegistry::Builder<Spawner> add_spawner(engine::TypeRegistry& types,
                                                   const std::string& name) {
    // A kind adds its own settings to the returned builder, so a within in the caller's chain
    // bounds the caller's field, not one of the shared ones.
    auto builder = types.add<Spawner>(name);
    builder.field("spawn_interval", &Spawner::spawn_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS)
        .field("auto_spawn", &Spawner::auto_spawn)
        .property("route_curve", read_route_curve<Spawner>);
    return builder;
}

void register_spawners(engine::TypeRegistry& types) {
    types.add<RouteHolder>("RouteHolder")
        .property("points", [](RouteHolder& holder, const nlohmann::json& points) {
            // Passes the holder's verdict on to the registry; false means the list did not parse
            // and the old points stay.
            return holder.set_points_json(points);
        });

    // A spawn_count of 0 is allowed: the batch then has no enemies and finishes at once.
    add_spawner<CaterpillarSpawner>(types, "CaterpillarDemo")
        .field("spawn_count", &CaterpillarSpawner::spawn_count)
        .within(0.0, Limits::MAX_SPAWN_COUNT)
        .field("use_dinosaur_boss", &CaterpillarSpawner::use_dinosaur_boss);
    add_spawner<CockroachSpawner>(types, "CockroachDemo");
    add_spawner<AntSpawner>(types, "AntDemo")
        .field("spawn_count", &AntSpawner::spawn_count)
        .within(0.0, Limits::MAX_SPAWN_COUNT);
    // snail_scene is any string here; whether it really makes a Snail is checked by the spawner
    // for each enemy.
    add_spawner<SnailSpawner>(types, "SnailDemo")
        .field("spawn_count", &SnailSpawner::spawn_count)
        .within(0.0, Limits::MAX_SPAWN_COUNT)
        .field("snail_scene", &SnailSpawner::snail_scene);
    add_spawner<BeetleSpawner>(types, "BeetleDemo");
    add_spawner<DinosaurSpawner>(types, "DinosaurDemo");
    // Added without add_spawner because FlySpawner overrides the hooks for auto_spawn and
    // route_curve, so those two properties would have no effect.
    types.add<FlySpawner>("FlyDemo")
        .field("spawn_interval", &FlySpawner::spawn_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS)
        .field("spawn_count", &FlySpawner::spawn_count)
        .within(0.0, Limits::MAX_SPAWN_COUNT);
}

}  // namespace

// No group names a base type added by another; the order that matters is inside register_enemies.
void EnemyTypes::register_types(engine::TypeRegistry& types) {
    register_enemies(types);
    register_cart(types);
    register_spawners(types);
}

}  // namespace game
