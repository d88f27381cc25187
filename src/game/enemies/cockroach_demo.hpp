#pragma once

#include <sigc++/signal.h>

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// Cockroaches along the route "Route2". Batches are token-guarded; the auto-spawn is an
// endless stream, one cockroach per spawn_interval, for as long as the spawner exists.
class CockroachDemo : public EnemySpawner {
public:
    static constexpr const char* COCKROACH_SCENE = "scenes/cockroach";

    CockroachDemo();

    void spawn_wave(int cockroach_count);
    int spawn_token() const { return spawn_token_; }

    sigc::signal<void(EnemyBase*)> cockroach_spawned;
    sigc::signal<void()> wave_spawn_finished;

protected:
    void start_auto_spawn() override;

private:
    void spawn_one();
    void stream_next();

    int spawn_token_ = 0;
};

}  // namespace game
