/*
 * Drives the item shop through a live battle map and reads the outcome back from the enemies, the
 * castle, the coins, the notice, the report and the log. Some tests buy through the map, which
 * checks the talent and the coins first; others apply an effect directly and so need no coins. A
 * battle has to be opened before the helpers are used, since they work on the fixture's map.
 */
#include "game/battle/item_effects.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/label.hpp"
#include "game/battle/item_obtained_notice.hpp"
#include "game/battle/plant_buffs.hpp"
#include "game/services/item_catalog.hpp"
#include "hero_battle_fixture.hpp"
#include "support/log_capture.hpp"

using game::BattleMap;
using game::EnemyBase;
using game::ItemEffects;
using game::PlantBuffs;

namespace {

// The first level with its spawners taken away, so only the enemies a test adds walk.
class ItemEffectsTest : public vk_test::HeroBattleFixture {
protected:
    BattleMap* open_quiet(std::string_view talent = "") {
        return open_with("carrot", talent, [](BattleMap& m) {
            for (const char* spawner :
                 {"CaterpillarDemo", "CockroachDemo", "AntDemo", "SnailDemo", "BeetleDemo"})
                drop_child(m, spawner);
        });
    }

    // A registered enemy of the scene's kind far from the castle, at `health` (its kind's
    // own when 0).
    EnemyBase* enemy(std::string_view scene, double health = 0.0) {
        // Each enemy gets its own lane, 60 units below the last: the first walks at y 300, the
        // second at 360, the third at 420. The counter moves on even if adding the enemy then
        // fails.
        const float y = 300.0f + 60.0f * static_cast<float>(added_++);
        EnemyBase* added = add_enemy(*map, scene, {{100.0f, y}, {2400.0f, y}});
        if (!added)
            return nullptr;
        // Health is set before the enemy is registered, so the map takes it on with its final
        // value and at the start of its route.
        if (health > 0.0)
            added->restore_state({100.0f, y}, 0, health);
        map->register_enemy(added);
        return added;
    }

    // Adds the difference, which is negative when the map holds more than wanted: going from 100
    // coins to 5 adds -95. Earlier purchases therefore don't matter to the next case.
    void set_coins(int coins) { map->wallet().add_coins(coins - map->get_coins()); }

    // Looks only at the map's direct children. A notice already marked for removal counts as gone
    // even while it is still in the tree; the result is null when none is left.
    const game::ItemObtainedNotice* notice() const {
        for (const auto& child : map->children())
            if (auto* shown = dynamic_cast<const game::ItemObtainedNotice*>(child.get()))
                if (!shown->is_removal_pending())
                    return shown;
        return nullptr;
    }

    // Title comes first, then text. A missing label shortens the list instead of leaving a gap, so
    // a size of two proves that both labels were found.
    std::vector<std::string> notice_lines() const {
        std::vector<std::string> lines;
        if (const game::ItemObtainedNotice* shown = notice())
            for (const char* line : {"Title", "Text"})
                if (auto* label = dynamic_cast<const engine::Label*>(shown->find_descendant(line)))
                    lines.push_back(label->text());
        return lines;
    }

    int added_ = 0;
};

}  // namespace

TEST_F(ItemEffectsTest, APurchaseIsPaidOnlyWhenTheCoinsReachThePrice) {
    struct Case {
        int coins;
        const char* item;
        bool bought;
    };
    // The rows sit on both sides of a price: 4 and 5 coins for the cheap items, 5 and 10 for the
    // nut, 19 and 20 for the bomb. The last two are refused with 100 coins, so something other
    // than the price turns them down.
    const Case cases[] = {
        {4, "ice_mushroom", false},  {4, "heal_pot", false},        {4, "power_leaf", false},
        {5, "ice_mushroom", true},   {5, "heal_pot", true},         {5, "shield_aegis", true},
        {5, "speed_leaf", true},     {5, "power_leaf", true},       {5, "random_box", true},
        {5, "explosion_nut", false}, {10, "explosion_nut", true},   {19, "screen_bomb", false},
        {20, "screen_bomb", true},   {100, "golden_shovel", false}, {100, "", false},
    };
    ASSERT_NE(open_quiet(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " with " + std::to_string(c.coins));
        set_coins(c.coins);
        std::vector<int> coin_events;
        // Connected after the coins are set, so that change is not recorded. The handler writes to
        // a vector local to this pass and has to be disconnected before the pass ends.
        auto watch = map->coins_changed.connect([&](int coins) { coin_events.push_back(coins); });
        vk_test::LogCapture log;
        EXPECT_EQ(map->purchase_item(c.item), c.bought);
        watch.disconnect();
        const game::ItemDef* item = game::ItemCatalog::find(c.item);
        // The catalog entry is read only for a bought row, so an id that the lookup doesn't find
        // is never dereferenced.
        const int spent = c.bought ? item->price : 0;
        EXPECT_EQ(map->get_coins(), c.coins - spent);
        // A purchase announces exactly one change, carrying the balance after payment; a refusal
        // announces none.
        EXPECT_EQ(coin_events, c.bought ? std::vector<int>{c.coins - spent} : std::vector<int>{});
        // Refusals for the price say nothing.
        EXPECT_TRUE(log.lines().empty() || c.bought);
    }
}

TEST_F(ItemEffectsTest, TheVitalBurstTalentRefusesEveryItemWithItsWarning) {
    ASSERT_NE(open_quiet("vital_burst"), nullptr);
    set_coins(100);
    for (const game::ItemDef& item : game::ItemCatalog::items()) {
        SCOPED_TRACE(item.id);
        // A fresh capture per item means the warning has to come from this very purchase and name
        // this item.
        vk_test::LogCapture log;
        EXPECT_FALSE(map->purchase_item(item.id));
        EXPECT_TRUE(log.contains("[BattleMap] 天赋'生机勃发'禁用道具购买,忽略 '" +
                                 std::string(item.id) + "'。"));
    }
    EXPECT_EQ(map->get_coins(), 100);
}

TEST_F(ItemEffectsTest, TheBlastsSpareTheTwoBossKindsButNotTheDinosaur) {
    ASSERT_NE(open_quiet(), nullptr);
    EnemyBase* boss = enemy("scenes/boss");
    EnemyBase* beetle_boss = enemy("scenes/beetle_boss");
    EnemyBase* dinosaur = enemy("scenes/dinosaur", 10.0);
    // A vulnerable enemy loses more than the half the nut takes.
    EnemyBase* vulnerable = enemy("scenes/ant", 10.0);
    EnemyBase* ant = enemy("scenes/ant", 10.0);
    ASSERT_TRUE(boss && beetle_boss && dinosaur && vulnerable && ant);
    // The nut takes half of 10, which is 5; at 1.5 times that becomes 7.5 and leaves 2.5.
    vulnerable->apply_vulnerability(1.5, 10.0);
    // The bosses keep their kind's own health, so the value to compare with is recorded before the
    // first blast.
    const double boss_health = boss->get_current_health();
    const double beetle_boss_health = beetle_boss->get_current_health();

    map->items().apply_item_effect("explosion_nut");
    EXPECT_DOUBLE_EQ(ant->get_current_health(), 5.0);
    EXPECT_DOUBLE_EQ(dinosaur->get_current_health(), 5.0);
    EXPECT_DOUBLE_EQ(vulnerable->get_current_health(), 2.5);
    EXPECT_DOUBLE_EQ(boss->get_current_health(), boss_health);
    EXPECT_DOUBLE_EQ(beetle_boss->get_current_health(), beetle_boss_health);
    EXPECT_NE(map->find("ItemBlast"), nullptr);

    // The bomb's kills are the battle's kills, with their drops rolled as for any other.
    EnemyBase* more_ants[] = {enemy("scenes/ant"), enemy("scenes/ant")};
    // Taken after the nut, so the difference of five counts just the bomb's kills: the three
    // weakened enemies and the two fresh ants.
    const int kills_before = map->report()["kills"].get<int>();
    map->items().apply_item_effect("screen_bomb");
    for (const EnemyBase* gone : {dinosaur, vulnerable, ant, more_ants[0], more_ants[1]})
        EXPECT_TRUE(gone->is_dying());
    EXPECT_FALSE(boss->is_dying());
    EXPECT_FALSE(beetle_boss->is_dying());
    EXPECT_DOUBLE_EQ(boss->get_current_health(), boss_health);
    EXPECT_EQ(map->report()["kills"].get<int>(), kills_before + 5);
    // Dying enemies have already left the report's count here; only the two bosses remain in it.
    EXPECT_EQ(map->report()["enemies"], (nlohmann::json{{"Boss", 1}, {"BeetleBoss", 1}}));
}

TEST_F(ItemEffectsTest, IceSlowsTheEnemiesAndForAWallClockWhileEveryNewcomer) {
    ASSERT_NE(open_quiet(), nullptr);
    EnemyBase* early = enemy("scenes/ant");
    ASSERT_NE(early, nullptr);
    // Paused before the effect is applied, so battle time stands still for the rest of the test
    // and only the wall clock can end the window.
    game.stage().set_paused(true);
    map->items().apply_item_effect("ice_mushroom");
    EXPECT_DOUBLE_EQ(early->get_slow_multiplier(), ItemEffects::ICE_SLOW_MULTIPLIER);
    EXPECT_DOUBLE_EQ(early->get_slow_timer(), ItemEffects::ICE_SLOW_DURATION);
    EXPECT_EQ(map->report()["items_active"], nlohmann::json::array({"ice_mushroom"}));

    // The window closes by the wall clock though the battle stands still.
    game.advance(4.5);
    // This ant arrives 4.5 seconds in, while the window is open; the late one arrives at 5.5
    // seconds, after it has closed, and keeps the unslowed multiplier of 1.
    EnemyBase* newcomer = enemy("scenes/ant");
    game.advance(1.0);
    EnemyBase* late = enemy("scenes/ant");
    ASSERT_TRUE(newcomer && late);
    EXPECT_DOUBLE_EQ(newcomer->get_slow_multiplier(), ItemEffects::ICE_SLOW_MULTIPLIER);
    EXPECT_DOUBLE_EQ(late->get_slow_multiplier(), 1.0);
    EXPECT_EQ(map->report()["items_active"], nlohmann::json::array());
    // Each enemy's slow counts battle time, which the pause holds.
    EXPECT_DOUBLE_EQ(early->get_slow_timer(), ItemEffects::ICE_SLOW_DURATION);
}

TEST_F(ItemEffectsTest, ThePotMendsUpToTheMaximumAndTheAegisAddsShield) {
    ASSERT_NE(open_quiet(), nullptr);
    const int maximum = map->get_max_castle_hp();
    std::vector<int> hp_events;
    map->castle_hp_changed.connect([&](int hp) { hp_events.push_back(hp); });
    // One point below the maximum leaves less room than a pot restores, so the first pot already
    // has to be capped.
    map->castle().set_hit_points(maximum - 1);
    set_coins(10);
    EXPECT_TRUE(map->purchase_item("heal_pot"));
    EXPECT_EQ(map->get_castle_hp(), maximum);
    // A pot bought at full health is still paid for and still announces the unchanged value, which
    // is why the maximum appears twice in the events.
    EXPECT_TRUE(map->purchase_item("heal_pot"));
    EXPECT_EQ(map->get_castle_hp(), maximum);
    EXPECT_EQ(map->get_coins(), 0);
    EXPECT_EQ(hp_events, (std::vector<int>{maximum - 1, maximum, maximum}));
    map->items().apply_item_effect("shield_aegis");
    map->items().apply_item_effect("shield_aegis");
    // Shields stack: the second aegis adds to the first instead of refreshing it.
    EXPECT_EQ(map->get_castle_shield(), 2 * ItemEffects::SHIELD_AEGIS_AMOUNT);
}

TEST_F(ItemEffectsTest, LeavesReachThePlantsAndTheReport) {
    ASSERT_NE(open_quiet("power_strike"), nullptr);
    map->items().apply_item_effect("speed_leaf");
    map->items().apply_item_effect("power_leaf");
    EXPECT_EQ(map->report()["items_active"], nlohmann::json::array({"speed_leaf", "power_leaf"}));
    const nlohmann::json buffs = map->report()["buffs"];
    // Attack speed multiplies its two factors, giving 0.9, while bonus damage adds its two parts,
    // giving 0.75.
    EXPECT_DOUBLE_EQ(buffs["attack_speed"].get<double>(), 1.2 * 0.75);
    EXPECT_DOUBLE_EQ(buffs["bonus_damage"].get<double>(), 0.5 + 0.25);
}

// Whatever the box draws, the notice names it and its effect is the one that happens.
TEST_F(ItemEffectsTest, TheRandomBoxAppliesOneOfTheOtherItemsAndNamesIt) {
    ASSERT_NE(open_quiet(), nullptr);
    std::set<std::string> drawn;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding per round makes each draw repeatable. Forty seeds have to cover the whole pool,
        // so a change to the pool or to how the draw uses the generator can make the final check
        // fail.
        game.services().random.reseed(seed);
        EnemyBase* target = enemy("scenes/ant");
        ASSERT_NE(target, nullptr);
        const double health = target->get_current_health();
        // With one hit point left a pot shows up as exactly 3. The shield carries over between
        // rounds, so it is compared with its value before the purchase.
        map->castle().set_hit_points(1);
        const int shield = map->get_castle_shield();
        set_coins(5);
        // The bomb's kills may drop coins after the price is taken.
        std::vector<int> coin_events;
        auto watch = map->coins_changed.connect([&](int coins) { coin_events.push_back(coins); });
        ASSERT_TRUE(map->purchase_item("random_box"));
        watch.disconnect();
        ASSERT_FALSE(coin_events.empty());
        // The balance was exactly the price, so the first event has to be 0; later ones may come
        // from drops.
        EXPECT_EQ(coin_events.front(), 0);

        const std::vector<std::string> lines = notice_lines();
        ASSERT_EQ(lines.size(), 2u);
        const game::ItemDef* item = nullptr;
        // The title is the only clue to what was drawn, so the item is found by rebuilding the
        // title from each catalog name.
        for (const game::ItemDef& candidate : game::ItemCatalog::items())
            if (lines[0] == "获得道具：" + std::string(candidate.name))
                item = &candidate;
        ASSERT_NE(item, nullptr) << lines[0];
        EXPECT_EQ(lines[1], item->description);
        const std::string id(item->id);
        drawn.insert(id);

        const auto active = map->items().active();
        const auto running = [&active](std::string_view what) {
            return std::find(active.begin(), active.end(), what) != active.end();
        };
        // Each instant effect leaves its own trace on the target or the castle. Halving a double
        // is exact here, so the health can be compared with ==. Traces that are absent collapse
        // into one blank entry.
        const std::set<std::string> fired{
            target->get_slow_multiplier() < 1.0 ? "ice_mushroom" : "",
            target->get_current_health() == health / 2.0 ? "explosion_nut" : "",
            target->is_dying() ? "screen_bomb" : "",
            map->get_castle_hp() == 3 ? "heal_pot" : "",
            map->get_castle_shield() == shield + 2 ? "shield_aegis" : "",
        };
        // The leaves change neither the target nor the castle, so they are looked up in the list
        // of active items instead.
        if (id == "speed_leaf" || id == "power_leaf")
            EXPECT_TRUE(running(id));
        else
            EXPECT_TRUE(fired.contains(id)) << id;

        // The notice plays out in the pause the shop holds, then goes by itself; by the
        // time this round's leaves and ice are over too.
        game.stage().set_paused(true);
        game.advance(game::ItemObtainedNotice::SECONDS_SHOWN + 0.1);
        EXPECT_EQ(notice(), nullptr);
        // Running effects have to end before the next round: an ice window still open would slow
        // the next ant and look like a second draw of ice.
        game.advance(PlantBuffs::SPEED_LEAF_DURATION);
        game.stage().set_paused(false);
    }
    // Equality works both ways: each item of the pool came up at least once, and nothing outside
    // it did.
    EXPECT_EQ(drawn, (std::set<std::string>(ItemEffects::RANDOM_BOX_POOL.begin(),
                                            ItemEffects::RANDOM_BOX_POOL.end())));
}

TEST_F(ItemEffectsTest, AnItemWithoutAnEffectOnlySaysSo) {
    ASSERT_NE(open_quiet(), nullptr);
    vk_test::LogCapture log;
    // Applied directly because a purchase of this item is refused before any effect would run.
    map->items().apply_item_effect("golden_shovel");
    EXPECT_TRUE(log.contains("[BattleMap] item 'golden_shovel' not yet purchasable"));
}
