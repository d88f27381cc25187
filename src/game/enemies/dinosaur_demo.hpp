#pragma once

#include <sigc++/signal.h>

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// A stand-alone spawner of dinosaur bosses; the battle does not hook it.
class DinosaurDemo : public EnemySpawner {
public:
    static constexpr const char* DINOSAUR_SCENE = "scenes/dinosaur";

    DinosaurDemo();

    void spawn_wave(int count);

    sigc::signal<void(EnemyBase*)> dinosaur_spawned;
    sigc::signal<void()> wave_spawn_finished;

protected:
    void start_auto_spawn() override;
};

}  // namespace game
