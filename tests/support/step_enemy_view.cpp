/*
 * Hands out an enemy list that is copied again when the step number changes.
 */
#include "support/step_enemy_view.hpp"

namespace vk_test {

game::EnemyView StepEnemyView::view() {
    return game::EnemyView([this](uint64_t step) -> const game::EnemyList& {
        // Without the flag, a first request at step 0 would match the initial 0 and get an empty
        // list.
        if (!copied_ || step != copied_at_step_) {
            copy_ = list_;
            copied_at_step_ = step;
            copied_ = true;
        }
        return copy_;
    });
}

}  // namespace vk_test
