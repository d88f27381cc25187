/*
 * Gives the boss its own figures but the small beetle's animation names.
 */
#include "game/enemies/beetle_boss.hpp"

namespace game {

void BeetleBoss::set_up_kind() {
    move_speed = MOVE_SPEED;
    max_health = MAX_HEALTH;
    walk_anim = "小甲虫";
    death_anim = "小甲虫死亡动画";
}

}  // namespace game
