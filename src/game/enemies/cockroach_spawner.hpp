#pragma once

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// Cockroaches along the route "Route2" (the layout's CockroachDemo). Batches are
// token-guarded; the auto-spawn is an endless stream, one cockroach per spawn_interval, for
// as long as the spawner exists.
class CockroachSpawner : public EnemySpawner {
public:
    static constexpr const char* COCKROACH_SCENE = "scenes/cockroach";

    CockroachSpawner();

    void spawn_wave(int cockroach_count);
    int spawn_token() const { return spawn_token_; }

protected:
    void start_auto_spawn() override { stream_next(); }

private:
    void stream_next();

    int spawn_token_ = 0;
};

}  // namespace game
