/*
 * Holds the registered enemies as handles and relays what becomes of them. Registering connects an
 * enemy's own signals to the handlers here, which take it off the list and then emit the roster's
 * signal. Readers get either a fresh filtered copy or a list cached per step, and a shared flag
 * tells the cache when the entries have changed.
 */
#include "game/battle/enemy_roster.hpp"

#include <sigc++/functors/mem_fun.h>

#include <algorithm>

namespace game {

void EnemyRoster::register_enemy(EnemyBase* enemy) {
    if (!enemy)
        return;
    enemies_.emplace_back(enemy);
    changed_since_step_list_ = true;
    enemy->died.connect(sigc::mem_fun(*this, &EnemyRoster::on_died));
    enemy->reached_castle.connect(sigc::mem_fun(*this, &EnemyRoster::on_reached_castle));
    // Emitted last, so a listener that reads the roster already finds the enemy in it.
    enemy_registered.emit(enemy);
}

void EnemyRoster::unregister_enemy(EnemyBase* enemy) {
    // Entries whose handle has gone empty are dropped in the same pass.
    std::erase_if(enemies_, [enemy](const engine::Handle<EnemyBase>& listed) {
        return !listed || listed.get() == enemy;
    });
    changed_since_step_list_ = true;
}

EnemyList EnemyRoster::get_enemies() const {
    EnemyList live;
    live.reserve(enemies_.size());
    std::copy_if(enemies_.begin(), enemies_.end(), std::back_inserter(live),
                 [](const engine::Handle<EnemyBase>& listed) { return listed.is_alive(); });
    return live;
}

bool EnemyRoster::is_empty() const {
    return std::none_of(enemies_.begin(), enemies_.end(),
                        [](const engine::Handle<EnemyBase>& listed) { return listed.is_alive(); });
}

EnemyProvider EnemyRoster::provider() {
    // The closure holds a handle instead of a bare pointer, so it may outlive the roster.
    return [roster = engine::Handle<EnemyRoster>(this)] {
        return roster ? roster->get_enemies() : EnemyList{};
    };
}

const EnemyList& EnemyRoster::enemies_in_step(uint64_t step) {
    // A change in mid-step only sets the flag; the list stays put until another step number
    // arrives, so its handles can go stale and need testing before use.
    if (step_list_built_ && step == step_list_step_)
        return step_list_;
    if (changed_since_step_list_) {
        // Refilled in place: the capacity stays, so a step allocates nothing.
        step_list_.clear();
        std::copy_if(enemies_.begin(), enemies_.end(), std::back_inserter(step_list_),
                     [](const engine::Handle<EnemyBase>& listed) { return listed.is_alive(); });
        changed_since_step_list_ = false;
    }
    step_list_step_ = step;
    step_list_built_ = true;
    return step_list_;
}

EnemyView EnemyRoster::view() {
    return EnemyView(
        [roster = engine::Handle<EnemyRoster>(this)](uint64_t step) -> const EnemyList& {
            return roster ? roster->enemies_in_step(step) : EnemyView::none();
        });
}

void EnemyRoster::on_died(EnemyBase* enemy) {
    // Removal comes first, so when the last enemy dies, listeners already see an empty roster.
    unregister_enemy(enemy);
    enemy_died.emit(enemy);
}

void EnemyRoster::on_reached_castle(EnemyBase* enemy) {
    unregister_enemy(enemy);
    enemy_reached_castle.emit(enemy);
}

}  // namespace game
