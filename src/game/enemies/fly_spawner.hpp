#pragma once

#include "game/enemies/enemy_spawner.hpp"

namespace game {

// A stand-alone spawner of flies (the layout's FlyDemo): always releases spawn_count flies along
// its embedded route when set up, and its pauses run on the wall clock, also while the game is
// paused. It reads neither auto_spawn nor route_curve and reports no batch end.
class FlySpawner : public EnemySpawner {
public:
    static constexpr const char* FLY_SCENE = "scenes/fly";

    FlySpawner();

    int spawn_count = 3;

protected:
    void start_auto_spawn() override;
    bool spawns_on_set_up() const override { return true; }
    bool follows_route_curve() const override { return false; }
    void pause_then(std::function<void()> next) override;
};

}  // namespace game
