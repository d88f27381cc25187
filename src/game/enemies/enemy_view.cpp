/*
 * Without a source, lends one static empty list, so the returned reference stays valid.
 */
#include "game/enemies/enemy_view.hpp"

namespace game {

const EnemyList& EnemyView::enemies(uint64_t step) const {
    return source_ ? source_(step) : none();
}

const EnemyList& EnemyView::none() {
    static const EnemyList no_enemies;
    return no_enemies;
}

}  // namespace game
