#pragma once

#include <sigc++/signal.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/input/input_event.hpp"
#include "engine/math/rgba.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class Services;
struct ItemDef;

// The shop's items page: a card for each item of ItemCatalog, its buy button enabled while
// the shown coins reach the price, and the coin and diamond counts. It spends nothing: a buy
// reports item_purchased and the owner sends the new count back through set_coins. Opened by
// the shop hub with an empty back_scene_path, it only reports its exits; as a screen of its
// own it changes to back_scene_path itself.
//
// Children from the layout: BackButton, PlantTabButton, optional ItemToUpgradeButton,
// Header/CoinCount and Header/DiamondCount, and Cards/ItemBuyButton1 to ItemBuyButton8, each card
// holding Content/{Icon, Name, Desc} and PriceTag/Price. The page writes each card's picture,
// name, description and price from the catalogue entry of the same place.
class ShopItems : public engine::UiElement {
public:
    // The hub's tab to show when this page leaves for it as a screen: the upgrade page.
    static constexpr int UPGRADE_TAB = 1;
    static constexpr engine::Rgba PRICE_COLOR{1.0f, 0.86f, 0.36f, 1.0f};
    static constexpr engine::Rgba SHORT_PRICE_COLOR{1.0f, 0.42f, 0.36f, 1.0f};
    // What a card the coins do not reach lays over its picture and texts.
    static constexpr engine::Rgba UNAFFORDABLE_TINT{0.45f, 0.45f, 0.45f, 1.0f};

    ShopItems();

    // Where leaving leads; empty when the hub holds the page.
    std::string back_scene_path = "scenes/shop";

    // Before set-up the counts are kept and shown once the page is set up.
    void set_currencies(int coins, int diamonds);
    // The coins decide which buy buttons are enabled.
    void set_coins(int value);
    void set_diamonds(int value);
    int coins() const { return coins_; }
    int diamonds() const { return diamonds_; }

    // The icon every screen shows for an item.
    static std::string icon_path(std::string_view item_id);

    void entered() override;
    // The cancel action (Escape, the back key) goes back as the back button does.
    void unhandled_input(engine::InputEvent& event) override;

    sigc::signal<void(const std::string&)> item_purchased;
    // Back or the plant tab was pressed.
    sigc::signal<void()> back_requested;
    sigc::signal<void()> upgrade_requested;

private:
    template <class T>
    T* child(std::string_view path) const;
    void connect_button(std::string_view path, void (ShopItems::*on_press)());
    void connect_card(size_t index);
    void fill_card(engine::Button& card, const ItemDef& item);
    void show_counts();
    void refresh_buy_buttons();
    void buy(size_t index);
    void go_back();
    void go_to_upgrades();
    void leave_for_back_scene();
    Services* services() const;

    int coins_ = 0;
    int diamonds_ = 0;
    engine::Handle<engine::Label> coin_count_;
    engine::Handle<engine::Label> diamond_count_;
    // Card k belongs to catalogue entry k; a card the layout lacks stays empty.
    std::vector<engine::Handle<engine::Button>> cards_;
};

}  // namespace game
