// A battle started from the command line: the choices reach the run state, and the wallet
// asked for reaches the first battle only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/ui/label.hpp"
#include "game/app/launch_options.hpp"
#include "game/app/quick_battle.hpp"
#include "game/battle/starting_funds.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using game::BattleMap;
using game::HandOverStore;
using game::StartingFunds;
using vk_test::BattleFixture;

namespace {

// Reads the text on the map, so that a test can check the displayed amount apart from the wallet's
// own number.
std::string text_of(const BattleMap& map, const char* label) {
    return vk_test::found_at<engine::Label>(map, label).text();
}

}  // namespace

TEST_F(BattleFixture, QuickBattleWalletReachesTheFirstBattleOnlyAndARetryStartsAsUsual) {
    game::LaunchOptions options;
    options.hero = "carrot";
    options.talent = "swift_foe";
    options.difficulty = 2;
    options.coins = 50;
    options.diamonds = 7;
    options.loadout = {"eggplant"};
    auto& services = game.services();
    // Writes the choices into the run state and the hand-over store. No battle opens here, so the
    // checks below see them before a map has read them.
    game::QuickBattle::choose(services, options, 2);

    const auto& run = services.run_state;
    EXPECT_EQ(run.selected_level, 2);
    EXPECT_EQ(run.selected_difficulty, 2);
    EXPECT_EQ(run.selected_character, "carrot");
    // A loadout of one plant is filled up to four slots with empty names.
    EXPECT_EQ(run.selected_loadout, (std::vector<std::string>{"eggplant", "", "", ""}));
    EXPECT_EQ(run.selected_talent, "swift_foe");
    // The hero goes to both places, the run state and the hand-over store.
    EXPECT_EQ(services.hand_over.get(HandOverStore::SELECTED_CHARACTER).as_text(), "carrot");

    BattleMap* first = open("scenes/battle_map_2", 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_coins(), 50);
    EXPECT_EQ(first->get_diamonds(), 7);
    EXPECT_EQ(text_of(*first, "CoinLabel"), "50");
    EXPECT_EQ(text_of(*first, "DiamondLabel"), "7");
    // Opening the battle uses the amounts up. That is why the retry below, opened without another
    // choice, starts with 10 coins and 0 diamonds.
    EXPECT_FALSE(services.hand_over.has(StartingFunds::COINS));
    EXPECT_FALSE(services.hand_over.has(StartingFunds::DIAMONDS));

    BattleMap* retry = open("scenes/battle_map_2", 2);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->get_coins(), 10);
    EXPECT_EQ(retry->get_diamonds(), 0);
    EXPECT_EQ(text_of(*retry, "CoinLabel"), "10");
}

TEST_F(BattleFixture, QuickBattleWeatherHoldsInTheFirstBattleOnly) {
    weather.clear();
    // "none" is a choice like the others: the map must report it as its weather, not fall back to
    // a draw of its own.
    for (const char* id : {"fog", "rain", "storm", "sunny", "none"}) {
        game::LaunchOptions options;
        options.weather = id;
        // Chosen again for each round, because opening the map takes the forced weather out of the
        // store.
        game::QuickBattle::choose(game.services(), options, 1);
        BattleMap* map = open("scenes/battle_map");
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->weather().id(), id);
        EXPECT_FALSE(game.services().hand_over.has(game::Weather::FORCED)) << id;
    }
}

TEST_F(BattleFixture, QuickBattleWithoutChoicesKeepsTheUsualStart) {
    // Options left at their defaults must lead to the usual hero, the full loadout, no talent and
    // the ordinary wallet.
    game::QuickBattle::choose(game.services(), game::LaunchOptions{}, 1);
    const auto& run = game.services().run_state;
    EXPECT_EQ(run.selected_character, "broccoli");
    EXPECT_EQ(run.selected_loadout,
              (std::vector<std::string>{"pepper", "corn", "onion", "tomato"}));
    EXPECT_TRUE(run.selected_talent.empty());
    BattleMap* map = open("scenes/battle_map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->get_coins(), 10);
    EXPECT_EQ(map->get_diamonds(), 0);
}

TEST_F(BattleFixture, AStartingAmountThatIsNoAmountIsLoggedRemovedAndTheWalletStartsAsUsual) {
    // Text that looks like a number, a negative, a fraction, one more than the limit and a list.
    // Text is refused by its type, although "50" would be in range.
    const std::vector<engine::Value> unusable = {
        engine::Value("50"), engine::Value(-1), engine::Value(12.5),
        engine::Value(StartingFunds::MAX_AMOUNT + 1), engine::Value(engine::Value::List{})};
    for (const engine::Value& value : unusable) {
        auto& store = game.services().hand_over;
        store.put(StartingFunds::COINS, value);
        // A good amount beside the bad one: the two are judged apart, so 3 diamonds arrive while
        // the coins stay at 10.
        store.put(StartingFunds::DIAMONDS, engine::Value(3));
        // Starts before the map opens, because the warning comes while the wallet is being set up.
        vk_test::LogCapture log;
        BattleMap* map = open("scenes/battle_map");
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->get_coins(), 10);
        EXPECT_EQ(map->get_diamonds(), 3);
        EXPECT_TRUE(log.contains(spdlog::level::warn,
                                 "[BattleMap] starting_coins is not a whole number from 0 to "
                                 "1000000; the wallet keeps its start."));
        // The refused value is taken out too, so it cannot reach the next battle and warn again.
        EXPECT_FALSE(store.has(StartingFunds::COINS));
    }
}
