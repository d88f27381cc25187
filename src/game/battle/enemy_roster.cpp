#include "game/battle/enemy_roster.hpp"

#include <sigc++/functors/mem_fun.h>

#include <algorithm>

namespace game {

void EnemyRoster::register_enemy(EnemyBase* enemy) {
    if (!enemy)
        return;
    enemies_.emplace_back(enemy);
    enemy->died.connect(sigc::mem_fun(*this, &EnemyRoster::on_died));
    enemy->reached_castle.connect(sigc::mem_fun(*this, &EnemyRoster::on_reached_castle));
    enemy_registered.emit(enemy);
}

void EnemyRoster::unregister_enemy(EnemyBase* enemy) {
    std::erase_if(enemies_, [enemy](const engine::Handle<EnemyBase>& listed) {
        return !listed || listed.get() == enemy;
    });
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
    return [roster = engine::Handle<EnemyRoster>(this)] {
        return roster ? roster->get_enemies() : EnemyList{};
    };
}

void EnemyRoster::on_died(EnemyBase* enemy) {
    unregister_enemy(enemy);
    enemy_died.emit(enemy);
}

void EnemyRoster::on_reached_castle(EnemyBase* enemy) {
    unregister_enemy(enemy);
    enemy_reached_castle.emit(enemy);
}

}  // namespace game
