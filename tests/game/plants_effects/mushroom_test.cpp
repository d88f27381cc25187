/*
 * Runs mushrooms through simulated time, records the coins and diamonds they announce and compares
 * them with the income rows they were given. The helper mushroom() plants one and wires its two
 * events to the lists coins and diamonds, while run() moves the game and the clock now together,
 * so a drop is stamped correctly only when time passes through run(). Tests that plant several
 * mushrooms and read the drops reset the lists and the clock for each. The last test puts a
 * mushroom on a real battle map to see who pays for the coins.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "effects_fixture.hpp"
#include "game/battle/battle_fixture.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/plants/mushroom_income.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::MushroomIncome;

// The roster's rows: (coins, seconds, diamond chance, chance growth) per level.
const MushroomIncome::IncomeTable ROSTER_ROWS{
    {{1, 12.0, 0.01, 0.0}, {1, 10.0, 0.05, 0.0}, {1, 8.0, 0.1, 0.05}}};

class MushroomTest : public EffectsFixture {
protected:
    struct Drop {
        Vec2 at;
        int count;
        double time;
    };
    std::vector<Drop> coins;
    std::vector<Drop> diamonds;
    double now = 0.0;

    MushroomIncome* mushroom(int level, const MushroomIncome::IncomeTable& rows = ROSTER_ROWS) {
        // The rows go in through plant's callback and not afterwards, because the production timer
        // already holds half the row's interval when plant returns.
        auto* made = plant<MushroomIncome>(level, [&](MushroomIncome& m) { m.level_stats = rows; });
        made->coin_produced.connect([this](Vec2 at, int n) { coins.push_back({at, n, now}); });
        made->diamond_produced.connect([this](Vec2 at, int n) {
            diamonds.push_back({at, n, now});
        });
        return made;
    }
    void run(double seconds) {
        // The small slack guards against rounding in the summed steps. A run of 0.55 s is 33
        // frames, and a sum falling a hair short would otherwise add a 34th.
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
            advance(1.0 / 60.0);
            // The clock moves after the step, so a drop carries the time at which its step began,
            // up to a frame early. Checks on drop times need a tolerance that covers this.
            now += 1.0 / 60.0;
        }
    }
};

TEST_F(MushroomTest, EachLevelTakesItsRow) {
    struct LevelCase {
        int level;
        size_t row;
    };
    // Levels outside 1 to 3 take the nearest row: 0 reads the first and 5 the last.
    const LevelCase cases[] = {{1, 0}, {2, 1}, {3, 2}, {0, 0}, {5, 2}};
    for (const auto& c : cases) {
        auto* m = mushroom(c.level);
        const auto& row = ROSTER_ROWS[c.row];
        EXPECT_EQ(m->amount(), row.amount) << "level " << c.level;
        EXPECT_DOUBLE_EQ(m->interval(), row.interval) << "level " << c.level;
        EXPECT_DOUBLE_EQ(m->diamond_chance(), row.diamond_chance) << "level " << c.level;
        EXPECT_DOUBLE_EQ(m->diamond_growth(), row.diamond_growth) << "level " << c.level;
        // The timer starts at half an interval, so a level 1 mushroom with its 12 s row first
        // produces after 6 s.
        EXPECT_DOUBLE_EQ(m->production_timer(), row.interval * 0.5) << "level " << c.level;
        m->parent()->remove_later();
        advance(1.0 / 60.0);
    }
}

TEST_F(MushroomTest, ProducesAfterHalfAnIntervalThenEveryInterval) {
    struct ClockCase {
        double speed_multiplier;
        std::vector<double> production_times;
    };
    // The multiplier divides the interval, and the first production comes after half of the
    // result. At 1.25, 12 s become 9.6 s and the first coin falls at 4.8 s. Zero and negative
    // values are raised to 0.05, which gives 240 s and a first coin at 120 s.
    const ClockCase cases[] = {
        {1.0, {6.0, 18.0, 30.0}},
        {1.25, {4.8, 14.4, 24.0}},  // 12 s last 9.6 s
        {0.0, {120.0}},             // counts as 0.05
        {-2.0, {120.0}},
    };
    for (const auto& c : cases) {
        coins.clear();
        now = 0.0;
        auto* m = mushroom(1);
        m->attack_speed_multiplier = c.speed_multiplier;
        run(c.production_times.back() + 0.5);
        // An assert, since the loop below uses the same index for both lists.
        ASSERT_EQ(coins.size(), c.production_times.size()) << "multiplier " << c.speed_multiplier;
        for (size_t i = 0; i < coins.size(); ++i)
            EXPECT_NEAR(coins[i].time, c.production_times[i], 1.5 / 60.0)
                << "multiplier " << c.speed_multiplier << " production " << i;
        m->parent()->remove_later();
        advance(1.0 / 60.0);
    }
}

TEST_F(MushroomTest, SleepAndStunDoNotPauseIt) {
    auto* m = mushroom(3);
    m->is_sleeping = true;
    m->apply_stun(100.0);
    // The level 3 row first produces after 4 s, so this run just covers it, while the stun of 100
    // s lasts far beyond.
    run(4.1);
    EXPECT_EQ(coins.size(), 1u);
}

TEST_F(MushroomTest, WithoutACellNothingIsProduced) {
    auto* m = mushroom(1);
    // This second setup takes away the cell that plant gave. The run then goes past the 6 s mark,
    // where level 1 would have produced.
    m->setup(nullptr, {});
    run(7.0);
    EXPECT_TRUE(coins.empty());
}

TEST_F(MushroomTest, WithoutTheGamesRandomSourceNothingIsLeftToChance) {
    // The services are withdrawn before planting, so no production can find a random source.
    game.stage().provide<game::Services>(nullptr);
    const MushroomIncome::IncomeTable certain{
        {{2, 1.0, 1.0, 0.0}, {2, 1.0, 1.0, 0.0}, {2, 1.0, 1.0, 0.0}}};
    mushroom(1, certain);
    // Productions fall at 0.5, 1.5 and 2.5 s. Each still pays its coins, at the exact centre,
    // while even a diamond chance of 1.0 yields nothing.
    run(2.6);

    ASSERT_EQ(coins.size(), 3u);
    for (const Drop& drop : coins)
        EXPECT_EQ(drop.at, CENTER) << "no scatter around the cell";
    EXPECT_TRUE(diamonds.empty()) << "no roll comes up, not even a certain one";
}

TEST_F(MushroomTest, EveryProductionGivesItsCoinsWhateverTheDiamondRollBrings) {
    const MushroomIncome::IncomeTable rows{
        {{3, 1.0, 0.5, 0.0}, {3, 1.0, 0.5, 0.0}, {3, 1.0, 0.5, 0.0}}};
    mushroom(1, rows);
    // Covers 21 productions, at 0.5 s and then each second up to 20.5 s. The diamond checks only
    // ask for at least one hit and one miss, and 21 fair rolls all falling the same way happens
    // about once in a million.
    run(20.6);
    ASSERT_EQ(coins.size(), 21u);
    for (const auto& drop : coins)
        EXPECT_EQ(drop.count, 3);
    EXPECT_GT(diamonds.size(), 0u);
    EXPECT_LT(diamonds.size(), coins.size());
    for (const auto& drop : diamonds)
        EXPECT_EQ(drop.count, 1);
}

TEST_F(MushroomTest, DiamondChanceGrowsWithEveryMissAndFallsBackAfterADiamond) {
    // Chance is the starting value and growth is added after each miss. In the last case the first
    // roll at 0 misses, the chance becomes 1 and the second hits, then it drops back to 0, which
    // gives miss, hit, miss, hit.
    struct GrowthCase {
        double chance;
        double growth;
        std::vector<bool> diamonds;  // production by production
    };
    // With chances of 0 and 1 the rolls decide nothing.
    const GrowthCase cases[] = {
        {0.0, 0.0, {false, false, false, false}},
        {1.0, 0.0, {true, true, true}},
        {0.0, 1.0, {false, true, false, true}},
    };
    for (const auto& c : cases) {
        coins.clear();
        diamonds.clear();
        now = 0.0;
        const MushroomIncome::IncomeRow row{1, 1.0, c.chance, c.growth};
        auto* m = mushroom(1, {row, row, row});
        for (size_t i = 0; i < c.diamonds.size(); ++i) {
            const size_t before = diamonds.size();
            // The first stretch passes the production at 0.5 s, and each further second holds
            // exactly one more, so one pass of the loop judges one production.
            run(i == 0 ? 0.55 : 1.0);
            ASSERT_EQ(coins.size(), i + 1);
            EXPECT_EQ(diamonds.size() > before, c.diamonds[i])
                << "chance " << c.chance << " growth " << c.growth << " production " << i;
        }
        m->parent()->remove_later();
        advance(1.0 / 60.0);
    }
}

TEST_F(MushroomTest, TheEffectiveChanceFollowsTheMissStreak) {
    // Level 3 of the roster: 0.1, growing by 0.05 per miss, whatever the rolls bring.
    MushroomIncome::IncomeTable rows = ROSTER_ROWS;
    // Shortened from 8 s so that 40 productions fit into about 40 s of game time. The chance and
    // its growth stay as in the roster.
    rows[2].interval = 1.0;
    auto* m = mushroom(3, rows);
    EXPECT_DOUBLE_EQ(m->effective_diamond_chance(), 0.1);
    size_t diamonds_before = 0;
    run(0.55);
    for (int production = 0; production < 40; ++production) {
        // Exactly one production has to fall between two looks, or the streak could not be matched
        // to its outcome.
        ASSERT_EQ(coins.size(), static_cast<size_t>(production) + 1);
        const bool diamond = diamonds.size() > diamonds_before;
        diamonds_before = diamonds.size();
        if (diamond) {
            EXPECT_EQ(m->miss_streak(), 0);
            EXPECT_DOUBLE_EQ(m->effective_diamond_chance(), 0.1);
        } else {
            EXPECT_GT(m->miss_streak(), 0);
            // Three misses give 0.25, and 18 reach the cap of 1.0. A diamond is thus due by the
            // 19th production at the latest, which is why 40 are enough for the final check
            // whatever the rolls bring.
            EXPECT_NEAR(m->effective_diamond_chance(), std::min(0.1 + 0.05 * m->miss_streak(), 1.0),
                        1e-12);
        }
        run(1.0);
    }
    EXPECT_GT(diamonds.size(), 0u);
}

TEST_F(MushroomTest, DropsLandAroundTheCellCentreAtIndependentPoints) {
    const MushroomIncome::IncomeRow row{1, 1.0, 1.0, 0.0};
    mushroom(1, {row, row, row});
    run(10.6);
    ASSERT_EQ(coins.size(), 11u);
    ASSERT_EQ(diamonds.size(), 11u);
    for (size_t i = 0; i < coins.size(); ++i) {
        for (const Drop* drop : {&coins[i], &diamonds[i]}) {
            const Vec2 offset = drop->at - CENTER;
            EXPECT_GE(offset.x, -30.0f);
            EXPECT_LE(offset.x, 30.0f);
            EXPECT_GE(offset.y, 0.0f);
            EXPECT_LE(offset.y, 16.0f);
        }
        // A coin and a diamond from the same production each draw their own point, so a shared
        // point would show up here as equality.
        EXPECT_NE(coins[i].at, diamonds[i].at);
    }
}

TEST_F(MushroomTest, RowsComeFromLayoutListsWithGrowthOptional) {
    MushroomIncome::IncomeTable table{};
    // Whole numbers are accepted where a fraction is expected, as with the 10 in the second row,
    // and a missing fourth value reads as zero growth.
    ASSERT_TRUE(MushroomIncome::read_level_stats(
        nlohmann::json::parse("[[1, 12.0, 0.01], [2, 10, 0.05, 0.0], [1, 8.0, 0.1, 0.05]]"),
        table));
    EXPECT_EQ(table[0].amount, 1);
    EXPECT_DOUBLE_EQ(table[0].diamond_growth, 0.0);
    EXPECT_EQ(table[1].amount, 2);
    EXPECT_DOUBLE_EQ(table[1].interval, 10.0);
    EXPECT_DOUBLE_EQ(table[2].diamond_growth, 0.05);

    // A list is taken when it has three rows of three or four numbers. A single bad row refuses
    // the whole list, even when the rows before it are good.
    const char* refused[] = {
        "[[1, 12.0, 0.01], [1, 10.0, 0.05]]",                       // two rows
        "[[1, 12.0], [1, 10.0, 0.05], [1, 8.0, 0.1]]",              // a short row
        "[[1, 12.0, 0.01], [1, 10.0, \"x\"], [1, 8.0, 0.1]]",       // not a number
        "[[1, 12.0, 0.01, 0, 9], [1, 10.0, 0.05], [1, 8.0, 0.1]]",  // a long row
        "{\"amount\": 1}",
    };
    for (const char* text : refused) {
        MushroomIncome::IncomeTable untouched = ROSTER_ROWS;
        EXPECT_FALSE(MushroomIncome::read_level_stats(nlohmann::json::parse(text), untouched))
            << text;
        EXPECT_EQ(untouched[1].interval, ROSTER_ROWS[1].interval) << text;
    }
}

// --- on a real battle map ---

class MushroomOnTheMapTest : public BattleFixture {
protected:
    // Builds by hand what plant() does in the other tests: a picture under the cell holds the
    // component. The tree owns both, so the returned pointer is only borrowed.
    MushroomIncome* plant_on_first_cell(game::BattleMap& map) {
        auto* cell = map.find_as<game::PlantCell>("GridLayer/Cell1");
        EXPECT_NE(cell, nullptr);
        auto* picture = cell->emplace_child<engine::Element>("PlacedPlant");
        auto made = std::make_unique<MushroomIncome>();
        made->level_stats = ROSTER_ROWS;
        auto* mushroom = picture->add_child(std::move(made));
        mushroom->setup(cell, {});
        return mushroom;
    }
};

// The mushroom only announces its income; the battle pays what it hears, once.
TEST_F(MushroomOnTheMapTest, TheBattleIsPaidOnlyThroughTheEvent) {
    // Without a listener the coins must stay as they were, which shows that the mushroom does not
    // pay the map itself. With one, the single production within 6.1 s must add exactly one coin,
    // as a second payment would make it two.
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "listening" : "nobody listening");
        auto* map = open("scenes/battle_map");
        ASSERT_NE(map, nullptr);
        const int coins_before = map->get_coins();
        auto* mushroom = plant_on_first_cell(*map);
        if (listening)
            mushroom->coin_produced.connect(
                [map](Vec2 at, int count) { map->_spawn_coins(at, count); });
        game.advance(6.1);
        EXPECT_EQ(map->get_coins(), coins_before + (listening ? 1 : 0));
    }
}

}  // namespace
}  // namespace vk_test
