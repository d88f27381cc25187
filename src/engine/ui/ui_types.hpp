#pragma once

namespace engine {

class TypeRegistry;

// Makes the interface kinds known to layouts. The property names are listed in ui_types.cpp.
class UiTypes {
public:
    static void register_types(TypeRegistry& registry);
};

}  // namespace engine
