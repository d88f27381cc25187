#pragma once

#include <sigc++/trackable.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/handle.hpp"
#include "game/enemies/cart_escort.hpp"
#include "game/enemies/enemy_base.hpp"

namespace engine {
class Element;
}

namespace game {

class HeroSkill;

// The battle's side of the escort cart: every fixed step it looks for enemies that came
// within the cart's collision radius and makes each of them cost the cart its castle damage,
// once per patrol cycle. The enemies walk on unharmed. A map without a CartEscort, or one
// whose cart is gone or finished, has nothing to look for.
class CartCollisions : public sigc::trackable {
public:
    explicit CartCollisions(const HeroSkill& hero);

    // Start-up step 5: the map's CartEscort, if it has one; its new patrol cycles empty the
    // list of enemies that have run into it.
    void attach(engine::Element& map);
    // Once a fixed step, over the battle's live enemies.
    void detect(const EnemyList& enemies);

    // Null without a cart or once it is destroyed.
    CartEscort* cart() const { return cart_.get(); }
    // {"health", "max_health", "cycle"}, or null without a cart.
    nlohmann::json report() const;

private:
    void on_patrol_cycle_reset();
    bool has_collided(const EnemyBase& enemy) const;

    const HeroSkill& hero_;
    engine::Handle<CartEscort> cart_;
    // Enemies that have run into the cart in this patrol cycle.
    std::vector<engine::Handle<EnemyBase>> collided_;
};

}  // namespace game
