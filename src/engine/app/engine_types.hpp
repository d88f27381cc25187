#pragma once

namespace engine {

class TypeRegistry;

// Registers every element kind of the engine for layouts: interface controls, pictures and
// animations, shapes, sound players and timers.
class EngineTypes {
public:
    static void register_types(TypeRegistry& types);
};

}  // namespace engine
