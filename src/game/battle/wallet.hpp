#pragma once

#include <sigc++/signal.h>

#include "engine/core/handle.hpp"

namespace engine {
class Label;
}

namespace game {

// The battle's own coins and diamonds, separate from the run wallet, with their readouts.
// Every change redraws its readout and emits the battle's event with the new amount.
class Wallet {
public:
    static constexpr int STARTING_COINS = 10;

    Wallet(sigc::signal<void(int)>& coins_changed, sigc::signal<void(int)>& diamonds_changed);

    void attach_readouts(engine::Label* coin_label, engine::Label* diamond_label);

    int coins() const { return coins_; }
    int diamonds() const { return diamonds_; }

    // Redraws and emits also for an amount of 0.
    void add_coins(int amount);
    void add_diamonds(int amount);
    // Redraws both readouts without emitting anything.
    void show() const;
    // The amounts of a continued battle, never below 0; redrawn without emitting anything.
    void restore(int coins, int diamonds);

private:
    sigc::signal<void(int)>& coins_changed_;
    sigc::signal<void(int)>& diamonds_changed_;
    engine::Handle<engine::Label> coin_label_;
    engine::Handle<engine::Label> diamond_label_;
    int coins_ = STARTING_COINS;
    int diamonds_ = 0;
};

}  // namespace game
