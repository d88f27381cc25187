/*
 * Fills in the beetle's speed, health and animation names.
 */
#include "game/enemies/beetle.hpp"

namespace game {

void Beetle::set_up_kind() {
    move_speed = MOVE_SPEED;
    max_health = MAX_HEALTH;
    walk_anim = "小甲虫";
    death_anim = "小甲虫死亡动画";
}

}  // namespace game
