// The shop's items page from its real layout: which buy buttons the shown coins enable and how
// the others look, the purchase report that spends nothing, the counts handed over before
// set-up, and the ways out inside the hub and as a screen of its own.
#include "game/screens/shop_items.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/services/item_catalog.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using game::ItemCatalog;
using game::ShopItems;

namespace {

std::string card_path(size_t index) {
    return "Cards/ItemBuyButton" + std::to_string(index + 1);
}

struct ShopItemsFixture : ::testing::Test {
    vk_test::GameStage game;
    vk_test::LogCapture log;

    void SetUp() override { game.services().attach(game.stage()); }

    // The page as the hub opens it (no way back) or as a screen of its own; `before_set_up`
    // is what its opener does before adding it.
    ShopItems& open(std::string back_scene_path = {},
                    const std::function<void(ShopItems&)>& before_set_up = {}) {
        auto built = game.layouts().instantiate("scenes/shop_items");
        auto* made = dynamic_cast<ShopItems*>(built.element.get());
        if (!made)
            throw std::runtime_error("scenes/shop_items: " + built.message);
        built.element.release();
        made->back_scene_path = std::move(back_scene_path);
        if (before_set_up)
            before_set_up(*made);
        auto* page =
            static_cast<ShopItems*>(game.stage().add_overlay(std::unique_ptr<ShopItems>(made)));
        game.stage().frame(0.0);  // drawn, so its controls are under the pointer
        return *page;
    }
    void click(const ShopItems& page, std::string_view path) {
        const engine::Rect box = vk_test::found_at<engine::UiElement>(page, path).global_rect();
        const engine::Vec2 at = box.position + box.size * 0.5f;
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        game.stage().frame(1.0 / 60.0);
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        game.stage().frame(1.0 / 60.0);
    }
    void key(const std::string& name) {
        game.stage().push_input(InputEvent::key_event(name, true));
        game.stage().push_input(InputEvent::key_event(name, false));
        game.stage().frame(1.0 / 60.0);
    }
    static std::set<std::string> enabled_items(const ShopItems& page) {
        std::set<std::string> enabled;
        for (size_t i = 0; i < ItemCatalog::items().size(); ++i) {
            if (!vk_test::found_at<engine::Button>(page, card_path(i)).disabled())
                enabled.insert(std::string(ItemCatalog::items()[i].id));
        }
        return enabled;
    }
    static std::string label_text(const engine::Element& from, std::string_view path) {
        return vk_test::found_at<engine::Label>(from, path).text();
    }
    size_t clicks() { return game.audio().play_count("ui_click.mp3"); }
};

const std::set<std::string> FIVE_COIN_ITEMS{"ice_mushroom", "heal_pot",   "shield_aegis",
                                            "speed_leaf",   "random_box", "power_leaf"};

TEST_F(ShopItemsFixture, TheShownCoinsEnableExactlyTheItemsTheyReach) {
    std::set<std::string> up_to_ten = FIVE_COIN_ITEMS;
    up_to_ten.insert("explosion_nut");
    std::set<std::string> everything = up_to_ten;
    everything.insert("screen_bomb");
    struct Case {
        int coins;
        std::set<std::string> enabled;
    };
    const Case cases[] = {
        {0, {}},         {4, {}},         {5, FIVE_COIN_ITEMS}, {7, FIVE_COIN_ITEMS},
        {10, up_to_ten}, {19, up_to_ten}, {20, everything},     {-3, {}}};
    ShopItems& page = open();
    for (const Case& c : cases) {
        page.set_coins(c.coins);
        EXPECT_EQ(enabled_items(page), c.enabled) << c.coins << " coins";
        EXPECT_EQ(label_text(page, "Header/CoinCount"), std::to_string(c.coins));
        // What cannot be bought says so before the press: its price in red, its card dimmed.
        for (size_t i = 0; i < ItemCatalog::items().size(); ++i) {
            const auto& card = vk_test::found_at<engine::Button>(page, card_path(i));
            const bool enabled = c.enabled.contains(std::string(ItemCatalog::items()[i].id));
            const auto& price = vk_test::found_at<engine::Label>(card, "PriceTag/Price");
            EXPECT_EQ(price.style().color,
                      enabled ? ShopItems::PRICE_COLOR : ShopItems::SHORT_PRICE_COLOR)
                << card_path(i) << " with " << c.coins;
            EXPECT_EQ(vk_test::found_at<engine::UiElement>(card, "Content").tint(),
                      enabled ? engine::Rgba::white() : ShopItems::UNAFFORDABLE_TINT)
                << card_path(i) << " with " << c.coins;
        }
    }
}

TEST_F(ShopItemsFixture, CountsHandedOverBeforeSetUpAreShownAtSetUpAndDecideTheButtons) {
    ShopItems& page = open({}, [](ShopItems& p) { p.set_currencies(7, 3); });
    EXPECT_EQ(label_text(page, "Header/CoinCount"), "7");
    EXPECT_EQ(label_text(page, "Header/DiamondCount"), "3");
    EXPECT_EQ(enabled_items(page), FIVE_COIN_ITEMS);

    page.set_diamonds(40);  // diamonds buy nothing here
    EXPECT_EQ(label_text(page, "Header/DiamondCount"), "40");
    EXPECT_EQ(enabled_items(page), FIVE_COIN_ITEMS);
}

// The page spends nothing: a press reports the item, and only the owner's new count changes
// the page. An owner that refuses the purchase leaves the page exactly as it was.
TEST_F(ShopItemsFixture, ABuyReportsTheItemAndTheCountFollowsOnlyTheOwner) {
    ShopItems& page = open({}, [](ShopItems& p) { p.set_currencies(7, 0); });
    std::vector<std::string> bought;
    page.item_purchased.connect([&bought](const std::string& id) { bought.push_back(id); });
    const size_t clicks_before = clicks();

    click(page, card_path(0));
    EXPECT_EQ(bought, std::vector<std::string>{"ice_mushroom"});
    EXPECT_EQ(clicks() - clicks_before, 1u);
    EXPECT_EQ(label_text(page, "Header/CoinCount"), "7");
    EXPECT_EQ(enabled_items(page), FIVE_COIN_ITEMS);

    click(page, card_path(2));  // the explosion nut, out of reach: no report, no click
    EXPECT_EQ(bought.size(), 1u);
    EXPECT_EQ(clicks() - clicks_before, 1u);

    page.set_coins(2);  // the owner paid 5
    EXPECT_EQ(label_text(page, "Header/CoinCount"), "2");
    EXPECT_TRUE(enabled_items(page).empty());
    click(page, card_path(0));
    EXPECT_EQ(bought.size(), 1u);
}

TEST_F(ShopItemsFixture, EachCardShowsItsCatalogueEntryWithAPictureThatExists) {
    ShopItems& page = open();
    for (size_t i = 0; i < ItemCatalog::items().size(); ++i) {
        const game::ItemDef& item = ItemCatalog::items()[i];
        const auto& card = vk_test::found_at<engine::Button>(page, card_path(i));
        EXPECT_EQ(label_text(card, "Content/Name"), item.name);
        EXPECT_EQ(label_text(card, "Content/Desc"), item.description);
        EXPECT_EQ(label_text(card, "PriceTag/Price"), std::to_string(item.price));
        EXPECT_TRUE(card.text().empty()) << card_path(i);
        const std::string icon = ShopItems::icon_path(item.id);
        EXPECT_EQ(vk_test::found_at<engine::Picture>(card, "Content/Icon").picture(), icon);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VK_DATA_DIR) / icon)) << icon;
    }
}

// Inside the hub every way out is only reported; as a screen of its own the page leaves for
// the hub, asking it for the upgrade tab when that was the way out. Escape is the back button.
TEST_F(ShopItemsFixture, WaysOutAreReportedAndOnlyAScreenOfItsOwnLeaves) {
    struct Case {
        const char* button;
        const char* back;
        bool to_upgrades;
        bool leaves;
    };
    const Case cases[] = {
        {"BackButton", "", false, false},
        {"PlantTabButton", "", false, false},
        {"ItemToUpgradeButton", "", true, false},
        {"Escape", "", false, false},
        {"BackButton", "scenes/plant_card", false, true},
        {"PlantTabButton", "scenes/plant_card", false, true},
        {"ItemToUpgradeButton", "scenes/plant_card", true, true},
        {"Escape", "scenes/plant_card", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " back to '" + c.back + "'");
        game.stage().set_screen(std::make_unique<engine::Element>("Map"));
        game.services().run_state.pending_shop_tab = -1;
        ShopItems& page = open(c.back);
        const engine::Element* hub_screen = game.stage().current_screen();
        int backs = 0;
        int upgrades = 0;
        page.back_requested.connect([&backs] { ++backs; });
        page.upgrade_requested.connect([&upgrades] { ++upgrades; });
        const size_t clicks_before = clicks();

        if (std::string_view(c.button) == "Escape")
            key(c.button);
        else
            click(page, c.button);
        EXPECT_EQ(clicks() - clicks_before, 1u);
        EXPECT_EQ(backs, c.to_upgrades ? 0 : 1);
        EXPECT_EQ(upgrades, c.to_upgrades ? 1 : 0);
        EXPECT_EQ(game.stage().current_screen() != hub_screen, c.leaves);
        if (c.leaves) {
            EXPECT_EQ(game.stage().current_screen_path(), c.back);
        }
        EXPECT_EQ(game.services().run_state.pending_shop_tab,
                  c.leaves && c.to_upgrades ? ShopItems::UPGRADE_TAB : -1);
    }
}

TEST_F(ShopItemsFixture, AWayBackThatCannotStartIsLoggedAndThePageStays) {
    for (const char* button : {"BackButton", "ItemToUpgradeButton"}) {
        log.clear();
        ShopItems& page = open("scenes/nowhere");
        engine::Element* screen = game.stage().current_screen();
        click(page, button);
        EXPECT_EQ(game.stage().current_screen(), screen) << button;
        EXPECT_TRUE(log.contains(
            spdlog::level::err,
            "ShopItems: failed to load back scene 'scenes/nowhere' (error " +
                std::to_string(static_cast<int>(engine::ScreenError::not_found)) + ")."))
            << button;
        page.remove_later();
        game.stage().frame(0.0);
    }
}

}  // namespace
