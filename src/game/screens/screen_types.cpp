// PlantSelectorWheel (base UiElement)
//   avatar_orbit_radius   avatar_size   disc_diameter   edge_margin   screen_size [w, h]
// PlantCard (base UiElement)
//   plant_id   avatar_texture (a picture)
// WheelBackdrop (base UiElement)
//   color: the shade laid over the map while the picker is open
#include "game/screens/screen_types.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/data/property_value.hpp"
#include "engine/loading/type_registry.hpp"
#include "game/screens/plant_card.hpp"
#include "game/screens/plant_selector_wheel.hpp"
#include "game/screens/wheel_backdrop.hpp"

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
}

}  // namespace game
