#pragma once

#include <sigc++/signal.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "game/screens/shop_page.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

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
class ShopItems : public ShopPage {
public:
    // The hub's tab to show when this page leaves for it as a screen: the upgrade page.
    static constexpr int UPGRADE_TAB = 1;
    static constexpr engine::Rgba PRICE_COLOR{1.0f, 0.86f, 0.36f, 1.0f};
    static constexpr engine::Rgba SHORT_PRICE_COLOR{1.0f, 0.42f, 0.36f, 1.0f};
    // What a card the coins do not reach lays over its picture and texts.
    static constexpr engine::Rgba UNAFFORDABLE_TINT{0.45f, 0.45f, 0.45f, 1.0f};

    ShopItems();

    // The icon every screen shows for an item.
    static std::string icon_path(std::string_view item_id);

    void entered() override;

    sigc::signal<void(const std::string&)> item_purchased;
    // Back or the plant tab was pressed.
    sigc::signal<void()> back_requested;
    sigc::signal<void()> upgrade_requested;

private:
    // The coins decide which buy buttons are enabled.
    void counts_changed() override { refresh_buy_buttons(); }
    template <class T>
    T* child(std::string_view path) const;
    void connect_button(std::string_view path, void (ShopItems::*on_press)());
    void connect_card(size_t index);
    void fill_card(engine::Button& card, const ItemDef& item);
    void refresh_buy_buttons();
    void buy(size_t index);
    void go_back();
    void go_to_upgrades();
    void leave_for_back_scene();

    // Card k belongs to catalogue entry k; a card the layout lacks stays empty.
    std::vector<engine::Handle<engine::Button>> cards_;
};

}  // namespace game
