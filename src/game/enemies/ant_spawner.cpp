/*
 * Passes the ant route's fixed settings to EnemySpawner.
 */
#include "game/enemies/ant_spawner.hpp"

namespace game {

AntSpawner::AntSpawner()
    : EnemySpawner("AntDemo", "Route", false, "[AntDemo] 蚂蚁到达城堡，开始淡出消失") {}

}  // namespace game
