/*
 * Checks what a chosen talent does to a battle from its set-up on: to coins, castle, plant buffs,
 * drop chances, plant levels and the shop's items. The tests prepare the run state or the
 * hand-over store first, then open a battle with a hero and a talent, and read the outcome from
 * the map, its report and the log. That order matters, because the talent is applied while the
 * battle opens. The selection in the run state is used up in the process, also when the battle is
 * restored or the talent is unknown.
 */
#include "game/battle/talents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/value.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/services/hand_over_store.hpp"
#include "hero_battle_fixture.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using game::BattleMap;
using vk_test::HeroBattleFixture;

namespace {

class TalentsTest : public HeroBattleFixture {
protected:
    // Looked up anew on each call, since opening another battle replaces the map that the manager
    // belongs to.
    game::WaveManager& waves() const {
        return vk_test::found_at<game::WaveManager>(*map, "WaveManager");
    }
    // Records a failure and still returns null, so callers must assert on the result before using
    // it.
    static game::PlantAttackBase* attack_of(const game::PlacedPlant& plant) {
        game::PlantAttackBase* attack = plant.attack();
        if (!attack)
            ADD_FAILURE() << "the plant has no attack component";
        return attack;
    }
};

}  // namespace

TEST_F(TalentsTest, EachTalentChangesTheBattleItStartsAndSaysSo) {
    struct Case {
        const char* talent;
        const char* hero;
        int coins;
        int castle;  // hit points and maximum
        double attack_speed;
        double bonus;
        double coin_drops;
        bool items_blocked;
        const char* log_line;
    };
    // Without a talent a battle has 10 coins, a castle of 10 for the carrot and multipliers of
    // 1.0, so each row differs from that only where its talent acts. tough_shield takes 3 from the
    // hero's own castle: 10 becomes 7 for carrot and cabbage, and the broccoli's 12 becomes 9.
    const Case cases[] = {
        {"sunshine_bounty", "carrot", 20, 10, 1.0, 0.0, 0.9, false,
         "[Talent] 阳光丰收: +10 金币,金币掉率 ×0.9"},
        {"swift_foe", "carrot", 10, 10, 1.25, -0.25, 1.0, false,
         "[Talent] 迅捷之敌: 攻速 ×1.25, 攻击力 -0.25"},
        {"power_strike", "cabbage", 10, 10, 0.75, 0.25, 1.0, false,
         "[Talent] 强力打击: 攻击力 +0.25, 攻速 ×0.75"},
        {"vital_burst", "carrot", 10, 10, 1.0, 0.0, 1.0, true,
         "[Talent] 生机勃发: 所有植物等级=2, 商店道具禁用"},
        {"tough_shield", "broccoli", 10, 9, 1.0, 0.0, 1.0, false,
         "[Talent] 坚韧护盾: 初始血量-3, 每波 +1 护盾"},
        {"tough_shield", "cabbage", 10, 7, 1.0, 0.0, 1.0, false,
         "[Talent] 坚韧护盾: 初始血量-3, 每波 +1 护盾"},
        {"tough_shield", "carrot", 10, 7, 1.0, 0.0, 1.0, false,
         "[Talent] 坚韧护盾: 初始血量-3, 每波 +1 护盾"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.talent) + " with " + c.hero);
        vk_test::LogCapture log;
        std::vector<int> coin_events;
        ASSERT_NE(open_with(c.hero, c.talent,
                            [&coin_events](BattleMap& m) {
                                // Connected before the talent is applied, so that a coin change
                                // made during the set-up is recorded too.
                                m.coins_changed.connect(
                                    [&coin_events](int coins) { coin_events.push_back(coins); });
                            }),
                  nullptr);
        EXPECT_TRUE(log.contains(c.log_line));
        EXPECT_EQ(map->get_coins(), c.coins);
        // The signal may fire only when the talent really moves the coins away from the opening
        // 10.
        EXPECT_EQ(coin_events.empty(), c.coins == 10);
        EXPECT_EQ(map->get_castle_hp(), c.castle);
        // The maximum falls together with the hit points, so the castle starts full, not damaged.
        EXPECT_EQ(map->get_max_castle_hp(), c.castle);
        EXPECT_DOUBLE_EQ(map->buffs().talent().attack_speed, c.attack_speed);
        EXPECT_DOUBLE_EQ(map->buffs().talent().bonus_damage, c.bonus);
        EXPECT_DOUBLE_EQ(map->drops().coin_drop_multiplier, c.coin_drops);
        EXPECT_EQ(map->talents().block_items, c.items_blocked);
        EXPECT_EQ(map->report()["talent"], c.talent);
        // The choice is cleared once used, so the next battle does not inherit it.
        EXPECT_TRUE(game.services().run_state.selected_talent.empty());
    }
}

// Waves of 5 seconds start at 5 and 10. The test looks at 5.1 and 10.1, just past each start, and
// finds one more shield point each time; the first wave gives none.
TEST_F(TalentsTest, ToughShieldAddsAShieldPointFromTheSecondWaveOn) {
    ASSERT_NE(
        open_with("carrot", "tough_shield",
                  [](BattleMap& m) {
                      vk_test::found_at<game::WaveManager>(m, "WaveManager").set_wave_time(5.0);
                  }),
        nullptr);
    EXPECT_EQ(waves().get_current_wave(), 1);
    EXPECT_EQ(map->get_castle_shield(), 0);
    game.advance(5.1);
    EXPECT_EQ(waves().get_current_wave(), 2);
    EXPECT_EQ(map->get_castle_shield(), 1);
    game.advance(5.0);
    EXPECT_EQ(waves().get_current_wave(), 3);
    EXPECT_EQ(map->get_castle_shield(), 2);
}

TEST_F(TalentsTest, PlantsTakeTheTalentValuesFromTheirFirstShot) {
    ASSERT_NE(open_with("carrot", "power_strike"), nullptr);
    game::PlantCell* cell = map->get_cells().front();
    game::PlacedPlant* plant = map->_place_plant_for_restore(cell, "pepper");
    ASSERT_NE(plant, nullptr);
    game::PlantAttackBase* attack = attack_of(*plant);
    ASSERT_NE(attack, nullptr);
    // No frame passes between planting and this read, so the values are already set when the plant
    // is placed and hold for its first shot.
    EXPECT_DOUBLE_EQ(attack->attack_speed_multiplier, 0.75);
    EXPECT_DOUBLE_EQ(attack->bonus_damage, 0.25);
}

TEST_F(TalentsTest, VitalVegetableEmptiesTheWalletAndSeedsEachLoadoutPlantOnce) {
    struct Case {
        std::vector<std::string> loadout;
        size_t seeded;
    };
    // Four corn count as one plant, the empty slot is skipped and the second pepper ignored, which
    // leaves 2. Four different plants are cut to 3, and with an empty loadout 3 plants are seeded
    // all the same.
    for (const Case& c :
         {Case{{"corn", "corn", "corn", "corn"}, 1}, Case{{"pepper", "", "onion", "pepper"}, 2},
          Case{{"pepper", "onion", "corn", "tomato"}, 3}, Case{{}, 3}}) {
        SCOPED_TRACE(testing::PrintToString(c.loadout));
        // Set before the battle opens, because the seeding happens during the set-up.
        game.services().run_state.selected_loadout = c.loadout;
        vk_test::LogCapture log;
        ASSERT_NE(open_with("carrot", "vital_vegetable"), nullptr);
        EXPECT_EQ(map->get_coins(), 0);
        EXPECT_EQ(map->placement().plants_by_cell().size(), c.seeded);
        EXPECT_TRUE(log.contains("[Talent] 生机蔬菜: 初始金币=0, 自动种 3 棵"));
    }
}

TEST_F(TalentsTest, VitalBurstBuildsEveryPlantAtLevelTwoThisBattleOnly) {
    // Pepper starts above level 2 to show that the talent sets the level and does not just raise
    // lower ones.
    game.services().run_state.owned_plants = {{"pepper", 3}};
    ASSERT_NE(open_with("carrot", "vital_burst"), nullptr);
    // Plants that were not owned before get an entry as well, as at() throws for a missing one.
    for (const game::PlantDef& plant : game::PlantRoster::plants())
        EXPECT_EQ(game.services().run_state.owned_plants.at(std::string(plant.id)), 2) << plant.id;
    game::PlacedPlant* planted = map->_place_plant_for_restore(map->get_cells().front(), "corn");
    ASSERT_NE(planted, nullptr);
    const game::PlantAttackBase* attack = attack_of(*planted);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->level, 2);

    // Opening a battle without the talent puts the levels back to 1, so neither the 2 nor the
    // pepper's earlier 3 carries over.
    ASSERT_NE(open_with("carrot"), nullptr);  // the next fresh battle
    for (const auto& [plant, level] : game.services().run_state.owned_plants)
        EXPECT_EQ(level, 1) << plant;
}

TEST_F(TalentsTest, SunshineBountyLowersEveryCoinDropChance) {
    ASSERT_NE(open_with("carrot", "sunshine_bounty"), nullptr);
    game::EnemyBase* enemy = tough_enemy({}, 1.0);
    enemy->coin_drop_chance = 0.5;
    // With one coin per drop, the gain in coins is also the number of drops.
    enemy->coin_drop_amount = 1;
    // Over many kills the share of drops lands near 0.5 x 0.9, not 0.5.
    int drops = 0;
    constexpr int KILLS = 4000;
    // A fixed seed makes the share the same on each run.
    game.services().random.reseed(1234);
    for (int i = 0; i < KILLS; ++i) {
        const int before = map->get_coins();
        // Rolls the drop for the same living enemy again and again, which avoids 4000 real kills.
        map->drops().roll(*enemy);
        drops += map->get_coins() - before;
    }
    // The expected spread over 4000 rolls is about 0.008, so 0.025 leaves room for chance, while
    // an unchanged 0.5 would be 0.05 off and fail.
    EXPECT_NEAR(static_cast<double>(drops) / KILLS, 0.45, 0.025);
}

TEST_F(TalentsTest, ARestoredBattleAppliesNoTalentButClearsItAllTheSame) {
    // An empty map is enough to mark the battle as restored; only the presence of the entry
    // matters to this test.
    game.services().hand_over.put(game::HandOverStore::RESTORE_SAVE,
                                  engine::Value(engine::Value::Map{}));
    vk_test::LogCapture log;
    ASSERT_NE(open_with("broccoli", "sunshine_bounty"), nullptr);
    EXPECT_FALSE(log.contains("[Talent]"));
    // The talent would have made it 20 coins.
    EXPECT_EQ(map->get_coins(), 10);
    EXPECT_EQ(map->report()["talent"], "");
    EXPECT_TRUE(game.services().run_state.selected_talent.empty());
}

TEST_F(TalentsTest, AnUnknownTalentOnlyWarns) {
    vk_test::LogCapture log;
    ASSERT_NE(open_with("carrot", "lucky_leek"), nullptr);
    // The battle still opens with its normal values; the warning is the only trace of the unknown
    // name.
    EXPECT_TRUE(log.contains(spdlog::level::warn, "[BattleMap] unknown talent 'lucky_leek'"));
    EXPECT_EQ(map->get_coins(), 10);
    EXPECT_EQ(map->get_castle_hp(), 10);
    EXPECT_EQ(map->report()["talent"], "");
    EXPECT_TRUE(game.services().run_state.selected_talent.empty());
}
