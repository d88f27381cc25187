/*
 * Keeps two amounts and mirrors them in two labels. A change updates the amount, redraws and then
 * emits, so listeners find both the wallet and its readout up to date.
 */
#include "game/battle/wallet.hpp"

#include <algorithm>
#include <string>

#include "engine/ui/label.hpp"

namespace game {
namespace {

void show_count(const engine::Handle<engine::Label>& label, int count) {
    if (label)
        label->set_text(std::to_string(count));
}

}  // namespace

// Both signals are kept by reference and must outlive the wallet.
Wallet::Wallet(sigc::signal<void(int)>& coins_changed, sigc::signal<void(int)>& diamonds_changed)
    : coins_changed_(coins_changed), diamonds_changed_(diamonds_changed) {}

// Draws nothing yet: the labels keep their text until the next change or show().
void Wallet::attach_readouts(engine::Label* coin_label, engine::Label* diamond_label) {
    coin_label_ = coin_label;
    diamond_label_ = diamond_label;
}

void Wallet::add_coins(int amount) {
    // A negative amount spends. There is no floor here, unlike in restore(), so the caller checks
    // the balance first.
    coins_ += amount;
    show_count(coin_label_, coins_);
    coins_changed_.emit(coins_);
}

void Wallet::add_diamonds(int amount) {
    diamonds_ += amount;
    show_count(diamond_label_, diamonds_);
    diamonds_changed_.emit(diamonds_);
}

void Wallet::restore(int coins, int diamonds) {
    coins_ = std::max(coins, 0);
    diamonds_ = std::max(diamonds, 0);
    show();
}

void Wallet::show() const {
    show_count(coin_label_, coins_);
    show_count(diamond_label_, diamonds_);
}

}  // namespace game
