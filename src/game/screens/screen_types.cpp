// PlantSelectorWheel (base UiElement)
//   avatar_orbit_radius   avatar_size   disc_diameter   edge_margin   screen_size [w, h]
// PlantCard (base UiElement)
//   plant_id   avatar_texture (a picture)
// WheelBackdrop (base UiElement)
//   color: the shade laid over the map while the picker is open
// DifficultySelect (base UiElement)
//   next_scene_path   back_scene_path   settings_scene_path
// PlantLoadout (base UiElement)
//   back_scene_path: where back leads   next_scene_path: where the start button leads
// CharacterSelect (base UiElement)
//   next_scene_path: where choosing a hero leads   back_scene_path: where back leads
// Settings (base UiElement)
//   back_scene_path: where closing leads; empty over a battle
// Shop (base UiElement)
//   back_scene_path: where back leads; empty over a battle
//   items_scene_path   upgrade_scene_path: the layouts of its two pages
// ShopItems (base UiElement)
//   back_scene_path: where leaving leads; empty inside the shop hub
// StartScreen (base UiElement)
//   next_scene_path   settings_scene_path   continue_scene_path: where its three buttons lead;
//   an empty continue_scene_path opens the restored level's battle map
// ShopUpgrade (base UiElement)
//   back_scene_path: where back leads; empty inside the shop
// TalentSelect (base UiElement)
//   next_scene_path: where confirming leads; empty means the selected level's battle map
//   back_scene_path: where back leads unless the battle named another target
// VolumeSlider (base UiElement)
//   value 0..1   bus_name   track_inset_x   handle_size [w, h]   track_height
//   center_y_offset
#include "game/screens/screen_types.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/data/property_value.hpp"
#include "engine/loading/type_registry.hpp"
#include "game/screens/character_select.hpp"
#include "game/screens/difficulty_select.hpp"
#include "game/screens/plant_card.hpp"
#include "game/screens/plant_loadout.hpp"
#include "game/screens/plant_selector_wheel.hpp"
#include "game/screens/settings.hpp"
#include "game/screens/shop.hpp"
#include "game/screens/shop_items.hpp"
#include "game/screens/shop_upgrade.hpp"
#include "game/screens/start_screen.hpp"
#include "game/screens/talent_select.hpp"
#include "game/screens/volume_slider.hpp"
#include "game/screens/wheel_backdrop.hpp"
#include "game/setting_limits.hpp"

namespace game {
namespace {

// A picker setting written straight into its public field.
template <class Field>
std::function<bool(PlantSelectorWheel&, const nlohmann::json&)> wheel_setting(
    Field PlantSelectorWheel::*member) {
    return [member](PlantSelectorWheel& wheel, const nlohmann::json& value) {
        Field parsed{};
        if (!engine::PropertyValue::read(value, parsed))
            return false;
        wheel.*member = std::move(parsed);
        return true;
    };
}

}  // namespace

void ScreenTypes::register_types(engine::TypeRegistry& types) {
    types.add<PlantSelectorWheel>("PlantSelectorWheel", "UiElement")
        .property("avatar_orbit_radius", wheel_setting(&PlantSelectorWheel::avatar_orbit_radius))
        .property("avatar_size", wheel_setting(&PlantSelectorWheel::avatar_size))
        .property("disc_diameter", wheel_setting(&PlantSelectorWheel::disc_diameter))
        .property("edge_margin", wheel_setting(&PlantSelectorWheel::edge_margin))
        .property("screen_size", wheel_setting(&PlantSelectorWheel::screen_size));
    types.add<PlantCard>("PlantCard", "UiElement")
        .property("plant_id", &PlantCard::set_plant_id)
        .property("avatar_texture", &PlantCard::set_avatar);
    types.add<WheelBackdrop>("WheelBackdrop", "UiElement")
        .property("color", &WheelBackdrop::set_color);
    types.add<PlantLoadout>("PlantLoadout", "UiElement")
        .field("back_scene_path", &PlantLoadout::back_scene_path)
        .field("next_scene_path", &PlantLoadout::next_scene_path);
    types.add<CharacterSelect>("CharacterSelect", "UiElement")
        .field("next_scene_path", &CharacterSelect::next_scene_path)
        .field("back_scene_path", &CharacterSelect::back_scene_path);
    types.add<DifficultySelect>("DifficultySelect", "UiElement")
        .field("next_scene_path", &DifficultySelect::next_scene_path)
        .field("back_scene_path", &DifficultySelect::back_scene_path)
        .field("settings_scene_path", &DifficultySelect::settings_scene_path);
    types.add<Settings>("Settings", "UiElement")
        .field("back_scene_path", &Settings::back_scene_path);
    types.add<Shop>("Shop", "UiElement")
        .field("back_scene_path", &Shop::back_scene_path)
        .field("items_scene_path", &Shop::items_scene_path)
        .field("upgrade_scene_path", &Shop::upgrade_scene_path);
    types.add<ShopItems>("ShopItems", "UiElement")
        .field("back_scene_path", &ShopItems::back_scene_path);
    types.add<ShopUpgrade>("ShopUpgrade", "UiElement")
        .field("back_scene_path", &ShopUpgrade::back_scene_path);
    types.add<TalentSelect>("TalentSelect", "UiElement")
        .field("next_scene_path", &TalentSelect::next_scene_path)
        .field("back_scene_path", &TalentSelect::back_scene_path);
    types.add<StartScreen>("StartScreen", "UiElement")
        .field("next_scene_path", &StartScreen::next_scene_path)
        .field("settings_scene_path", &StartScreen::settings_scene_path)
        .field("continue_scene_path", &StartScreen::continue_scene_path);
    using Limits = SettingLimits;
    types.add<VolumeSlider>("VolumeSlider", "UiElement")
        .property("value", &VolumeSlider::set_value)
        .field("bus_name", &VolumeSlider::bus_name)
        .field("track_inset_x", &VolumeSlider::track_inset_x)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("handle_size", &VolumeSlider::handle_size)
        .field("track_height", &VolumeSlider::track_height)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("center_y_offset", &VolumeSlider::center_y_offset)
        .within(-Limits::MAX_DISTANCE, Limits::MAX_DISTANCE);
}

}  // namespace game
