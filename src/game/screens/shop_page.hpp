#pragma once

#include <string>
#include <string_view>

#include "engine/ui/ui_element.hpp"

namespace game {

class Services;

// What the shop's hub and its two pages share: where leaving leads and the coin and diamond
// counts they show in their labels CoinCount and DiamondCount (anywhere below them).
class ShopPage : public engine::UiElement {
public:
    ShopPage(std::string name, std::string back_scene);

    // Where leaving leads; empty while the battle or the hub holds the page, which then only
    // reports its exits.
    std::string back_scene_path;

    // Counts given before set-up are kept and shown at set-up.
    void set_currencies(int coins, int diamonds);
    void set_coins(int value);
    void set_diamonds(int value);
    int coins() const { return coins_; }
    int diamonds() const { return diamonds_; }

protected:
    // Whether an owner handed counts over before the page was set up.
    bool counts_given_before_set_up() const { return counts_given_early_; }
    void show_counts() const;
    // After every change of a count, once shown.
    virtual void counts_changed() {}
    Services* services() const;

private:
    void show_count(std::string_view label_name, int value) const;

    int coins_ = 0;
    int diamonds_ = 0;
    bool counts_given_early_ = false;
};

}  // namespace game
