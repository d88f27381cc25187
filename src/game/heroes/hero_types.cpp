// HeroAttack (base Element)
//   attack_mode "melee" | "projectile"   attack_interval   damage   bonus_damage   range_px
//   projectile_speed   projectile_color [r, g, b, a]   projectile_is_arrow
// SkillButton (base UiElement)
//   icon (a picture drawn over the whole button)
#include "game/heroes/hero_types.hpp"

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/loading/type_registry.hpp"
#include "game/heroes/hero_attack.hpp"
#include "game/heroes/skill_button.hpp"
#include "game/setting_limits.hpp"

namespace game {
namespace {

using Limits = SettingLimits;

// Returns false for any other value, including JSON that is not a string, and then leaves
// attack_mode as it was. The match is exact, so "Melee" is refused.
bool read_attack_mode(HeroAttack& attack, const nlohmann::json& value) {
    if (value == "melee")
        attack.attack_mode = AttackMode::MELEE;
    else if (value == "projectile")
        attack.attack_mode = AttackMode::PROJECTILE;
    else
        return false;
    return true;
}

}  // namespace

// Ties the names used in layouts to the members they set. A within call belongs to the field just
// before it, so a new field must go after that pair and never between the two.
void HeroTypes::register_types(engine::TypeRegistry& types) {
    using Attack = HeroAttack;
    // The attack mode needs its own reader because layouts give it as a word, while the numbers
    // are tied straight to their members. The range for projectile_speed starts at 1 rather than
    // 0, since a shot with no speed would never arrive.
    types.add<Attack>("HeroAttack")
        .property("attack_mode",
                  std::function<bool(Attack&, const nlohmann::json&)>(read_attack_mode))
        .field("attack_interval", &Attack::attack_interval)
        .within(Limits::MIN_INTERVAL, Limits::MAX_SECONDS)
        .field("damage", &Attack::damage)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("bonus_damage", &Attack::bonus_damage)
        .within(0.0, Limits::MAX_AMOUNT)
        .field("range_px", &Attack::range_px)
        .within(0.0, Limits::MAX_DISTANCE)
        .field("projectile_speed", &Attack::projectile_speed)
        .within(1.0, Limits::MAX_SPEED)
        .field("projectile_color", &Attack::projectile_color)
        .field("projectile_is_arrow", &Attack::projectile_is_arrow);
    // The icon goes through a setter because the button keeps the path inside a private picture
    // object.
    types.add<SkillButton>("SkillButton", "UiElement").property("icon", &SkillButton::set_icon);
}

}  // namespace game
