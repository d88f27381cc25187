#pragma once

#include <sigc++/trackable.h>

#include <string>

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/enemy_view.hpp"

namespace engine {
class Element;
}

namespace game {

class Castle;
class HeroAttack;
class HeroFigure;
class Services;
class SkillButton;

// The battle's hero: which hero fights, the castle it defends, its figure and attack on
// HeroLayer, and its skill button, charged by every attack and released by a press when
// full. The skills' effects last a while in battle time, each release on a timer of its own.
class HeroSkill : public sigc::trackable {
public:
    static constexpr engine::Vec2 SKILL_BUTTON_POSITION{64.0f, 1280.0f};
    static constexpr int BROCCOLI_SHIELD = 4;
    static constexpr int BROCCOLI_SHIELD_SECONDS = 10;
    static constexpr int CABBAGE_HEAL = 2;
    static constexpr double CARROT_BONUS = 2.0;
    static constexpr int CARROT_SECONDS = 4;

    explicit HeroSkill(Castle& castle);

    // Start-up step 17: picks the hero (run state, then hand-over, then the default), sets the
    // castle's maximum from its record and fills the castle, then puts the figure and the
    // attack on the map's HeroLayer and sets up the map's SkillButton (or makes one). Without
    // HeroLayer the battle has no hero, attack or button (logged).
    void set_up(engine::Element& map, const Services* services, EnemyView enemies);

    // The hero in use; empty before set-up.
    const std::string& hero_id() const { return hero_id_; }
    HeroAttack* hero_attack() const;
    SkillButton* skill_button() const;
    HeroFigure* figure() const;
    int skill_charge() const;

    // The skill of the hero in use, when the button is full; then the button is emptied.
    void release_skill();

private:
    static std::string chosen_hero(const Services* services);
    void place_hero(engine::Element& hero_layer, EnemyView enemies);
    void set_up_button(engine::Element& map);
    void on_attack_fired(EnemyBase* target);
    void raise_shield();
    void heal_castle();
    void boost_attack();

    Castle& castle_;
    std::string hero_id_;
    engine::Handle<engine::Element> map_;
    engine::Handle<HeroFigure> figure_;
    engine::Handle<HeroAttack> attack_;
    engine::Handle<SkillButton> button_;
};

}  // namespace game
