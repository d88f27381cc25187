/*
 * Fills the base settings with a flying enemy's values and animation names.
 */
#include "game/enemies/fly.hpp"

namespace game {

void Fly::set_up_kind() {
    move_speed = MOVE_SPEED;
    max_health = MAX_HEALTH;
    is_flying = true;
    walk_anim = "苍蝇行动";
    death_anim = "苍蝇死亡动画";
}

}  // namespace game
