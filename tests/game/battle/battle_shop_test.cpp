// The shop over a real battle: it opens over the paused battle with the battle's counts,
// follows every change of them, passes upgrade payments to the battle's wallet, and going back
// closes it and lets the battle go on.
#include <gtest/gtest.h>

#include <string>

#include "battle_fixture.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/battle_overlays.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/screens/shop.hpp"
#include "game/screens/shop_items.hpp"
#include "game/screens/shop_upgrade.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using game::BattleMap;
using game::OverlayKind;
using game::Shop;

namespace {

class BattleShop : public vk_test::BattleFixture {
protected:
    vk_test::LogCapture log;

    void click(const engine::Element& from, std::string_view name) {
        const auto* target = dynamic_cast<const engine::UiElement*>(from.find_descendant(name));
        ASSERT_NE(target, nullptr) << name;
        const engine::Vec2 at = target->global_rect().center();
        game.advance(1.0 / 60.0);
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        game.advance(1.0 / 60.0);
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        game.advance(1.0 / 60.0);
    }
    Shop& open_shop(BattleMap& map) {
        click(map, "ShopButton");
        auto* shop = dynamic_cast<Shop*>(map.overlays().overlay(OverlayKind::shop));
        if (!shop)
            throw std::runtime_error("the shop did not open");
        return *shop;
    }
    static std::string text(const engine::Element& from, std::string_view name) {
        const auto* label = dynamic_cast<const engine::Label*>(from.find_descendant(name));
        return label ? label->text() : "<no " + std::string(name) + ">";
    }
    // Coins and diamonds as kills drop them: on the wallet at once.
    static void drop(BattleMap& map, int coins, int diamonds) {
        map._spawn_coins({900, 700}, coins);
        map._spawn_diamonds({900, 700}, diamonds);
    }
};

TEST_F(BattleShop, OpensOverThePausedBattleWithItsCountsAndFollowsThem) {
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);
    game.advance(0.1);
    drop(*map, 5, 3);
    Shop& shop = open_shop(*map);
    EXPECT_TRUE(game.stage().paused());
    EXPECT_TRUE(shop.back_scene_path.empty());
    EXPECT_EQ(text(shop, "CoinCount"), "15");
    EXPECT_EQ(text(shop, "DiamondCount"), "3");

    drop(*map, 2, 1);
    EXPECT_EQ(text(shop, "CoinCount"), "17");
    EXPECT_EQ(text(shop, "DiamondCount"), "4");
    // With the items page open the change reaches the hub and the page at once.
    click(shop, "ItemTabButton");
    ASSERT_NE(shop.items_page(), nullptr);
    drop(*map, 3, 0);
    EXPECT_EQ(text(shop, "CoinCount"), "20");
    EXPECT_EQ(shop.items_page()->coins(), 20);
    click(*shop.items_page(), "PlantTabButton");
    EXPECT_EQ(shop.items_page(), nullptr);

    click(shop, "BackButton");
    EXPECT_FALSE(map->overlays().is_open(OverlayKind::shop));
    EXPECT_FALSE(game.stage().paused());
    game.advance(0.1);
    EXPECT_TRUE(game.stage().overlays().empty());
    // Nothing listens any more: later changes reach only the battle.
    drop(*map, 1, 0);
    EXPECT_EQ(text(*map, "CoinLabel"), "21");
    // Opened again, it starts from the battle's counts once more; Escape goes back too.
    EXPECT_EQ(text(open_shop(*map), "CoinCount"), "21");
    game.stage().push_input(InputEvent::key_event("Escape", true));
    game.stage().push_input(InputEvent::key_event("Escape", false));
    game.advance(1.0 / 60.0);
    EXPECT_FALSE(map->overlays().is_open(OverlayKind::shop));
    EXPECT_FALSE(game.stage().paused());
}

// The whole road of an upgrade: the page raises the level, the battle pays and every count
// follows, and the next corn planted fights at the new level.
TEST_F(BattleShop, AnUpgradeOnItsPageIsPaidAndTheNextPlantFightsAtThatLevel) {
    game.services().run_state.selected_loadout = {"corn", "", "", ""};
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);
    game.advance(0.1);
    Shop& shop = open_shop(*map);
    click(shop, "UpgradeTabButton");
    game::ShopUpgrade* page = shop.upgrade_page();
    ASSERT_NE(page, nullptr);
    click(*page, "UpgCenterButton");
    EXPECT_EQ(game.services().run_state.owned_plants["corn"], 2);
    EXPECT_EQ(map->get_coins(), 5);
    EXPECT_EQ(text(*map, "CoinLabel"), "5");
    EXPECT_EQ(text(shop, "CoinCount"), "5");
    EXPECT_EQ(text(*page, "CoinCount"), "5");
    EXPECT_TRUE(log.contains(spdlog::level::info, "[BattleMap] upgraded 'corn' (cost 5 coins)"));

    click(*page, "BackButton");
    click(shop, "BackButton");
    ASSERT_FALSE(game.stage().paused());
    game::PlantCell* cell = map->get_cells().front();
    ASSERT_TRUE(map->_place_plant_at(cell, "corn"));
    const game::PlantAttackBase* attack = nullptr;
    for (const auto& child : cell->children()) {
        if (!dynamic_cast<const game::PlacedPlant*>(child.get()))
            continue;
        for (const auto& part : child->children()) {
            if (auto* found = dynamic_cast<const game::PlantAttackBase*>(part.get()))
                attack = found;
        }
    }
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->level, 2);
}

TEST_F(BattleShop, AnUpgradeIsPaidFromTheBattleWalletWhenItCovers) {
    struct Case {
        const char* what;
        int coins, diamonds;  // dropped before the upgrade, on top of the 10 starting coins
        int cost;
        const char* currency;
        int coins_after, diamonds_after;
        bool paid;
    };
    for (const Case& c : {
             Case{"coins", 0, 0, 5, "coins", 5, 0, true},
             Case{"the last diamonds", 0, 2, 2, "diamonds", 10, 0, true},
             Case{"too few diamonds", 0, 1, 2, "diamonds", 10, 1, false},
             Case{"too few coins", 0, 0, 11, "coins", 10, 0, false},
             Case{"another word is coins", 0, 0, 5, "gold", 5, 0, true},
         }) {
        SCOPED_TRACE(c.what);
        log.clear();
        BattleMap* map = open("scenes/battle_map");
        ASSERT_NE(map, nullptr);
        game.advance(0.1);
        drop(*map, c.coins, c.diamonds);
        Shop& shop = open_shop(*map);
        shop.upgrade_performed.emit("corn", c.cost, c.currency);
        EXPECT_EQ(map->get_coins(), c.coins_after);
        EXPECT_EQ(map->get_diamonds(), c.diamonds_after);
        EXPECT_EQ(text(*map, "CoinLabel"), std::to_string(c.coins_after));
        EXPECT_EQ(text(*map, "DiamondLabel"), std::to_string(c.diamonds_after));
        EXPECT_EQ(text(shop, "CoinCount"), std::to_string(c.coins_after));
        EXPECT_EQ(text(shop, "DiamondCount"), std::to_string(c.diamonds_after));
        const std::string paid =
            "[BattleMap] upgraded 'corn' (cost " + std::to_string(c.cost) + " " + c.currency + ")";
        EXPECT_EQ(log.contains(spdlog::level::info, paid), c.paid);
    }
}

}  // namespace

TEST_F(BattleShop, AnItemBoughtInTheShopTakesItsPriceAndActsOnTheBattle) {
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);
    game.advance(0.1);
    Shop& shop = open_shop(*map);
    shop.item_purchased.emit("shield_aegis");
    EXPECT_EQ(map->get_castle_shield(), 2);
    EXPECT_EQ(text(shop, "CoinCount"), "5");
    // Refused for the price: nothing changes.
    shop.item_purchased.emit("screen_bomb");
    EXPECT_EQ(map->get_coins(), 5);
    EXPECT_TRUE(game.stage().paused());
}
