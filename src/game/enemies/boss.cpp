/*
 * Copies the boss's speed, health and animation names into inherited fields.
 */
#include "game/enemies/boss.hpp"

namespace game {

void Boss::set_up_kind() {
    move_speed = MOVE_SPEED;
    max_health = MAX_HEALTH;
    walk_anim = "boss_walk";
    death_anim = "boss_death";
}

}  // namespace game
