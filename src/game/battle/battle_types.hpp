#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the battle's element kinds for layouts.
class BattleTypes {
public:
    static void register_types(engine::TypeRegistry& types);
};

}  // namespace game
