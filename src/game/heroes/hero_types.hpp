#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the hero's element kinds for layouts: HeroAttack and SkillButton.
class HeroTypes {
public:
    static void register_types(engine::TypeRegistry& types);
};

}  // namespace game
