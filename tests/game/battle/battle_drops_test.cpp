/*
 * Checks what a killed enemy drops, with the random rolls made predictable. A second random source
 * with the same seed reveals the first number in advance, and the battle's source is reseeded
 * before each kill, so chances can be set exactly at that number or just above it. Tests then
 * compare the totals, the coin events, the labels and the pictures in the coin layer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/core/random_source.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/coin.hpp"
#include "game/battle/diamond.hpp"
#include "support/found.hpp"

using engine::Vec2;
using game::BattleMap;
using vk_test::BattleFixture;

namespace {

constexpr uint64_t SEED = 20240611;
const Vec2 KILL_SPOT{900.0f, 800.0f};

struct Drop {
    double coin_chance = 0.0;
    int coin_amount = 1;
    double diamond_chance = 0.0;
};

// Kills rolled against the battle's own seeded random source; a twin source with the same
// seed tells which numbers the rolls are going to draw.
class DropsTest : public BattleFixture {
protected:
    BattleMap* map = nullptr;
    engine::Element* coin_layer = nullptr;
    std::vector<int> coin_events;
    // The number the first roll after a reseed will get.
    double first_draw = 0.0;

    void SetUp() override {
        BattleFixture::SetUp();
        map = open("scenes/battle_map");
        ASSERT_NE(map, nullptr);
        coin_layer = map->find("CoinLayer");
        // Connected after the map opens, so the list holds only later changes.
        map->coins_changed.connect([this](int coins) { coin_events.push_back(coins); });
        engine::RandomSource twin(SEED);
        first_draw = twin.real();
    }

    // Adds an enemy at the kill spot and kills it at once. A failed assertion here leaves only
    // this helper, and the calling test goes on.
    void kill(const Drop& drop) {
        game::EnemyBase* enemy = add_enemy(*map, "scenes/green_caterpillar",
                                           {KILL_SPOT, KILL_SPOT + Vec2{500.0f, 0.0f}});
        ASSERT_NE(enemy, nullptr);
        enemy->coin_drop_chance = drop.coin_chance;
        enemy->coin_drop_amount = drop.coin_amount;
        enemy->diamond_drop_chance = drop.diamond_chance;
        map->register_enemy(enemy);
        // Reseeded after the enemy is set up, so numbers drawn during setup cannot shift the
        // rolls.
        game.services().random.reseed(SEED);
        enemy->apply_damage(1e9);
    }

    // Horizontal distances of the dropped pictures of one kind from the kill spot, sorted so that
    // child order does not matter.
    template <class Picture>
    std::vector<float> offsets() const {
        std::vector<float> xs;
        for (const auto& child : coin_layer->children())
            if (dynamic_cast<Picture*>(child.get()))
                xs.push_back(child->position().x - KILL_SPOT.x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
};

}  // namespace

TEST_F(DropsTest, CoinsDropOnlyWhenTheDrawIsBelowTheChance) {
    // The chance equals the draw, and the comparison is strict, so nothing drops and the starting
    // 10 coins remain.
    kill({first_draw, 3, 0.0});
    EXPECT_EQ(map->get_coins(), 10);
    EXPECT_TRUE(offsets<game::Coin>().empty());
    EXPECT_TRUE(coin_events.empty());

    // The next larger double is just enough. Three coins lie 28 apart around the spot and raise
    // the total to 13 in a single event.
    kill({std::nextafter(first_draw, 1.0), 3, 0.0});
    EXPECT_EQ(map->get_coins(), 13);
    EXPECT_EQ(offsets<game::Coin>(), (std::vector<float>{-28.0f, 0.0f, 28.0f}));
    EXPECT_EQ(coin_events, std::vector<int>{13});
    EXPECT_EQ(vk_test::found_at<engine::Label>(*map, "CoinLabel").text(), "13");
    EXPECT_EQ(map->report()["kills"], 2);
}

TEST_F(DropsTest, TheCoinFactorScalesTheChanceAndAChanceOfNoneDrawsNothing) {
    map->drops().coin_drop_multiplier = first_draw;  // 1.0 x factor: exactly the draw
    kill({1.0, 1, 0.0});
    EXPECT_EQ(map->get_coins(), 10);

    // No coin chance, so the diamond roll gets the first number.
    map->drops().coin_drop_multiplier = 0.0;
    // The diamond chance is just above the first draw. Had the coin roll used up that number, the
    // diamond would be judged by the second.
    kill({1.0, 1, std::nextafter(first_draw, 1.0)});
    EXPECT_EQ(map->get_coins(), 10);
    EXPECT_EQ(map->get_diamonds(), 1);
    EXPECT_EQ(offsets<game::Diamond>(), std::vector<float>{0.0f});
    EXPECT_EQ(vk_test::found_at<engine::Label>(*map, "DiamondLabel").text(), "1");
}

TEST_F(DropsTest, ADropOfNoCoinsShowsNothingButStillReports) {
    kill({1.0, 0, 0.0});
    EXPECT_EQ(map->get_coins(), 10);
    EXPECT_TRUE(offsets<game::Coin>().empty());
    // The roll succeeded with an amount of 0, so the event repeats the unchanged total; a failed
    // roll sends none.
    EXPECT_EQ(coin_events, std::vector<int>{10});
}
