/*
 * Runs an endless cockroach stream beside counted batches; raising spawn_token_ outdates an
 * earlier batch but leaves the stream alone.
 */
#include "game/enemies/cockroach_spawner.hpp"

namespace game {

CockroachSpawner::CockroachSpawner()
    : EnemySpawner("CockroachDemo", "Route2", true, "[CockroachDemo] 蟑螂到达城堡，开始淡出消失") {
    spawn_interval = 4.0;
}

void CockroachSpawner::stream_next() {
    // Spawns first, then waits, so the stream starts without an initial pause.
    spawn_enemy(COCKROACH_SCENE);
    pause_then([this] { stream_next(); });
}

void CockroachSpawner::spawn_wave(int cockroach_count) {
    const int token = ++spawn_token_;
    run_batch(
        {{cockroach_count, [this] { spawn_enemy(COCKROACH_SCENE); }}},
        [this] { wave_spawn_finished.emit(); }, [this, token] { return token == spawn_token_; });
}

}  // namespace game
