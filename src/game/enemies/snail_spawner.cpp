/*
 * Runs each wave as one leg of snails and emits wave_spawn_finished after the last.
 */
#include "game/enemies/snail_spawner.hpp"

#include <spdlog/spdlog.h>

#include "game/enemies/snail.hpp"

namespace game {

SnailSpawner::SnailSpawner()
    : EnemySpawner("SnailDemo", "Route", false, "[SnailDemo] 海螺到达城堡，开始淡出消失") {}

// No still_current is passed, so a second call does not cancel a wave already running.
void SnailSpawner::spawn_wave(int snail_count) {
    run_batch({{snail_count, [this] { spawn_one(); }}}, [this] { wave_spawn_finished.emit(); });
}

void SnailSpawner::spawn_one() {
    spawn_enemy(snail_scene, [this](EnemyBase& made) {
        auto* snail = dynamic_cast<Snail*>(&made);
        if (!snail) {
            spdlog::error("SnailDemo: SNAIL_SCENE is not a Snail scene.");
            // Refusing keeps the enemy off the map; the batch goes on.
            return false;
        }
        snail->set_enemy_provider(enemy_provider_);
        return true;
    });
}

}  // namespace game
