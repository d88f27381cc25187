#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the enemy kinds, their health bar, the route holder and the spawners for
// layouts, with a property for every setting.
class EnemyTypes {
public:
    static void register_types(engine::TypeRegistry& types);
};

}  // namespace game
