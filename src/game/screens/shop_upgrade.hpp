#pragma once

#include <sigc++/signal.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/math/rgba.hpp"
#include "game/screens/shop_page.hpp"
#include "game/screens/upgrade_catalog.hpp"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class RunState;

// The shop's upgrade page: four plant cards from the loadout and, for the selected one, its
// level, what the next level brings and its price. Levels live in the run state. Over a
// battle (no back target) the page raises the level without touching the run wallet and
// reports upgrade_performed, and the battle pays from its own wallet; as a screen of its own
// the run wallet pays. A price the balance does not reach is red and the button dimmed, but
// a press still goes through the checks, which refuse it and change nothing.
//
// Children from the layout: UpgradeBg, BackButton, PlantTabButton, ItemTabButton, CoinCount,
// DiamondCount; the cards UpgradeCardCorn, UpgradeCardPepper, UpgradeCardPumpkin,
// UpgradeCardOnion (card 1 to 4, whatever plant they show) with a button each named after the
// card with "Button" appended; DetailPanelPreview, DetailPanelLevel, DetailPanelAttack,
// DetailPanelInterval, DetailPanelEffect; UpgCenterButton and its UpgCenterButtonPrice. Optional:
// UpgCenterCoinIcon and UpgCenterDiamondIcon beside the price, SelectedCardFrame over the
// selected card, NextLevelCaption over the next level's lines and MaxLevelNote in their place
// at level 3.
class ShopUpgrade : public ShopPage {
public:
    static constexpr int MAX_UPGRADE_LEVEL = 3;
    static constexpr size_t CARD_COUNT = 4;
    static constexpr std::array<std::string_view, CARD_COUNT> DEFAULT_CARD_PLANTS{
        "corn", "pepper", "pumpkin", "onion"};
    static constexpr std::array<std::string_view, CARD_COUNT> CARD_NAMES{
        "UpgradeCardCorn", "UpgradeCardPepper", "UpgradeCardPumpkin", "UpgradeCardOnion"};
    static constexpr std::string_view MAX_PRICE_TEXT = "MAX";

    static constexpr engine::Rgba COIN_PRICE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Rgba DIAMOND_PRICE_COLOR{0.6f, 0.35f, 0.95f, 1.0f};
    static constexpr engine::Rgba MAX_PRICE_COLOR{1.0f, 0.85f, 0.2f, 1.0f};
    static constexpr engine::Rgba SHORT_PRICE_COLOR{1.0f, 0.42f, 0.36f, 1.0f};
    // The upgrade button while the next level cannot be bought.
    static constexpr engine::Rgba UNAVAILABLE_TINT{0.42f, 0.42f, 0.42f, 1.0f};

    ShopUpgrade();

    // Card 1 to 4's plant.
    std::string_view card_plant(size_t card) const;
    const std::string& selected_plant() const { return selected_plant_; }
    // Selects card 1 to 4; any other number selects card 1.
    void select_card(int card);

    void entered() override;

    sigc::signal<void()> back_requested;
    sigc::signal<void()> items_requested;
    // (plant id, amount, "coins" or "diamonds"), after the level was raised over a battle.
    sigc::signal<void(const std::string&, int, const std::string&)> upgrade_performed;

private:
    void counts_changed() override { refresh(); }
    bool is_overlay() const { return back_scene_path.empty(); }
    void connect_button(std::string_view path, void (ShopUpgrade::*on_press)());
    void connect_cards();
    void fill_cards_from_loadout();
    void lay_card_buttons_over_cards();
    void on_card1() { select_card(1); }
    void on_card2() { select_card(2); }
    void on_card3() { select_card(3); }
    void on_card4() { select_card(4); }
    void on_upgrade_pressed();
    void on_back_pressed();
    void on_items_pressed();
    void go_back();
    bool upgrade_selected(const UpgradeCatalog::Cost& cost);
    void refresh();
    void refresh_detail_panel(const UpgradeInfo& info, int level);
    void refresh_price(int level);
    void show_selection();
    // The balance that pays for a currency: the shown one over a battle, else the run wallet.
    int balance(std::string_view currency) const;
    int selected_level() const;
    // Layout children by name, wherever the layout nests them.
    template <class T>
    T* named(std::string_view name) const;
    engine::Label* label(std::string_view name) const;
    RunState* run_state() const;

    std::array<std::string, CARD_COUNT> card_plants_;
    std::string selected_plant_;
    size_t selected_card_ = 0;
};

}  // namespace game
