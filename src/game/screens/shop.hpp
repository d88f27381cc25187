#pragma once

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "game/screens/shop_page.hpp"

namespace game {

class ShopItems;
class ShopUpgrade;

// The shop's hub. Its own page, the plant tab, only informs: ten plant cards and, for the
// selected one, a preview picture and four figures. The items page and the upgrade page open
// on top of it, at most one of each; the hub hands them its coin and diamond counts and passes
// their purchase and upgrade events up unchanged. Over a battle `back_scene_path` is empty
// and the battle closes the hub on back_requested; as a full screen back changes to it.
//
// Children from the layout, anywhere below the hub: Bg, BackButton, StatAttack,
// StatInterval, StatRange, StatTarget, PlantPreview, ItemTabButton, UpgradeTabButton,
// CardButton0 … CardButton9, CoinCount, DiamondCount; optional PlantTabButton,
// PlantToUpgradeButton and CardSelection, the frame laid over the selected card.
class Shop : public ShopPage {
public:
    static constexpr int TAB_PLANT = 0;

    // The figures a card shows; the battle's real stats are the plant roster's.
    struct PlantFigures {
        std::string_view plant_id;
        std::string_view label;
        double attack;
        double interval;
        int range;
        std::string_view targets;
        std::string_view preview;
    };
    static constexpr std::array<PlantFigures, 10> PLANT_CATALOG{{
        {"pepper", "辣椒炸弹", 1.0, 0.5, 160, "地面", "辣椒.png"},
        {"corn", "玉米投手", 1.0, 1.5, 160, "地面", "玉米.png"},
        {"onion", "洋葱法师", 1.75, 1.0, 160, "地面和空中", "洋葱.png"},
        {"mushroom", "蘑菇伞", 0.0, 8.0, 0, "产出金币", "蘑菇.png"},
        {"pumpkin", "南瓜护盾", 1.0, 2.0, 160, "地面和空中", "南瓜.png"},
        {"cucumber", "黄瓜飞行者", 1.0, 1.5, 260, "地面", "黄瓜.png"},
        {"tomato", "番茄熔岩", 1.0, 2.0, 180, "地面", "番茄.png"},
        {"cactus", "仙人掌射手", 1.25, 1.0, 260, "地面和空中", "仙人掌.png"},
        {"blueberry", "蓝莓巫师", 1.0, 0.5, 260, "地面", "蓝莓.png"},
        {"eggplant", "茄子狙击手", 4.0, 3.0, 320, "地面和空中", "茄子.png"},
    }};

    Shop();

    // --- settings (the layout may set them; the battle clears back_scene_path) ---
    std::string items_scene_path = "scenes/shop_items";
    std::string upgrade_scene_path = "scenes/shop_upgrade";

    // A card outside 0..9 counts as card 0.
    void select_card(int card);
    int selected_card() const { return selected_card_; }

    void open_items_page();
    void open_upgrade_page();
    ShopItems* items_page() const;
    ShopUpgrade* upgrade_page() const;

    // Starts the menu music, wires the controls, shows the plant tab with card 0 and the
    // counts.
    void entered() override;

    sigc::signal<void()> back_requested;
    sigc::signal<void(const std::string& item_id)> item_purchased;
    sigc::signal<void(const std::string& plant_id, int cost, const std::string& currency)>
        upgrade_performed;

private:
    // Shown here and passed to the open pages.
    void counts_changed() override { pass_counts_to_pages(); }
    void connect_button(std::string_view name, void (Shop::*on_press)());
    void connect_cards();
    void take_pending_tab();
    void show_plant_tab();
    void mark_selected_card() const;
    void go_back();

    // Lets the loaded page run over the paused battle and puts it on top, the hub's own
    // elements hidden beneath it, since its shade would let them show.
    void mount_page(std::unique_ptr<engine::Element> page);
    void show_own_elements(bool shown) const;
    void close_page(engine::Element* page, std::vector<sigc::connection>& links);
    void close_items_page();
    void close_upgrade_page();
    void swap_to_upgrade_page();
    void swap_to_items_page();
    void pass_counts_to_pages() const;

    int selected_card_ = 0;
    // The open pages, and what the hub listens to on each, dropped when it closes.
    engine::Handle<ShopItems> items_page_;
    std::vector<sigc::connection> items_links_;
    engine::Handle<ShopUpgrade> upgrade_page_;
    std::vector<sigc::connection> upgrade_links_;
};

}  // namespace game
