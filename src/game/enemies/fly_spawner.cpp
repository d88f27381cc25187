#include "game/enemies/fly_spawner.hpp"

#include "engine/anim/timer.hpp"

namespace game {

FlySpawner::FlySpawner()
    : EnemySpawner("FlyDemo", "Route", true, "[FlyDemo] 苍蝇到达城堡，开始淡出消失") {}

void FlySpawner::start_auto_spawn() {
    run_batch({{spawn_count, [this] { spawn_enemy(FLY_SCENE); }}}, {});
}

// Its pauses go on while the game is paused.
void FlySpawner::pause_then(std::function<void()> next) {
    auto* timer =
        engine::Timer::after(*this, spawn_interval, std::move(next), engine::TimeBase::wall);
    timer->set_pause_rule(engine::PauseRule::always);
}

}  // namespace game
