/*
 * Copies the cockroach's speed, health and animation names into inherited fields.
 */
#include "game/enemies/cockroach.hpp"

namespace game {

void Cockroach::set_up_kind() {
    move_speed = MOVE_SPEED;
    max_health = MAX_HEALTH;
    walk_anim = "蟑螂行动";
    death_anim = "蟑螂死亡";
}

}  // namespace game
