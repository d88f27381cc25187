/*
 * Checks the weather of a battle: how it is rolled or forced, what it shows on the map, and how it
 * acts on enemies and plants. Most tests fix the weather through the fixture before opening the
 * battle, because it is settled during the set-up; enemies and plants added later must still feel
 * it. The storm is tested in two ways, by calling strike() directly to count its targets and by
 * letting battle time pass to check its rhythm. Time moves only through game.advance(), so the
 * expected values follow from the seconds added up.
 */
#include "game/battle/weather.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/anim/animated_picture.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/random_source.hpp"
#include "engine/core/stage.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/notice_panel.hpp"
#include "game/battle/weather_look.hpp"
#include "game/plants/lightning_bolt.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/services/hand_over_store.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using game::BattleMap;
using game::Weather;

namespace {

// The helpers work on `map`, which open_in() sets, so that call has to come first.
class WeatherTest : public vk_test::BattleFixture {
protected:
    // The weather must be stored before open(), since the battle takes it up while it is being set
    // up. The tweak also runs during open() and can remove spawners.
    BattleMap* open_in(std::string_view weather_id, const Tweak& before_set_up = {}) {
        weather = std::string(weather_id);
        map = open("scenes/battle_map", 1, before_set_up);
        return map;
    }

    // A plain registered enemy walking right from `from`, far enough never to arrive.
    game::EnemyBase* walker(engine::Vec2 from = {400.0f, 700.0f}) {
        // Built by hand, so that its speed and health are known. At 100 units a second the path of
        // 5000 lasts 50 seconds, longer than the tests using it run. The map owns the enemy; the
        // returned pointer only watches it.
        auto enemy = std::make_unique<game::EnemyBase>();
        enemy->move_speed = 100.0;
        enemy->max_health = 10000.0;
        enemy->waypoints = {from, from + engine::Vec2{5000.0f, 0.0f}};
        enemy->emplace_child<engine::AnimatedPicture>()->set_name("Sprite");
        game::EnemyBase* added = map->add_child(std::move(enemy));
        map->register_enemy(added);
        return added;
    }

    // Plants without buying, in the first `count` cells or in as many as there are. The result
    // holds the attacks of the whole map, so it equals the new plants only on an empty field.
    std::vector<game::PlantAttackBase*> plant(size_t count) {
        const auto cells = map->get_cells();
        for (size_t i = 0; i < count && i < cells.size(); ++i)
            map->_place_plant_for_restore(cells[i], "pepper");
        return map->placement().attack_components();
    }

    // Looks only at the map's direct children, which is where a strike leaves its bolt.
    size_t bolts() const {
        size_t count = 0;
        for (const auto& child : map->children())
            count += dynamic_cast<const game::LightningBolt*>(child.get()) != nullptr ? 1u : 0u;
        return count;
    }

    // No wave brings enemies of its own.
    static void without_spawners(BattleMap& m) {
        for (const char* name : {"CaterpillarDemo", "CockroachDemo", "AntDemo"})
            drop_child(m, name);
    }

    BattleMap* map = nullptr;
};

}  // namespace

TEST(WeatherRollTest, FourInTenBattlesHaveWeatherAndEachOfTheFourIsAsLikely) {
    engine::RandomSource random(2024);
    constexpr int ROLLS = 40000;
    std::map<std::string_view, int> counts;
    for (int i = 0; i < ROLLS; ++i)
        ++counts[Weather::roll(&random)];
    // With 40000 rolls the spread is about 0.0025 here and 0.0015 for a single weather, so both
    // tolerances are about four times the chance error.
    EXPECT_NEAR(counts[Weather::NONE] / double(ROLLS), 0.6, 0.01);
    for (std::string_view id : Weather::WEATHER_IDS)
        EXPECT_NEAR(counts[id] / double(ROLLS), 0.1, 0.006) << id;
    // The lookups above would themselves add a missing id, so this shows that no sixth value was
    // ever rolled.
    EXPECT_EQ(counts.size(), 5u);
    // Nothing is left to chance without a source.
    EXPECT_EQ(Weather::roll(nullptr), Weather::NONE);
}

TEST_F(WeatherTest, EachWeatherShowsItsIconAndNoticeAndActsOnEnemiesAndPlants) {
    struct Case {
        const char* id;
        const char* name;  // empty: no notice
        const char* text;
        double enemy_speed;
        double range;
        double bonus;
    };
    const Case cases[] = {
        {"fog", "浓浓迷雾", "植物的攻击范围减少", 1.0, 0.9, 0.0},
        {"rain", "绵绵阴雨", "怪物的移动速度加快", 1.1, 1.0, 0.0},
        {"storm", "雷雨突袭", "会随机劈中一个目标造成眩晕", 1.0, 1.0, 0.0},
        {"sunny", "晴空万里", "全体植物伤害提升", 1.0, 1.0, 0.25},
        {"none", "", "", 1.0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(open_in(c.id), nullptr);
        // For "none" the icon node still exists but is hidden and has no picture, while the notice
        // and the look are not created at all.
        const bool holds = std::string(c.id) != "none";
        EXPECT_EQ(map->weather().id(), c.id);
        EXPECT_EQ(map->report()["weather"], c.id);

        const auto& icon = vk_test::found_at<engine::Picture>(*map, "WeatherIcon");
        const engine::Vec2 hp_label = map->find("HpLabel")->position();
        EXPECT_EQ(icon.position(), hp_label + engine::Vec2(28.0f, 78.0f));
        EXPECT_EQ(icon.size(), engine::Vec2(160.0f, 160.0f));
        EXPECT_EQ(icon.visible(), holds);
        EXPECT_EQ(icon.picture(), holds ? "assets/ui/weather_" + std::string(c.id) + ".png" : "");

        const auto* notice = map->find_as<game::NoticePanel>("WeatherNotice");
        ASSERT_EQ(notice != nullptr, holds);
        if (notice) {
            EXPECT_EQ(vk_test::found_at<engine::Label>(*notice, "Lines/Title").text(), c.name);
            EXPECT_EQ(vk_test::found_at<engine::Label>(*notice, "Lines/Text").text(), c.text);
            EXPECT_EQ(notice->global_rect(), engine::Rect(930.0f, 470.0f, 700.0f, 190.0f));
        }
        EXPECT_EQ(map->find_as<game::WeatherLook>("WeatherLook") != nullptr, holds);
        EXPECT_EQ(map->find("StormTimer") != nullptr, std::string(c.id) == "storm");

        // An enemy that comes after the set-up walks at the weather's pace.
        game::EnemyBase* enemy = walker();
        const float start = enemy->global_position().x;
        game.advance(1.0);
        EXPECT_DOUBLE_EQ(enemy->weather_speed_multiplier, c.enemy_speed);
        // In one second the enemy covers 100 units, or 110 in rain. The storm does not disturb
        // this, as its first strike is due only after 20 seconds.
        EXPECT_NEAR(enemy->global_position().x - start, 100.0 * c.enemy_speed, 1.0);
        // Plants get the reach and the bonus through the plant buffs.
        game::PlantAttackBase* attack = plant(1).front();
        EXPECT_DOUBLE_EQ(attack->weather_range_multiplier, c.range);
        EXPECT_DOUBLE_EQ(attack->bonus_damage, c.bonus);
        EXPECT_DOUBLE_EQ(map->report()["buffs"]["range"].get<double>(), c.range);
        EXPECT_DOUBLE_EQ(map->report()["buffs"]["bonus_damage"].get<double>(), c.bonus);
    }
}

TEST_F(WeatherTest, TheNoticeFadesInHoldsAndLeavesAndStandsStillWhileThePauseLasts) {
    ASSERT_NE(open_in("rain"), nullptr);
    // A handle instead of a raw pointer, because the notice removes itself and the last check asks
    // whether it is gone.
    const auto notice =
        engine::Handle<game::NoticePanel>(map->find_as<game::NoticePanel>("WeatherNotice"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->layer(), 100);
    EXPECT_LT(notice->opacity(), 0.1f);
    game.advance(0.25);
    EXPECT_FLOAT_EQ(notice->opacity(), 1.0f);
    game.stage().set_paused(true);
    // Ten seconds would outlast the whole notice, so full opacity afterwards shows that the pause
    // stops its clock.
    game.advance(10.0);
    ASSERT_TRUE(notice);
    EXPECT_FLOAT_EQ(notice->opacity(), 1.0f);
    game.stage().set_paused(false);
    // Without the pause 3.05 seconds have now passed, and the notice is partly faded. Half a
    // second later it has left the map.
    game.advance(2.8);
    ASSERT_TRUE(notice);
    EXPECT_GT(notice->opacity(), 0.0f);
    EXPECT_LT(notice->opacity(), 1.0f);
    game.advance(0.5);
    EXPECT_FALSE(notice);
}

TEST_F(WeatherTest, AStormStrikeStunsOneActiveEnemyOrPlantEachAsOftenAndLightsItUp) {
    ASSERT_NE(open_in("storm", without_spawners), nullptr);
    // A fixed seed keeps the 500 picks the same on each run, so the counts below cannot fail by
    // bad luck.
    game.services().random.reseed(5);
    std::vector<game::EnemyBase*> enemies{walker(), walker({400.0f, 900.0f})};
    // It plays its death and fades out, then leaves the map.
    const engine::Handle<game::EnemyBase> killed = walker({400.0f, 1100.0f});
    killed->apply_damage(1e9);
    const std::vector<game::PlantAttackBase*> plants = plant(3);
    ASSERT_EQ(plants.size(), 3u);

    constexpr int STRIKES = 500;
    std::vector<int> struck(5, 0);
    for (int i = 0; i < STRIKES; ++i) {
        const size_t bolts_before = bolts();
        // Called directly, so 500 strikes need no 20 seconds of battle each.
        map->weather().strike();
        EXPECT_EQ(bolts(), bolts_before + 1);
        std::vector<double> timers;
        for (game::EnemyBase* enemy : enemies)
            timers.push_back(enemy->get_stun_timer());
        for (game::PlantAttackBase* attack : plants)
            timers.push_back(attack->stun_timer());
        int stunned_now = 0;
        for (size_t k = 0; k < timers.size(); ++k) {
            // An exact comparison works because no frame passes between the strike and this read.
            // Stuns from earlier strikes have run for at least one frame and are below the full
            // length.
            if (timers[k] == Weather::STORM_STUN_DURATION) {
                ++struck[k];
                ++stunned_now;
            }
        }
        EXPECT_EQ(stunned_now, 1);
        // The handle turns empty once the dead enemy has left the map. Until then it still stands
        // there and must not be picked.
        if (killed) {
            EXPECT_EQ(killed->get_stun_timer(), 0.0);
        }
        // One frame, so that the stun just given runs below its full length.
        game.advance(1.0 / 60.0);
    }
    // Two enemies and three plants share 500 strikes, so each expects 100, and 50 to 150 is
    // accepted.
    for (size_t k = 0; k < struck.size(); ++k)
        EXPECT_NEAR(struck[k], STRIKES / 5, STRIKES / 10) << "candidate " << k;
}

TEST_F(WeatherTest, TheStormStrikesEveryTwentySecondsOfBattleTimeAndNeedsATarget) {
    ASSERT_NE(open_in("storm", without_spawners), nullptr);
    // The timer runs out once at 20 seconds, but with neither enemy nor plant there is nothing to
    // strike and no bolt appears.
    game.advance(20.1);
    EXPECT_EQ(bolts(), 0u);

    game::PlantAttackBase* attack = plant(1).front();
    // 20.1 and 19.8 make 39.9 seconds, just before the second strike at 40; the next 0.2 seconds
    // cross it. The missed strike at 20 was therefore not made up for when the plant came.
    game.advance(19.8);
    EXPECT_EQ(attack->stun_timer(), 0.0);
    game.advance(0.2);
    EXPECT_GT(attack->stun_timer(), 4.5);
    EXPECT_EQ(bolts(), 1u);
    // A stun never shortens a longer one already running.
    attack->apply_stun(30.0);
    // The strike at 60 seconds hits while about 10 of the 30 seconds are left. The longer stun
    // must run on, so about 10 remain at the check.
    game.advance(20.0);
    EXPECT_GT(attack->stun_timer(), 9.0);
}

TEST_F(WeatherTest, AForcedWeatherServesOneBattleAndAnUnknownOneIsRolledInstead) {
    // Cleared so that the fixture's own weather does not stand in for the one handed over.
    weather.clear();
    game::Weather::force(game.services().hand_over, "storm");
    ASSERT_NE(open("scenes/battle_map"), nullptr);
    // The set-up takes the entry out of the store, which is what limits it to one battle.
    EXPECT_FALSE(game.services().hand_over.has(Weather::FORCED));

    vk_test::LogCapture log;
    // A number instead of a weather name: the value is refused with a message and the battle rolls
    // its weather. The roll may also give none, so is_known() has to accept that too.
    game.services().hand_over.put(Weather::FORCED, engine::Value(42));
    BattleMap* rolled = open("scenes/battle_map");
    ASSERT_NE(rolled, nullptr);
    EXPECT_TRUE(Weather::is_known(rolled->weather().id()));
    EXPECT_TRUE(log.contains(
        "[BattleMap] forced_weather is not one of fog, rain, storm, sunny, none; the weather is "
        "rolled."));
}
