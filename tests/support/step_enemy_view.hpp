#pragma once

#include <cstdint>

#include "game/enemies/enemy_base.hpp"
#include "game/enemies/enemy_view.hpp"

namespace vk_test {

// A test's own enemy list handed to plants the way the battle hands out its roster: copied
// at most once a fixed step, so a test may change the list between steps and enemies may
// leave it during one.
class StepEnemyView {
public:
    explicit StepEnemyView(const game::EnemyList& list) : list_(list) {}
    StepEnemyView(const StepEnemyView&) = delete;
    StepEnemyView& operator=(const StepEnemyView&) = delete;

    // Valid while this object lives.
    game::EnemyView view();

private:
    const game::EnemyList& list_;
    game::EnemyList copy_;
    uint64_t copied_at_step_ = 0;
    bool copied_ = false;
};

}  // namespace vk_test
