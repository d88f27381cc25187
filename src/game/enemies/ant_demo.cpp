/*
 * Spawns ants in a batch, announcing each ant and then the end of the batch through signals.
 */
#include "game/enemies/ant_demo.hpp"

namespace game {

AntDemo::AntDemo()
    : EnemySpawner("AntDemo", "Route", false, "[AntDemo] 蚂蚁到达城堡，开始淡出消失") {}

void AntDemo::start_auto_spawn() {
    spawn_wave(spawn_count);
}

void AntDemo::spawn_wave(int ant_count) {
    run_batch({{ant_count,
                [this] {
                    // spawn_enemy can give null, and then nothing is announced.
                    if (auto* ant = spawn_enemy(ANT_SCENE))
                        ant_spawned.emit(ant);
                }}},
              [this] { wave_spawn_finished.emit(); });
}

}  // namespace game
