/*
 * Spawns cockroaches in two independent ways: an endless stream and counted batches. A new batch
 * outdates the previous one through spawn_token_, but the stream never checks that token and runs
 * on.
 */
#include "game/enemies/cockroach_demo.hpp"

namespace game {

CockroachDemo::CockroachDemo()
    : EnemySpawner("CockroachDemo", "Route2", true, "[CockroachDemo] 蟑螂到达城堡，开始淡出消失") {
    spawn_interval = 4.0;
}

void CockroachDemo::start_auto_spawn() {
    stream_next();
}

void CockroachDemo::stream_next() {
    // Spawning before the pause brings the first cockroach at once.
    spawn_one();
    pause_then([this] { stream_next(); });
}

void CockroachDemo::spawn_wave(int cockroach_count) {
    const int token = ++spawn_token_;
    run_batch(
        {{cockroach_count, [this] { spawn_one(); }}}, [this] { wave_spawn_finished.emit(); },
        [this, token] { return token == spawn_token_; });
}

void CockroachDemo::spawn_one() {
    if (auto* enemy = spawn_enemy(COCKROACH_SCENE))
        cockroach_spawned.emit(enemy);
}

}  // namespace game
