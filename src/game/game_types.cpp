#include "game/game_types.hpp"

#include "engine/data/type_registry.hpp"
#include "game/enemies/enemy_types.hpp"

namespace game {

void GameTypes::register_types(engine::TypeRegistry& types) {
    // The battle, enemy and plant kinds join here as they are written.
    EnemyTypes::register_types(types);
}

}  // namespace game
