#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the plants' attack components for layouts, with a property for every setting.
class PlantTypes {
public:
    static void register_types(engine::TypeRegistry& types);
};

}  // namespace game
