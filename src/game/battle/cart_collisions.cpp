/*
 * Makes enemies that touch the escort cart cost it health, once per patrol cycle for each enemy.
 * Attaching finds the cart and subscribes to its cycle reset; detection then lists every enemy it
 * charges for, and the reset empties that list. The cart is held by handle and looked up again on
 * each call, so without one detection does nothing and the report is null.
 */
#include "game/battle/cart_collisions.hpp"

#include <sigc++/functors/mem_fun.h>

#include <algorithm>

#include "engine/core/element.hpp"
#include "game/battle/castle.hpp"
#include "game/battle/hero_skill.hpp"

namespace game {

namespace {

// Room for a crowded cycle, so the list does not grow while the battle runs.
constexpr size_t COLLIDED_ROOM = 256;

}  // namespace

CartCollisions::CartCollisions(const HeroSkill& hero) : hero_(hero) {}

void CartCollisions::attach(engine::Element& map) {
    auto* cart = map.find_as<CartEscort>("CartEscort");
    if (!cart)
        return;
    cart_ = cart;
    collided_.reserve(COLLIDED_ROOM);
    cart->patrol_cycle_reset.connect(sigc::mem_fun(*this, &CartCollisions::on_patrol_cycle_reset));
}

void CartCollisions::detect(const EnemyList& enemies) {
    CartEscort* cart = cart_.get();
    if (!cart || !cart->is_active())
        return;
    const engine::Vec2 at = cart->global_position();
    const double radius = cart->collision_radius;
    for (const auto& handle : enemies) {
        const EnemyBase* enemy = handle.get();
        if (!enemy || !enemy->is_active())
            continue;
        // An enemy exactly on the radius counts as touching. The distance is tested first, so the
        // list is searched just for enemies in reach.
        if (static_cast<double>((enemy->global_position() - at).length()) > radius ||
            has_collided(*enemy))
            continue;
        // Without this entry an enemy inside the radius would cost the cart health again on every
        // step.
        collided_.push_back(handle);
        cart->apply_damage(Castle::damage_for(enemy->kind_name(), hero_.hero_id()));
        // This hit may have finished the cart, and the remaining enemies must not charge it
        // further.
        if (!cart->is_active())
            return;
    }
}

// Compares identity, not kind, so two enemies of the same kind each count once.
bool CartCollisions::has_collided(const EnemyBase& enemy) const {
    return std::any_of(
        collided_.begin(), collided_.end(),
        [&enemy](const engine::Handle<EnemyBase>& listed) { return listed.get() == &enemy; });
}

void CartCollisions::on_patrol_cycle_reset() {
    // Clearing a vector keeps its capacity, so the room reserved in attach() lasts across cycles.
    collided_.clear();
}

nlohmann::json CartCollisions::report() const {
    const CartEscort* cart = cart_.get();
    if (!cart)
        return nullptr;
    return {{"health", cart->current_health},
            {"max_health", cart->max_health},
            {"cycle", cart->cycle()}};
}

}  // namespace game
