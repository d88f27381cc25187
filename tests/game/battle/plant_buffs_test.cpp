/*
 * Checks how the talent, the two leaves and the weather combine into one set of values, and when
 * the plants receive it. Each test opens a battle, plants through the restore path, changes an
 * input on the map's PlantBuffs and then reads the fields of the attack components. Leaves run on
 * the wall clock, so the last test also steps through a pause.
 */
#include "game/battle/plant_buffs.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/battle/placed_plant.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "hero_battle_fixture.hpp"

using game::PlantBuffs;

namespace {

class PlantBuffsTest : public vk_test::HeroBattleFixture {
protected:
    // Returns null when no plant was placed, so callers assert before use. An index beyond the
    // map's cells throws.
    game::PlantAttackBase* plant_attack(size_t cell_index, const char* plant_id) {
        game::PlacedPlant* plant =
            map->_place_plant_for_restore(map->get_cells().at(cell_index), plant_id);
        return plant ? plant->attack() : nullptr;
    }
    PlantBuffs& buffs() const { return map->buffs(); }
};

}  // namespace

// Every change of an input reaches the plants at once, and every plant gets the same values.
TEST_F(PlantBuffsTest, LeavesTalentsAndWeatherCombineIntoEveryPlant) {
    constexpr PlantBuffs::WeatherTerms none{};
    constexpr PlantBuffs::WeatherTerms fog{.range = 0.9, .bonus_damage = 0.0};
    constexpr PlantBuffs::WeatherTerms sunny{.range = 1.0, .bonus_damage = 0.25};
    struct Case {
        const char* talent;
        bool speed_leaf;
        bool power_leaf;
        PlantBuffs::WeatherTerms weather;
        PlantBuffs::Buffs expected;
    };
    // Expected values are attack speed, bonus damage and range. Speed factors multiply:
    // swift_foe's 1.25 times the leaf's 1.2 gives 1.5. Damage terms add: power_strike's 0.25, the
    // power leaf's 0.5 and the sun's 0.25 give 1.0. Range follows the weather alone.
    const Case cases[] = {
        {"", false, false, none, {1.0, 0.0, 1.0}},
        {"", true, false, none, {1.2, 0.0, 1.0}},
        {"swift_foe", true, false, none, {1.5, -0.25, 1.0}},
        {"power_strike", true, false, fog, {0.9, 0.25, 0.9}},
        {"power_strike", false, true, sunny, {0.75, 1.0, 1.0}},
        {"swift_foe", false, true, fog, {1.25, 0.25, 0.9}},
        {"sunshine_bounty", true, true, sunny, {1.2, 0.75, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.talent) + (c.speed_leaf ? " speed leaf" : "") +
                     (c.power_leaf ? " power leaf" : ""));
        // A new battle for each case, so that no leaf of the case before is still running.
        ASSERT_NE(open_with("carrot", c.talent), nullptr);
        game::PlantAttackBase* pepper = plant_attack(0, "pepper");
        game::PlantAttackBase* corn = plant_attack(1, "corn");
        ASSERT_NE(pepper, nullptr);
        ASSERT_NE(corn, nullptr);
        // The inputs change after planting and no clock step follows, so the plants already
        // standing must be updated by these calls themselves.
        buffs().set_weather(c.weather);
        if (c.speed_leaf)
            buffs().start_speed_leaf();
        if (c.power_leaf)
            buffs().start_power_leaf();
        for (const game::PlantAttackBase* attack : {pepper, corn}) {
            EXPECT_DOUBLE_EQ(attack->attack_speed_multiplier, c.expected.attack_speed);
            EXPECT_DOUBLE_EQ(attack->bonus_damage, c.expected.bonus_damage);
            EXPECT_DOUBLE_EQ(attack->weather_range_multiplier, c.expected.range);
        }
        const nlohmann::json reported = map->report()["buffs"];
        EXPECT_DOUBLE_EQ(reported["attack_speed"].get<double>(), c.expected.attack_speed);
        EXPECT_DOUBLE_EQ(reported["bonus_damage"].get<double>(), c.expected.bonus_damage);
        EXPECT_DOUBLE_EQ(reported["range"].get<double>(), c.expected.range);
    }
}

TEST_F(PlantBuffsTest, ChangedTalentTermsReplaceThePlantsValuesInsteadOfAddingUp) {
    ASSERT_NE(open_with("carrot", "power_strike"), nullptr);
    game::PlantAttackBase* attack = plant_attack(0, "pepper");
    ASSERT_NE(attack, nullptr);
    PlantBuffs::TalentTerms cursed = buffs().talent();
    // power_strike brings 0.25, so taking 0.25 away leaves 0.0. Adding the new term to the plant's
    // old value would leave 0.25 instead.
    cursed.bonus_damage -= 0.25;
    buffs().set_talent(cursed);
    buffs().refresh();
    // Further battle time must not shift the values, since a refresh writes the combined result
    // afresh.
    game.advance(1.0);
    EXPECT_DOUBLE_EQ(attack->bonus_damage, 0.0);
    EXPECT_DOUBLE_EQ(attack->attack_speed_multiplier, 0.75);
}

// Leaves count wall-clock time, which runs on in a pause; the plants notice the end at the
// first refresh once the battle runs again.
TEST_F(PlantBuffsTest, ALeafBoughtInAPauseEndsByTheWallClock) {
    ASSERT_NE(open_with("carrot"), nullptr);
    game::PlantAttackBase* attack = plant_attack(0, "pepper");
    ASSERT_NE(attack, nullptr);
    game.stage().set_paused(true);
    buffs().start_speed_leaf();
    buffs().start_power_leaf();
    game.advance(9.5);
    EXPECT_TRUE(buffs().speed_leaf_running());
    // A second leaf restarts the time from now; its factor stays.
    buffs().start_speed_leaf();
    // The factor is still 1.2, not 1.2 times 1.2 = 1.44.
    EXPECT_DOUBLE_EQ(attack->attack_speed_multiplier, PlantBuffs::SPEED_LEAF_MULTIPLIER);
    // This is 12 s after the first purchase and 2.5 s after the second speed leaf. The power leaf
    // was not renewed and has run out, while the speed leaf goes on.
    game.advance(2.5);
    EXPECT_TRUE(buffs().speed_leaf_running());
    EXPECT_FALSE(buffs().power_leaf_running());
    EXPECT_DOUBLE_EQ(attack->bonus_damage, PlantBuffs::POWER_LEAF_DAMAGE_BONUS);
    game.stage().set_paused(false);
    game.advance(PlantBuffs::REFRESH_INTERVAL);
    EXPECT_DOUBLE_EQ(attack->bonus_damage, 0.0);
    EXPECT_DOUBLE_EQ(attack->attack_speed_multiplier, PlantBuffs::SPEED_LEAF_MULTIPLIER);
    // With the 2.5 s spent in the pause, more than 10.5 s have passed since the restart, so the
    // speed leaf is over as well.
    game.advance(8.0);
    EXPECT_FALSE(buffs().speed_leaf_running());
    EXPECT_DOUBLE_EQ(attack->attack_speed_multiplier, 1.0);
}
