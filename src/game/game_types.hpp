#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the game's own element kinds for layouts, after the engine's.
class GameTypes {
public:
    static void register_types(engine::TypeRegistry& types);
};

}  // namespace game
