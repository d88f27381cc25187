/*
 * Sets speed, health and animation names, leaving is_flying as it was.
 */
#include "game/enemies/green_caterpillar.hpp"

namespace game {

void GreenCaterpillar::set_up_kind() {
    move_speed = MOVE_SPEED;
    max_health = MAX_HEALTH;
    walk_anim = "青虫行动动画";
    death_anim = "青虫死亡动画";
}

}  // namespace game
