#pragma once

#include <sigc++/trackable.h>

#include <array>
#include <cstddef>

#include "engine/core/handle.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

class EnemyRoster;

// Keeps the number of enemies lit by a hit at once within MOST: under flames and patches a
// whole crowd is hit every step, and each lit enemy is drawn a second time. Past MOST a new
// flash puts out the enemy hit longest ago, so the freshest hits always show.
class HitFlashLimit : public sigc::trackable {
public:
    static constexpr size_t MOST = 24;

    // Watches every enemy the roster registers from now on.
    explicit HitFlashLimit(EnemyRoster& roster);

private:
    void watch(EnemyBase* enemy);
    void on_flash_lit(EnemyBase* enemy);
    // Takes the enemy's entry out, keeping the order of the rest; false if it had none.
    bool forget(const EnemyBase* enemy);

    // The enemies hit last, each once, the longest ago first.
    std::array<engine::Handle<EnemyBase>, MOST> recent_{};
    size_t count_ = 0;
};

}  // namespace game
