// The shop's upgrade page from its real layout: what each level shows and costs, who pays
// inside the shop and as a screen of its own, refused presses, the cards from the loadout,
// its exits, and an upgrade reaching the battle's next planting.
#include "game/screens/shop_upgrade.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/placement/placement_fixture.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/screens/upgrade_catalog.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using engine::Rgba;
using game::ShopUpgrade;

namespace {

constexpr const char* SCENE = "scenes/shop_upgrade";

using Upgrade = std::tuple<std::string, int, std::string>;

// Builds the page from its layout, lets `before_set_up` see it, and puts it over the stage.
template <class Tweak>
ShopUpgrade& open_page(vk_test::GameStage& game, std::string back_scene_path, Tweak before_set_up) {
    auto built = game.layouts().instantiate(SCENE);
    auto* made = dynamic_cast<ShopUpgrade*>(built.element.get());
    if (!made)
        throw std::runtime_error(std::string(SCENE) + ": " + built.message);
    built.element.release();
    made->back_scene_path = std::move(back_scene_path);
    before_set_up(*made);
    auto* page =
        static_cast<ShopUpgrade*>(game.stage().add_overlay(std::unique_ptr<ShopUpgrade>(made)));
    game.stage().frame(0.0);  // drawn, so its controls are under the pointer
    return *page;
}

void click(vk_test::GameStage& game, const engine::UiElement& target) {
    const engine::Vec2 at = target.global_rect().center();
    game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, true));
    game.stage().frame(engine::Stage::STEP);
    game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, false));
    game.stage().frame(engine::Stage::STEP);
}

struct ShopUpgradeFixture : ::testing::Test {
    vk_test::GameStage game;
    vk_test::LogCapture log;
    std::vector<Upgrade> upgrades;

    void SetUp() override { game.services().attach(game.stage()); }

    game::RunState& run() { return game.services().run_state; }

    // The page as the hub opens it: no back target, the battle's counts handed in first.
    ShopUpgrade& open_in_shop(int coins, int diamonds) {
        ShopUpgrade& page = open_page(game, {}, [coins, diamonds](ShopUpgrade& made) {
            made.set_currencies(coins, diamonds);
        });
        listen(page);
        return page;
    }
    ShopUpgrade& open_as_screen() {
        ShopUpgrade& page = open_page(game, "scenes/shop", [](ShopUpgrade&) {});
        listen(page);
        return page;
    }
    void listen(ShopUpgrade& page) {
        page.upgrade_performed.connect(
            [this](const std::string& id, int cost, const std::string& currency) {
                upgrades.emplace_back(id, cost, currency);
            });
    }

    void press(const ShopUpgrade& page, std::string_view name) {
        click(game,
              vk_test::found(dynamic_cast<engine::UiElement*>(page.find_descendant(name)), name));
    }
    // Presses the named control, or gives the key of that name.
    void leave_by(const ShopUpgrade& page, const std::string& exit) {
        if (exit != "Escape") {
            press(page, exit);
            return;
        }
        game.stage().push_input(InputEvent::key_event(exit, true));
        game.stage().push_input(InputEvent::key_event(exit, false));
        game.stage().frame(engine::Stage::STEP);
    }
    static engine::Label& label(const ShopUpgrade& page, std::string_view name) {
        return vk_test::found(dynamic_cast<engine::Label*>(page.find_descendant(name)), name);
    }
    static std::string text(const ShopUpgrade& page, std::string_view name) {
        return label(page, name).text();
    }
    static bool shown(const ShopUpgrade& page, std::string_view name) {
        return vk_test::found(page.find_descendant(name), name).visible();
    }
    static Rgba price_color(const ShopUpgrade& page) {
        return label(page, "UpgCenterButtonPrice").style().color;
    }
    static Rgba button_tint(const ShopUpgrade& page) {
        return vk_test::found(page.find_descendant("UpgCenterButton"), "UpgCenterButton").tint();
    }
};

// What the page shows for corn at each level it can hold, with a wallet that reaches every
// price; levels outside 1..3 read as the nearest.
TEST_F(ShopUpgradeFixture, EachLevelShowsItsNextStepAndPrice) {
    struct Case {
        std::optional<int> owned;
        const char* level;
        const char* price;
        Rgba color;
        bool coin_icon;
        const char* attack;  // empty: the next-level lines are hidden
        const char* interval;
    };
    const Case cases[] = {
        {std::nullopt, "1", "5", ShopUpgrade::COIN_PRICE_COLOR, true, "攻击力: 1.0 → 1.25",
         "攻击间隔: 1.5s → 1.5s"},
        {-2, "1", "5", ShopUpgrade::COIN_PRICE_COLOR, true, "攻击力: 1.0 → 1.25",
         "攻击间隔: 1.5s → 1.5s"},
        {2, "2", "2", ShopUpgrade::DIAMOND_PRICE_COLOR, false, "攻击力: 1.25 → 1.5",
         "攻击间隔: 1.5s → 1.25s"},
        {3, "3", "MAX", ShopUpgrade::MAX_PRICE_COLOR, false, "", ""},
        {7, "7", "MAX", ShopUpgrade::MAX_PRICE_COLOR, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        run().owned_plants.clear();
        if (c.owned)
            run().owned_plants["corn"] = *c.owned;
        ShopUpgrade& page = open_in_shop(50, 50);
        ASSERT_EQ(page.selected_plant(), "corn");
        EXPECT_EQ(text(page, "DetailPanelLevel"), c.level);
        EXPECT_EQ(text(page, "UpgCenterButtonPrice"), c.price);
        EXPECT_EQ(price_color(page), c.color);
        EXPECT_EQ(shown(page, "UpgCenterCoinIcon"), c.coin_icon);
        EXPECT_EQ(shown(page, "UpgCenterDiamondIcon"), c.price == std::string("2"));
        const bool has_next = *c.attack != '\0';
        for (const char* line : {"DetailPanelAttack", "DetailPanelInterval", "DetailPanelEffect"})
            EXPECT_EQ(shown(page, line), has_next) << line;
        if (has_next) {
            EXPECT_EQ(text(page, "DetailPanelAttack"), c.attack);
            EXPECT_EQ(text(page, "DetailPanelInterval"), c.interval);
            EXPECT_EQ(text(page, "DetailPanelEffect"), "特殊效果: 50% 概率让目标原地不动 1 秒");
        }
        EXPECT_EQ(vk_test::found_at<engine::Picture>(page, "DetailPanelPreview").picture(),
                  "assets/plants/body/corn.png");
        page.remove_later();
        game.stage().frame(0.0);
    }
}

// Inside the shop the page raises the level and reports the price; the battle pays, so the
// run wallet is left alone. A balance short of the price refuses the press, and level 3 is
// the cap whatever the balance.
TEST_F(ShopUpgradeFixture, InTheShopTheShownBalanceDecidesAndTheBattlePays) {
    struct Case {
        const char* name;
        int level;
        int coins;
        int diamonds;
        std::optional<Upgrade> reported;
        const char* warning;
    };
    const Case cases[] = {
        {"4 coins", 1, 4, 9, std::nullopt, "ShopUpgrade: 金币 不足,无法升级(需要 5 金币)。"},
        {"5 coins", 1, 5, 0, Upgrade{"corn", 5, "coins"}, nullptr},
        {"1 diamond", 2, 99, 1, std::nullopt, "ShopUpgrade: 钻石 不足,无法升级(需要 2 钻石)。"},
        {"2 diamonds", 2, 0, 2, Upgrade{"corn", 2, "diamonds"}, nullptr},
        {"level 3", 3, 99, 99, std::nullopt, "ShopUpgrade: 玉米投手 已满级(等级 3),无法继续升级。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run().owned_plants = {{"corn", c.level}};
        run().coins = 0;
        run().diamonds = 0;
        upgrades.clear();
        log.clear();
        ShopUpgrade& page = open_in_shop(c.coins, c.diamonds);
        const std::string price_before = text(page, "UpgCenterButtonPrice");
        const bool refused = !c.reported;
        EXPECT_EQ(button_tint(page) == ShopUpgrade::UNAVAILABLE_TINT, refused)
            << "a press that will be refused is shown dimmed before it";

        press(page, "UpgCenterButton");

        EXPECT_EQ(run().plant_level("corn"), refused ? c.level : c.level + 1);
        EXPECT_EQ(run().coins, 0);
        EXPECT_EQ(run().diamonds, 0);
        EXPECT_EQ(page.coins(), c.coins) << "the battle's new count comes back later";
        EXPECT_EQ(page.diamonds(), c.diamonds);
        if (refused) {
            EXPECT_TRUE(upgrades.empty());
            EXPECT_TRUE(log.contains(spdlog::level::warn, c.warning));
            EXPECT_EQ(text(page, "UpgCenterButtonPrice"), price_before);
        } else {
            EXPECT_EQ(upgrades, std::vector<Upgrade>{*c.reported});
            EXPECT_NE(text(page, "UpgCenterButtonPrice"), price_before);
        }
        page.remove_later();
        game.stage().frame(0.0);
    }
}

// The counts the hub passes on after a payment decide the next price's colour.
TEST_F(ShopUpgradeFixture, ThePriceTurnsRedWhenTheBalanceFallsShortAndBackWhenItReaches) {
    ShopUpgrade& page = open_in_shop(7, 1);
    press(page, "UpgCenterButton");
    ASSERT_EQ(run().plant_level("corn"), 2);
    EXPECT_EQ(price_color(page), ShopUpgrade::SHORT_PRICE_COLOR) << "1 diamond of 2";

    page.set_coins(2);
    EXPECT_EQ(text(page, "CoinCount"), "2");
    page.set_diamonds(2);
    EXPECT_EQ(text(page, "DiamondCount"), "2");
    EXPECT_EQ(price_color(page), ShopUpgrade::DIAMOND_PRICE_COLOR);
    EXPECT_EQ(button_tint(page), Rgba::white());
}

TEST_F(ShopUpgradeFixture, CountsHandedOverBeforeSetUpAreShownAtSetUp) {
    ShopUpgrade& page = open_in_shop(7, 3);
    EXPECT_EQ(text(page, "CoinCount"), "7");
    EXPECT_EQ(text(page, "DiamondCount"), "3");
    EXPECT_EQ(price_color(page), ShopUpgrade::COIN_PRICE_COLOR);
}

// A screen of its own pays from the run wallet, which it shows; it reports no upgrade.
TEST_F(ShopUpgradeFixture, AsAScreenOfItsOwnTheRunWalletPays) {
    run().coins = 5;
    run().diamonds = 1;
    ShopUpgrade& page = open_as_screen();
    EXPECT_EQ(text(page, "CoinCount"), "5");
    EXPECT_EQ(text(page, "DiamondCount"), "1");

    press(page, "UpgCenterButton");
    EXPECT_EQ(run().plant_level("corn"), 2);
    EXPECT_EQ(run().coins, 0);
    EXPECT_EQ(text(page, "CoinCount"), "0");
    EXPECT_EQ(price_color(page), ShopUpgrade::SHORT_PRICE_COLOR);

    press(page, "UpgCenterButton");
    EXPECT_EQ(run().plant_level("corn"), 2);
    EXPECT_EQ(run().diamonds, 1);
    EXPECT_TRUE(
        log.contains(spdlog::level::warn, "ShopUpgrade: 钻石 不足,无法升级(需要 2 钻石)。"));
    EXPECT_TRUE(upgrades.empty());
}

// Empty slots keep their card's own plant, even one another card shows too; the cards are
// pressed where they are drawn.
TEST_F(ShopUpgradeFixture, TheCardsFollowTheLoadoutAndSelectTheirPlant) {
    struct Case {
        std::vector<std::string> loadout;
        std::vector<std::string> cards;
    };
    const Case cases[] = {
        {{"tomato", "", "", "cactus"}, {"tomato", "pepper", "pumpkin", "cactus"}},
        {{}, {"corn", "pepper", "pumpkin", "onion"}},
        {{"", "corn", "", ""}, {"corn", "corn", "pumpkin", "onion"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards[0] + "," + c.cards[3]);
        run().selected_loadout = c.loadout;
        ShopUpgrade& page = open_in_shop(0, 0);
        for (size_t k = 1; k <= ShopUpgrade::CARD_COUNT; ++k) {
            const std::string_view card = ShopUpgrade::CARD_NAMES[k - 1];
            EXPECT_EQ(page.card_plant(k), c.cards[k - 1]) << k;
            EXPECT_EQ(vk_test::found_at<engine::Picture>(page, card).picture(),
                      game::UpgradeCatalog::find(c.cards[k - 1])->card_picture);
            press(page, card);  // where the card is drawn
            EXPECT_EQ(page.selected_plant(), c.cards[k - 1]) << k;
        }
        EXPECT_EQ(vk_test::found_at<engine::Picture>(page, "DetailPanelPreview").picture(),
                  "assets/plants/body/" + c.cards[3] + ".png");
        page.remove_later();
        game.stage().frame(0.0);
    }
}

// Inside the shop the exits only report; as a screen of its own they go back to the hub and
// leave it the plant tab, naming a back target that cannot load. Escape is the back button.
TEST_F(ShopUpgradeFixture, ExitsReportInsideTheShopAndChangeScreenOnTheirOwn) {
    for (const char* exit : {"BackButton", "PlantTabButton", "ItemTabButton", "Escape"}) {
        SCOPED_TRACE(exit);
        int backs = 0;
        int items = 0;
        ShopUpgrade& page = open_in_shop(0, 0);
        page.back_requested.connect([&backs] { ++backs; });
        page.items_requested.connect([&items] { ++items; });
        log.clear();
        leave_by(page, exit);
        const bool to_items = std::string(exit) == "ItemTabButton";
        EXPECT_EQ(backs, to_items ? 0 : 1);
        EXPECT_EQ(items, to_items ? 1 : 0);
        EXPECT_EQ(run().pending_shop_tab, -1);
        EXPECT_FALSE(log.contains("ShopUpgrade: failed"));

        page.back_scene_path = "scenes/no_such_shop";
        leave_by(page, exit);
        EXPECT_EQ(run().pending_shop_tab, 0);
        EXPECT_TRUE(log.contains(
            spdlog::level::err,
            "ShopUpgrade: failed to load back scene 'scenes/no_such_shop' (error 1)."));
        run().pending_shop_tab = -1;
        page.remove_later();
        game.stage().frame(0.0);
    }
}

struct ShopUpgradeInBattle : vk_test::PlacementFixture {};

// An upgrade bought over the battle holds for the next planting, not for the plant standing.
TEST_F(ShopUpgradeInBattle, TheNextPlantingFightsAtTheRaisedLevel) {
    open("scenes/battle_map", 1, {"cactus", "", "", ""});
    ASSERT_TRUE(map->place_plant(cell("Cell1"), "cactus"));
    ShopUpgrade& page = open_page(game, {}, [](ShopUpgrade& made) { made.set_currencies(5, 0); });
    ASSERT_EQ(page.selected_plant(), "cactus");
    ::click(game, vk_test::found_at<engine::Button>(page, "UpgCenterButton"));
    page.remove_later();
    game.stage().frame(0.0);

    ASSERT_TRUE(map->place_plant(cell("Cell2"), "cactus"));
    EXPECT_EQ(vk_test::found(plants_in(*cell("Cell1")).at(0)->attack(), "Cell1").level, 1);
    EXPECT_EQ(vk_test::found(plants_in(*cell("Cell2")).at(0)->attack(), "Cell2").level, 2);
}

}  // namespace
