#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the screens' element kinds for layouts: the plant picker, its cards and its
// backdrop, the start screen, the hero select, the settings screen and its volume sliders, the
// shop's hub and its pages, the talent select.
class ScreenTypes {
public:
    static void register_types(engine::TypeRegistry& types);
};

}  // namespace game
