/*
 * Tells the type registry which battle elements a layout may name, which settings each takes and
 * within what limits. The public entry point registers the wave manager itself, then the two drops
 * through a shared template, then the map with its cells, plants and drawing aids, and last the
 * overlays. Settings go to an element through its setter, except those of the battle map, which
 * are parsed and written to public fields by a generated function.
 */
#include "game/battle/battle_types.hpp"

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/data/property_value.hpp"
#include "engine/loading/type_registry.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/coin.hpp"
#include "game/battle/defeat.hpp"
#include "game/battle/diamond.hpp"
#include "game/battle/pause_menu.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/random_event_overlay.hpp"
#include "game/battle/route_hider.hpp"
#include "game/battle/tracing_picture.hpp"
#include "game/battle/victory.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/setting_limits.hpp"

namespace game {

namespace {

using Limits = SettingLimits;

// The settings are the shared base's, named through the kind so the builder takes them.
template <class Drop>
void register_drop(engine::TypeRegistry& types, const char* kind) {
    using RealSetter = void (Drop::*)(double);
    using PixelSetter = void (Drop::*)(float);
    // The setters are inherited, so &Drop::set_radius has the base class as its class type. The
    // casts turn it into a pointer to a member of Drop itself; the alias must match the setter's
    // parameter, float for distances and double for times.
    types.add<Drop>(kind)
        .property("bounce_height", static_cast<PixelSetter>(&Drop::set_bounce_height))
        .within(0.0, Limits::MAX_DISTANCE)
        .property("rest_time", static_cast<RealSetter>(&Drop::set_rest_time))
        .within(0.0, Limits::MAX_SECONDS)
        .property("fade_time", static_cast<RealSetter>(&Drop::set_fade_time))
        .within(0.0, Limits::MAX_SECONDS)
        .property("radius", static_cast<PixelSetter>(&Drop::set_radius))
        .within(0.0, Limits::MAX_DISTANCE);
}

// A battle map setting written straight into its public field.
template <class Field>
std::function<bool(BattleMap&, const nlohmann::json&)> map_setting(Field BattleMap::*member) {
    // Field is deduced from the member pointer, so a further map setting needs just one more
    // property line, provided PropertyValue can read its type. The pointer is captured by value
    // and stays valid after map_setting returns.
    return [member](BattleMap& map, const nlohmann::json& value) {
        Field parsed{};
        // Parsing goes into a local first: a value of the wrong form reports false and leaves the
        // map's field as it was.
        if (!engine::PropertyValue::read(value, parsed))
            return false;
        map.*member = std::move(parsed);
        return true;
    };
}

void register_battle_map(engine::TypeRegistry& types) {
    // These settings carry no range: what they accept is decided by whether the JSON value reads
    // as the field's type.
    types.add<BattleMap>("BattleMap")
        .property("fixed_level", map_setting(&BattleMap::fixed_level))
        .property("settings_scene_path", map_setting(&BattleMap::settings_scene_path))
        .property("pause_menu_scene_path", map_setting(&BattleMap::pause_menu_scene_path))
        .property("shop_scene_path", map_setting(&BattleMap::shop_scene_path))
        .property("victory_scene_path", map_setting(&BattleMap::victory_scene_path))
        .property("defeat_scene_path", map_setting(&BattleMap::defeat_scene_path))
        .property("random_event_scene_path", map_setting(&BattleMap::random_event_scene_path));
    types.add<PlantCell>("PlantCell", "UiElement")
        .property("plantable", &PlantCell::set_plantable)
        .property("allowed_plants", &PlantCell::set_allowed_plants)
        .property("editable", &PlantCell::set_editable);
    // The strings are the names layouts use, so renaming one here breaks the layouts that mention
    // it, while renaming the C++ class does not.
    types.add<PlacedPlant>("PlacedPlant", "Picture")
        .property("plant_id", &PlacedPlant::set_plant_id)
        .property("plant_texture", &PlacedPlant::set_plant_texture);
    // Level-design aids: drawings that only help while laying out a map.
    types.add<RouteHider>("RouteHider");
    types.add<TracingPicture>("TracingPicture", "Picture");
}

// The overlays the battle opens over itself.
void register_overlays(engine::TypeRegistry& types) {
    types.add<PauseMenu>("PauseMenu", "UiElement");
    types.add<Victory>("Victory", "UiElement")
        .property("has_next_level", &Victory::set_has_next_level)
        .property("home_scene_path", &Victory::set_home_scene_path);
    types.add<Defeat>("Defeat", "UiElement");
    types.add<RandomEventOverlay>("RandomEventOverlay", "UiElement")
        .property("event_id", &RandomEventOverlay::set_event_id);
}

}  // namespace

void BattleTypes::register_types(engine::TypeRegistry& types) {
    // The limits are constants that do not depend on one another: start_wave may go up to
    // MAX_WAVES whatever total_waves is set to. boss_wave and the two enemy counts may be 0, while
    // total_waves and start_wave begin at 1.
    types.add<WaveManager>("WaveManager")
        .property("total_waves", &WaveManager::set_total_waves)
        .within(1.0, Limits::MAX_WAVES)
        .property("wave_time", &WaveManager::set_wave_time)
        .within(Limits::MIN_WAVE_TIME, Limits::MAX_SECONDS)
        .property("base_enemy_count", &WaveManager::set_base_enemy_count)
        .within(0.0, Limits::MAX_SPAWN_COUNT)
        .property("enemy_count_step", &WaveManager::set_enemy_count_step)
        .within(0.0, Limits::MAX_COUNT_STEP)
        .property("boss_wave", &WaveManager::set_boss_wave)
        .within(0.0, Limits::MAX_WAVES)
        .property("start_wave", &WaveManager::set_start_wave)
        .within(1.0, Limits::MAX_WAVES);
    // Both drops get the same four settings and limits, so a change in the template reaches coins
    // and diamonds alike.
    register_drop<Coin>(types, "Coin");
    register_drop<Diamond>(types, "Diamond");
    register_battle_map(types);
    register_overlays(types);
}

}  // namespace game
