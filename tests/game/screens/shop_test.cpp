// The shop's hub from its real layout: the plant tab's cards and figures, the counts it is
// handed, the tab the run state asked for, its pages and going back as an overlay or a screen.
#include "game/screens/shop.hpp"

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/screens/shop_items.hpp"
#include "game/screens/shop_upgrade.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using game::Shop;
using game::ShopItems;
using game::ShopUpgrade;
using vk_test::found_at;

namespace {

// Drives the shop hub on a real stage with pointer presses and checks what it shows, what it
// signals and which page it holds. open() builds the hub from its layout, lets the caller hand in
// counts before it enters the tree and draws a frame; click() then presses the middle of a named
// control. Counts travel down from the hub to its open page, while purchases and upgrades travel
// up through the hub's own signals. Tests that open several hubs share one stage and one log, so
// each overlay is removed and a frame run before the next opens.
struct ShopFixture : ::testing::Test {
    vk_test::GameStage game;
    vk_test::LogCapture log;

    // Runs before each test body, so the services are attached before a hub is opened on the
    // stage.
    void SetUp() override { game.services().attach(game.stage()); }

    // The hub as the battle opens it (no way back), or as a full screen; `before_set_up`
    // runs between loading and entering the tree, where the battle hands over its counts.
    Shop& open(std::string back_scene_path = {},
               const std::function<void(Shop&)>& before_set_up = {}) {
        auto built = game.layouts().instantiate("scenes/shop");
        auto* made = dynamic_cast<Shop*>(built.element.get());
        // Null covers both a layout that did not load and a root of another type. `built` still
        // owns the element here, so the throw frees it.
        if (!made)
            throw std::runtime_error("scenes/shop: " + built.message);
        // Let go only after the cast has succeeded, so that a unique_ptr of the derived type can
        // take over; two owners would destroy the hub twice.
        built.element.release();
        made->back_scene_path = std::move(back_scene_path);
        if (before_set_up)
            before_set_up(*made);
        // The stage owns the hub from here on. Callers get a plain reference, which must not be
        // used once remove_later() and the next frame have run.
        auto* shop = static_cast<Shop*>(game.stage().add_overlay(std::unique_ptr<Shop>(made)));
        game.stage().frame(0.0);  // drawn, so its controls are under the pointer
        return *shop;
    }
    // The first element of that name below `from`, depth first.
    void click(const engine::Element& from, std::string_view name) {
        const auto* target = dynamic_cast<const engine::UiElement*>(from.find_descendant(name));
        // A fatal assertion returns from click() alone; the test body goes on without the press
        // having been made.
        ASSERT_NE(target, nullptr) << name;
        const engine::Vec2 at = target->global_rect().center();
        // The point is worked out once, before the press, so the release lands in the same place
        // even if the press moved or closed something.
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        game.stage().frame(1.0 / 60.0);
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        game.stage().frame(1.0 / 60.0);
    }
    // A missing label, or an element of another type, comes back as "<no StatRange>", so the
    // comparison fails with a readable name instead of reading through null.
    static std::string text(const engine::Element& from, std::string_view name) {
        const auto* label = dynamic_cast<const engine::Label*>(from.find_descendant(name));
        return label ? label->text() : "<no " + std::string(name) + ">";
    }
    static std::string preview(const Shop& shop) {
        const auto* picture =
            dynamic_cast<const engine::Picture*>(shop.find_descendant("PlantPreview"));
        return picture ? picture->picture() : "<no preview>";
    }
};

TEST_F(ShopFixture, EachCardShowsItsPlantsFiguresAndPreview) {
    struct Case {
        // -1 is no card at all: the row reads the hub just as it opened.
        int card;
        const char *attack, *interval, *range, *targets, *preview;
    };
    Shop& shop = open();
    // Opening shows card 0.
    EXPECT_EQ(shop.selected_card(), 0);
    // The rows share one hub, so each must replace the figures of the row before. The last row
    // expects card 10 to show what card 0 showed on opening, which holds only if everything
    // changes back from card 2's 1.75, 1.0s and onion.
    for (const Case& c : {
             Case{-1, "1", "0.5s", "160", "地面", "辣椒.png"},  // as on opening
             Case{3, "0", "8.0s", "0", "产出金币", "蘑菇.png"},
             Case{9, "4", "3.0s", "320", "地面和空中", "茄子.png"},
             Case{2, "1.75", "1.0s", "160", "地面和空中", "洋葱.png"},
             Case{10, "1", "0.5s", "160", "地面", "辣椒.png"},
         }) {
        SCOPED_TRACE(c.card);
        if (c.card >= 0)
            shop.select_card(c.card);
        EXPECT_EQ(text(shop, "StatAttack"), c.attack);
        EXPECT_EQ(text(shop, "StatInterval"), c.interval);
        EXPECT_EQ(text(shop, "StatRange"), c.range);
        EXPECT_EQ(text(shop, "StatTarget"), c.targets);
        EXPECT_EQ(preview(shop), c.preview);
    }
}

TEST_F(ShopFixture, ACardPressSelectsItsCardUnderTheSelectionFrame) {
    Shop& shop = open();
    click(shop, "CardButton9");
    EXPECT_EQ(shop.selected_card(), 9);
    EXPECT_EQ(text(shop, "StatRange"), "320");
    const engine::Element& frame = found_at<engine::Element>(shop, "Cards/CardSelection");
    // Global positions are compared, so the check is about where the frame ends up on the stage,
    // not its offset within a parent.
    EXPECT_EQ(frame.global_position(),
              found_at<engine::Element>(shop, "Cards/CardButton9").global_position());
    // The pointer reaches the card under the frame, and every card answers.
    click(shop, "CardButton3");
    EXPECT_EQ(shop.selected_card(), 3);
}

TEST_F(ShopFixture, CountsHandedOverBeforeSetUpShowAtSetUpAndFollowEveryChange) {
    // The callback runs before add_overlay(), when the hub is not yet in the tree, so the counts
    // have to be kept until the labels can show them.
    Shop& shop = open({}, [](Shop& s) { s.set_currencies(37, 4); });
    EXPECT_EQ(text(shop, "CoinCount"), "37");
    EXPECT_EQ(text(shop, "DiamondCount"), "4");
    // Zero must show as "0", not as an empty label, and each setter has to refresh its own count
    // without a call to the other.
    shop.set_coins(0);
    shop.set_diamonds(12);
    EXPECT_EQ(text(shop, "CoinCount"), "0");
    EXPECT_EQ(text(shop, "DiamondCount"), "12");
}

TEST_F(ShopFixture, OpeningShowsThePlantTabWhateverTabWasAskedForAndClearsTheRequest) {
    // Asks for a tab other than the plant tab, so the visibility checks below cannot pass just
    // because nothing was requested.
    game.services().run_state.pending_shop_tab = 1;
    Shop& shop = open();
    // -1 stands for no request. Opening uses the request up, so a later opening does not meet it
    // again.
    EXPECT_EQ(game.services().run_state.pending_shop_tab, -1);
    for (const char* part : {"Bg", "PlantPreview", "StatAttack", "StatInterval", "StatRange",
                             "StatTarget", "PlantToUpgradeButton"})
        EXPECT_TRUE(shop.find_descendant(part)->is_visible_in_tree()) << part;
}

TEST_F(ShopFixture, OpeningPlaysTheMenuMusic) {
    // The battle track is started first, so the background track found afterwards must come from
    // opening the hub.
    game.services().bgm.play_battle();
    open();
    EXPECT_EQ(game.services().bgm.player()->stream_path(), game::BgmPlayer::BACKGROUND_TRACK);
}

TEST_F(ShopFixture, BackOnlyReportsOverABattleAndChangesScreenOtherwise) {
    // Shared by the first two hubs, so it reads 1 after the first press and 2 after the second.
    int backs = 0;
    Shop& overlay = open();
    overlay.back_requested.connect([&backs] { ++backs; });
    click(overlay, "BackButton");
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(log.contains("Shop: failed"));
    // The removal is completed by a frame; without it the old hub would still be on the stage when
    // the next one opens.
    overlay.remove_later();
    game.stage().frame(0.0);

    Shop& screen = open("scenes/nowhere");
    screen.back_requested.connect([&backs] { ++backs; });
    click(screen, "BackButton");
    // The signal is raised even when a back path is set and its scene fails to load; the path adds
    // a screen change and does not replace the report.
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(log.contains(spdlog::level::err,
                             "Shop: failed to load back scene 'scenes/nowhere' (error 1)."));
    screen.remove_later();
    game.stage().frame(0.0);

    Shop& full_screen = open("scenes/start_screen");
    // Only the stage is asked after this press, because the change of screen may have ended the
    // hub's life.
    click(full_screen, "BackButton");
    EXPECT_EQ(game.stage().current_screen_path(), "scenes/start_screen");
}

TEST_F(ShopFixture, TheItemsPageOpensOnceInsideTheHubWithItsCountsAndReportsThroughIt) {
    Shop& shop = open({}, [](Shop& s) { s.set_currencies(7, 2); });
    std::vector<std::string> bought;
    shop.item_purchased.connect([&bought](const std::string& id) { bought.push_back(id); });
    click(shop, "ItemTabButton");
    click(shop, "ItemTabButton");
    ShopItems* page = shop.items_page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parent(), &shop);
    // items_page() gives a single pointer and could not reveal a second page, so the children
    // themselves are counted after the two presses.
    size_t pages = 0;
    for (const auto& child : shop.children())
        pages += dynamic_cast<const ShopItems*>(child.get()) != nullptr ? 1u : 0u;
    EXPECT_EQ(pages, 1u);
    EXPECT_TRUE(page->back_scene_path.empty());
    EXPECT_EQ(page->coins(), 7);
    EXPECT_EQ(page->diamonds(), 2);
    EXPECT_FALSE(shop.find_descendant("PlantPreview")->is_visible_in_tree());

    // The hub's counts reach the page at once, and the page's buy goes up unchanged.
    shop.set_coins(20);
    shop.set_diamonds(5);
    EXPECT_EQ(page->coins(), 20);
    EXPECT_EQ(page->diamonds(), 5);
    EXPECT_EQ(text(shop, "CoinCount"), "20");
    // Emitted by hand, so only the passing on is tested: no item is pressed and no count has to
    // cover a price.
    page->item_purchased.emit("screen_bomb");
    EXPECT_EQ(bought, std::vector<std::string>{"screen_bomb"});

    // Going back closes it and the plant tab shows again. The page stays until the frame
    // ends, but the hub no longer hears it.
    page->back_requested.emit();
    // The hub forgets the page at once, though the element itself lives until the frame ends.
    EXPECT_EQ(shop.items_page(), nullptr);
    EXPECT_TRUE(shop.find_descendant("PlantPreview")->is_visible_in_tree());
    page->item_purchased.emit("heal_pot");
    EXPECT_EQ(bought.size(), 1u);
    // Ends the closed page's life, so `page` must not be used below. The next press has to build a
    // new page.
    game.stage().frame(0.0);
    click(shop, "ItemTabButton");
    EXPECT_NE(shop.items_page(), nullptr);
}

// Each page's way to the other closes it and opens the other in its place, with the hub's
// counts; the upgrades it reports go up unchanged.
TEST_F(ShopFixture, ThePagesSwapForEachOtherThroughTheirOwnTabs) {
    Shop& shop = open({}, [](Shop& s) { s.set_currencies(9, 3); });
    std::vector<std::string> upgrades;
    shop.upgrade_performed.connect(
        [&upgrades](const std::string& id, int cost, const std::string& currency) {
            // Joins the three arguments into one text, such as "corn 5 coins", so one comparison
            // covers id, cost and currency.
            upgrades.push_back(id + " " + std::to_string(cost) + " " + currency);
        });
    click(shop, "UpgradeTabButton");
    ShopUpgrade* upgrade = shop.upgrade_page();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->back_scene_path.empty());
    // Moves diamonds from 3 to 4 while coins stay at 9. The items page opened later must show 9
    // and 4, the hub's present counts and not those it opened with.
    shop.set_diamonds(4);
    EXPECT_EQ(text(*upgrade, "DiamondCount"), "4");
    upgrade->upgrade_performed.emit("corn", 5, "coins");
    EXPECT_EQ(upgrades, std::vector<std::string>{"corn 5 coins"});

    // Searched from the page, not the hub, so the page's own tab is pressed and not the hub's
    // button of the same name.
    click(*upgrade, "ItemTabButton");
    EXPECT_EQ(shop.upgrade_page(), nullptr);
    ASSERT_NE(shop.items_page(), nullptr);
    EXPECT_EQ(shop.items_page()->coins(), 9);
    EXPECT_EQ(shop.items_page()->diamonds(), 4);
    EXPECT_FALSE(shop.find_descendant("PlantPreview")->is_visible_in_tree());

    click(*shop.items_page(), "ItemToUpgradeButton");
    EXPECT_EQ(shop.items_page(), nullptr);
    ASSERT_NE(shop.upgrade_page(), nullptr);
    click(*shop.upgrade_page(), "BackButton");
    EXPECT_EQ(shop.upgrade_page(), nullptr);
    EXPECT_TRUE(shop.find_descendant("PlantPreview")->is_visible_in_tree());
    // Closed pages stay among the children until a frame ends, so the loop below would still find
    // them without this.
    game.stage().frame(0.0);
    for (const auto& child : shop.children()) {
        EXPECT_EQ(dynamic_cast<const ShopItems*>(child.get()), nullptr);
        EXPECT_EQ(dynamic_cast<const ShopUpgrade*>(child.get()), nullptr);
    }
}

TEST_F(ShopFixture, APageThatCannotOpenIsLoggedAndTheHubStaysAsItWas) {
    struct Case {
        const char* button;
        // A pointer to member lets each row choose which of the hub's two page paths to replace.
        std::string Shop::*setting;
        const char* path;
        const char* message;
    };
    // Two kinds of failure: a path that does not load, and a layout that loads with the wrong
    // root, where even the other shop page is refused. Both buttons leading to the upgrade page
    // are tried.
    for (const Case& c : {
             Case{"ItemTabButton", &Shop::items_scene_path, "scenes/no_such_page",
                  "Shop: 加载道具商店场景 'scenes/no_such_page' 失败。"},
             Case{"ItemTabButton", &Shop::items_scene_path, "scenes/pause_menu",
                  "Shop: 道具商店场景根节点不是 ShopItems 类型。"},
             Case{"UpgradeTabButton", &Shop::upgrade_scene_path, "scenes/no_such_page",
                  "Shop: 加载升级商店场景 'scenes/no_such_page' 失败。"},
             Case{"PlantToUpgradeButton", &Shop::upgrade_scene_path, "scenes/no_such_page",
                  "Shop: 加载升级商店场景 'scenes/no_such_page' 失败。"},
             Case{"UpgradeTabButton", &Shop::upgrade_scene_path, "scenes/shop_items",
                  "Shop: 升级商店场景根节点不是 ShopUpgrade 类型。"},
         }) {
        SCOPED_TRACE(c.button);
        // The third and fourth rows expect the same message, so a line left from one would let the
        // other pass.
        log.clear();
        Shop& shop = open();
        // Set after the hub has opened, so the path must be read at the press and not remembered
        // from set-up.
        shop.*c.setting = c.path;
        click(shop, c.button);
        EXPECT_TRUE(log.contains(spdlog::level::err, c.message));
        EXPECT_TRUE(shop.find_descendant("PlantPreview")->is_visible_in_tree());
        EXPECT_EQ(shop.items_page(), nullptr);
        EXPECT_EQ(shop.upgrade_page(), nullptr);
        shop.remove_later();
        game.stage().frame(0.0);
    }
}

}  // namespace
