#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle_fixture.hpp"
#include "engine/anim/animated_picture.hpp"
#include "engine/input/input_event.hpp"
#include "game/battle/hero_skill.hpp"
#include "game/heroes/hero_attack.hpp"
#include "game/heroes/skill_button.hpp"

namespace vk_test {

// The first level's battle with a chosen hero and talent, and enemies of its own to stand
// beside the hero, too tough to die of the hero's blows.
class HeroBattleFixture : public BattleFixture {
protected:
    game::BattleMap* open_with(std::string_view hero, std::string_view talent = "",
                               const Tweak& before_set_up = {}) {
        game.services().run_state.selected_character = std::string(hero);
        game.services().run_state.selected_talent = std::string(talent);
        map = open("scenes/battle_map", 1, before_set_up);
        return map;
    }

    engine::Vec2 feet() const { return map->find("HeroLayer")->global_position(); }
    game::HeroSkill& hero() const { return map->hero(); }
    game::SkillButton& button() const { return *map->hero().skill_button(); }

    // A registered enemy standing at `offset` from the hero's feet.
    game::EnemyBase* tough_enemy(engine::Vec2 offset = {}, double health = 10000.0) {
        auto enemy = std::make_unique<game::EnemyBase>();
        enemy->max_health = health;
        enemy->hit_radius_px = 10.0;
        enemy->waypoints = {feet() + offset};
        enemy->emplace_child<engine::AnimatedPicture>()->set_name("Sprite");
        game::EnemyBase* added = map->add_child(std::move(enemy));
        map->register_enemy(added);
        return added;
    }

    // Lets the hero fill the button with the enemy at its feet.
    void charge_fully() {
        while (!button().is_ready())
            game.advance(1.0 / 60.0);
    }

    // A left press and release on the skill button.
    void press_skill() {
        const engine::Vec2 at = button().global_rect().center();
        game.stage().push_input(
            engine::InputEvent::mouse_button(at, engine::InputEvent::left, true));
        game.advance(1.0 / 60.0);
        game.stage().push_input(
            engine::InputEvent::mouse_button(at, engine::InputEvent::left, false));
        game.advance(1.0 / 60.0);
    }

    game::BattleMap* map = nullptr;
};

}  // namespace vk_test
