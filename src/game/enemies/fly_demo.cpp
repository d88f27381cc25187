/*
 * Releases spawn_count flies as a single leg, with pauses timed on the wall clock.
 */
#include "game/enemies/fly_demo.hpp"

#include "engine/anim/timer.hpp"

namespace game {

FlyDemo::FlyDemo()
    : EnemySpawner("FlyDemo", "Route", true, "[FlyDemo] 苍蝇到达城堡，开始淡出消失") {}

void FlyDemo::start_auto_spawn() {
    run_batch({{spawn_count,
                [this] {
                    // Null when no fly could be made; otherwise spawned has already gone out
                    // before fly_spawned.
                    if (auto* fly = spawn_enemy(FLY_SCENE))
                        fly_spawned.emit(fly);
                }}},
              {});
}

// Its pauses go on while the game is paused.
void FlyDemo::pause_then(std::function<void()> next) {
    auto* timer =
        engine::Timer::after(*this, spawn_interval, std::move(next), engine::TimeBase::wall);
    timer->set_pause_rule(engine::PauseRule::always);
}

}  // namespace game
