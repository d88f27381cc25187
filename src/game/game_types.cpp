#include "game/game_types.hpp"

#include "engine/data/type_registry.hpp"

namespace game {

void GameTypes::register_types(engine::TypeRegistry& /*types*/) {
    // The battle, enemy and plant kinds join here as they are written.
}

}  // namespace game
