/*
 * Keeps the two balances and pushes them to the screen: every setter ends in set_currencies, which
 * stores both, rewrites the labels and then calls the counts_changed hook for the derived page.
 */
#include "game/screens/shop_page.hpp"

#include <utility>

#include "engine/core/stage.hpp"
#include "engine/ui/label.hpp"
#include "game/services/services.hpp"

namespace game {

ShopPage::ShopPage(std::string name, std::string back_scene)
    : engine::UiElement(std::move(name), engine::PointerRule::catch_input),
      back_scene_path(std::move(back_scene)) {}

void ShopPage::set_currencies(int coins, int diamonds) {
    coins_ = coins;
    diamonds_ = diamonds;
    // The flag is never cleared, so a page can still tell at entry that an owner supplied counts,
    // even zeros.
    if (!is_in_tree())
        counts_given_early_ = true;
    show_counts();
    counts_changed();
}

void ShopPage::set_coins(int value) {
    set_currencies(value, diamonds_);
}

void ShopPage::set_diamonds(int value) {
    set_currencies(coins_, value);
}

void ShopPage::show_counts() const {
    show_count("CoinCount", coins_);
    show_count("DiamondCount", diamonds_);
}

void ShopPage::show_count(std::string_view label_name, int value) const {
    if (auto* label = dynamic_cast<engine::Label*>(find_descendant(label_name)))
        label->set_text(std::to_string(value));
}

Services* ShopPage::services() const {
    return stage() ? stage()->service<Services>() : nullptr;
}

}  // namespace game
