#include "game/enemies/enemy_types.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/property_value.hpp"
#include "engine/data/route_file.hpp"
#include "engine/data/type_registry.hpp"
#include "game/enemies/ant.hpp"
#include "game/enemies/ant_demo.hpp"
#include "game/enemies/beetle.hpp"
#include "game/enemies/beetle_boss.hpp"
#include "game/enemies/beetle_demo.hpp"
#include "game/enemies/boss.hpp"
#include "game/enemies/caterpillar_demo.hpp"
#include "game/enemies/cockroach.hpp"
#include "game/enemies/cockroach_demo.hpp"
#include "game/enemies/dinosaur_boss.hpp"
#include "game/enemies/dinosaur_demo.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "game/enemies/fly.hpp"
#include "game/enemies/fly_demo.hpp"
#include "game/enemies/green_caterpillar.hpp"
#include "game/enemies/route_holder.hpp"
#include "game/enemies/snail.hpp"
#include "game/enemies/snail_demo.hpp"

namespace game {

namespace {

// A layout property that writes a public setting field directly.
template <class Owner, class Base, class Field>
std::function<bool(Owner&, const nlohmann::json&)> field(Field Base::*member) {
    return [member](Owner& owner, const nlohmann::json& value) {
        Field parsed{};
        if (!engine::PropertyValue::read(value, parsed))
            return false;
        owner.*member = std::move(parsed);
        return true;
    };
}

// A route curve property in the words of a route file's point list.
template <class Spawner>
bool read_route_curve(Spawner& spawner, const nlohmann::json& value) {
    std::string error;
    auto curve = engine::RouteFile::from_json(value, error);
    if (!curve)
        return false;
    spawner.route_curve = std::make_shared<engine::RouteCurve>(std::move(*curve));
    return true;
}

void register_enemies(engine::TypeRegistry& types) {
    types.add<EnemyBase>("EnemyBase")
        .property("move_speed", field<EnemyBase>(&EnemyBase::move_speed))
        .property("waypoints", field<EnemyBase>(&EnemyBase::waypoints))
        .property("max_health", field<EnemyBase>(&EnemyBase::max_health))
        .property("fade_out_time", field<EnemyBase>(&EnemyBase::fade_out_time))
        .property("is_flying", field<EnemyBase>(&EnemyBase::is_flying))
        .property("hit_radius_px", field<EnemyBase>(&EnemyBase::hit_radius_px))
        .property("coin_drop_chance", field<EnemyBase>(&EnemyBase::coin_drop_chance))
        .property("coin_drop_amount", field<EnemyBase>(&EnemyBase::coin_drop_amount))
        .property("diamond_drop_chance", field<EnemyBase>(&EnemyBase::diamond_drop_chance))
        .property("walk_anim", field<EnemyBase>(&EnemyBase::walk_anim))
        .property("death_anim", field<EnemyBase>(&EnemyBase::death_anim));

    types.add<Ant>("Ant", "EnemyBase");
    types.add<Beetle>("Beetle", "EnemyBase");
    types.add<BeetleBoss>("BeetleBoss", "EnemyBase");
    types.add<Boss>("Boss", "EnemyBase");
    types.add<Cockroach>("Cockroach", "EnemyBase");
    types.add<Fly>("Fly", "EnemyBase");
    types.add<GreenCaterpillar>("GreenCaterpillar", "EnemyBase");
    types.add<DinosaurBoss>("DinosaurBoss", "EnemyBase");
    types.add<Snail>("Snail", "EnemyBase")
        .property("heal_radius", field<Snail>(&Snail::heal_radius))
        .property("heal_amount", field<Snail>(&Snail::heal_amount))
        .property("heal_interval", field<Snail>(&Snail::heal_interval));

    types.add<EnemyHealthBar>("EnemyHealthBar")
        .property("bar_width", &EnemyHealthBar::set_bar_width)
        .property("bar_height", &EnemyHealthBar::set_bar_height)
        .property("back_color", &EnemyHealthBar::set_back_color)
        .property("high_color", &EnemyHealthBar::set_high_color)
        .property("low_color", &EnemyHealthBar::set_low_color)
        .property("low_threshold", &EnemyHealthBar::set_low_threshold);
}

// Pacing, auto-spawn and route: what every spawner but the fly spawner reads.
template <class Spawner>
engine::TypeRegistry::Builder<Spawner> add_spawner(engine::TypeRegistry& types,
                                                   const std::string& name) {
    auto builder = types.add<Spawner>(name);
    builder.property("spawn_interval", field<Spawner>(&Spawner::spawn_interval))
        .property("auto_spawn", field<Spawner>(&Spawner::auto_spawn))
        .property("route_curve", read_route_curve<Spawner>);
    return builder;
}

void register_spawners(engine::TypeRegistry& types) {
    types.add<RouteHolder>("RouteHolder")
        .property("points", [](RouteHolder& holder, const nlohmann::json& points) {
            return holder.set_points_json(points);
        });

    add_spawner<CaterpillarDemo>(types, "CaterpillarDemo")
        .property("spawn_count", field<CaterpillarDemo>(&CaterpillarDemo::spawn_count))
        .property("use_dinosaur_boss", field<CaterpillarDemo>(&CaterpillarDemo::use_dinosaur_boss));
    add_spawner<CockroachDemo>(types, "CockroachDemo");
    add_spawner<AntDemo>(types, "AntDemo")
        .property("spawn_count", field<AntDemo>(&AntDemo::spawn_count));
    add_spawner<SnailDemo>(types, "SnailDemo")
        .property("spawn_count", field<SnailDemo>(&SnailDemo::spawn_count))
        .property("snail_scene", field<SnailDemo>(&SnailDemo::snail_scene));
    add_spawner<BeetleDemo>(types, "BeetleDemo");
    add_spawner<DinosaurDemo>(types, "DinosaurDemo");
    types.add<FlyDemo>("FlyDemo")
        .property("spawn_interval", field<FlyDemo>(&FlyDemo::spawn_interval))
        .property("spawn_count", field<FlyDemo>(&FlyDemo::spawn_count));
}

}  // namespace

void EnemyTypes::register_types(engine::TypeRegistry& types) {
    register_enemies(types);
    register_spawners(types);
}

}  // namespace game
