/*
 * Fills in the ant's speed, health and animation names.
 */
#include "game/enemies/ant.hpp"

namespace game {

void Ant::set_up_kind() {
    move_speed = MOVE_SPEED;
    max_health = MAX_HEALTH;
    walk_anim = "蚂蚁行动";
    death_anim = "蚂蚁死亡";
}

}  // namespace game
