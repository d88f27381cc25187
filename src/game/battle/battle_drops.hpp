#pragma once

#include <sigc++/signal.h>

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class Element;
class RandomSource;
}  // namespace engine

namespace game {

class EnemyBase;
class Wallet;

// What a kill leaves behind: the coin and diamond rolls of the killed enemy, credited to the
// wallet at once, with one hopping picture per coin or diamond on the coin layer.
class BattleDrops {
public:
    static constexpr int DIAMONDS_PER_DROP = 1;
    static constexpr float COIN_STRIDE = 28.0f;

    explicit BattleDrops(Wallet& wallet);

    void attach(engine::Element* coin_layer, engine::RandomSource* random);

    // Scales every enemy's coin drop chance; talents and random events change it.
    double coin_drop_multiplier = 1.0;

    // The coin roll, then the diamond roll; each draws a number only when its chance is
    // above 0.
    void roll(const EnemyBase& enemy);
    // A row of pictures centred on the map point, and the amount credited, also for 0.
    void spawn_coins(engine::Vec2 at_global, int count);
    void spawn_diamonds(engine::Vec2 at_global, int count);

    // A row of at least one coin or diamond was credited: once a row, not once a piece.
    sigc::signal<void(int count)> coins_dropped;
    sigc::signal<void(int count)> diamonds_dropped;

private:
    bool draw_below(double chance);

    Wallet& wallet_;
    engine::Handle<engine::Element> coin_layer_;
    engine::RandomSource* random_ = nullptr;
};

}  // namespace game
