#pragma once

#include <sigc++/signal.h>

#include <cstdint>

#include "engine/core/tracked.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/enemy_view.hpp"

namespace game {

// The battle's live enemy list: every registered enemy that has neither died nor reached
// the castle, in the order they were registered. It takes an enemy off the list itself when
// the enemy dies or arrives, and then tells the battle.
class EnemyRoster : public engine::Tracked {
public:
    // Appends the enemy and listens to its died and reached_castle. Registering the same
    // enemy twice lists it twice.
    void register_enemy(EnemyBase* enemy);
    // Takes every entry of the enemy off the list; an enemy not listed is ignored.
    void unregister_enemy(EnemyBase* enemy);
    // A copy of the list with the enemies that still exist, so that callers may walk it
    // while enemies come and go.
    EnemyList get_enemies() const;
    bool is_empty() const;
    // get_enemies as an operation for the snails and the wave manager; it hands out an
    // empty list once the roster is gone.
    EnemyProvider provider();
    // The list the plants and their shots share in fixed step `step`: rebuilt on the first
    // call of a step when enemies came or went since the last build, then the same list for
    // the rest of the step, whoever dies meanwhile.
    const EnemyList& enemies_in_step(uint64_t step);
    // enemies_in_step for the plants; empty once the roster is gone.
    EnemyView view();

    // After the enemy joined the list (the battle slows it under the ice item, refreshes
    // the weather).
    sigc::signal<void(EnemyBase*)> enemy_registered;
    // After the enemy left the list because it died (the battle rolls its drops).
    sigc::signal<void(EnemyBase*)> enemy_died;
    // After the enemy left the list because it reached the castle (the castle damage).
    sigc::signal<void(EnemyBase*)> enemy_reached_castle;

private:
    void on_died(EnemyBase* enemy);
    void on_reached_castle(EnemyBase* enemy);

    EnemyList enemies_;
    EnemyList step_list_;
    uint64_t step_list_step_ = 0;
    bool step_list_built_ = false;
    bool changed_since_step_list_ = true;
};

}  // namespace game
