#include "game/game_types.hpp"

#include "engine/loading/type_registry.hpp"
#include "game/battle/battle_types.hpp"
#include "game/enemies/enemy_types.hpp"
#include "game/heroes/hero_types.hpp"
#include "game/plants/plant_types.hpp"
#include "game/screens/screen_types.hpp"

namespace game {

void GameTypes::register_types(engine::TypeRegistry& types) {
    // The battle, enemy and plant kinds join here as they are written.
    EnemyTypes::register_types(types);
    BattleTypes::register_types(types);
    PlantTypes::register_types(types);
    HeroTypes::register_types(types);
    ScreenTypes::register_types(types);
}

}  // namespace game
