// The random event cards on the real first battle map: when a card is drawn, what choosing it
// does to the battle, and when the battle goes on afterwards.

#include "game/battle/random_events.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/core/random_source.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/app/run_report.hpp"
#include "game/battle/battle_drops.hpp"
#include "game/battle/item_effects.hpp"
#include "game/battle/levels.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/random_event_catalog.hpp"
#include "game/battle/random_event_overlay.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using game::BattleMap;
using game::OverlayKind;
using game::RandomEventOverlay;
using game::RandomEvents;
using vk_test::found_at;

namespace {

// Each test opens its battle through the fixture, which leaves it in `map`, then steps time with
// game.advance() and reads the result from the map and the stage. The helpers go through `map`, so
// they may run only once a battle is open, and they act on the battle opened last.
class RandomEventsTest : public vk_test::BattleFixture {
protected:
    // One capture lasts the whole test, so messages of an earlier battle in the same test still
    // count until clear() is called.
    vk_test::LogCapture log;
    BattleMap* map = nullptr;

    engine::Stage& stage() { return game.stage(); }

    // The first level with waves of `wave_time` seconds.
    BattleMap* open_battle(double wave_time = 60.0) {
        // The wave time goes in through the callback. With the default of 60 seconds, a test that
        // advances a few seconds stays in the first wave; the poison fog test passes 1.0 to cross
        // several wave starts.
        map = open("scenes/battle_map", 1, [wave_time](BattleMap& m) {
            found_at<game::WaveManager>(m, "WaveManager").set_wave_time(wave_time);
        });
        return map;
    }

    // The cast is unchecked and relies on the random_event slot holding nothing but this overlay
    // type. A null pointer stays null through it, so callers test the result.
    RandomEventOverlay* card() const {
        return static_cast<RandomEventOverlay*>(map->overlays().overlay(OverlayKind::random_event));
    }
    // Counts in the stage's own list instead of asking the map, because card() yields one pointer
    // and could not tell one card from two.
    size_t cards_on_screen() {
        size_t count = 0;
        for (const engine::Element* overlay : stage().overlays())
            count += dynamic_cast<const RandomEventOverlay*>(overlay) != nullptr ? 1u : 0u;
        return count;
    }

    // Press and release go in together, and the one frame after them lets the stage handle both
    // before the caller looks.
    void key(const std::string& name) {
        stage().push_input(InputEvent::key_event(name, true));
        stage().push_input(InputEvent::key_event(name, false));
        game.advance(1.0 / 60.0);
    }

    // Presses the open card's select button after making it the card of `event_id`.
    void choose(const std::string& event_id) {
        // A failed ASSERT here leaves only this helper; the calling test runs on, so its own
        // expectations must still hold a meaning without the click.
        RandomEventOverlay* open_card = card();
        ASSERT_NE(open_card, nullptr);
        // The id is replaced before the click, so whichever card was drawn at random, the effect
        // that follows is the one the test names.
        open_card->set_event_id(event_id);
        const engine::Vec2 at =
            found_at<engine::UiElement>(*open_card, RandomEventOverlay::SELECT_BUTTON)
                .global_rect()
                .center();
        game.advance(1.0 / 60.0);
        // The button goes down in one frame and up in the next, so the click is seen as two
        // separate steps.
        stage().push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        game.advance(1.0 / 60.0);
        stage().push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        game.advance(1.0 / 60.0);
    }

    // Opens a card and chooses it as `event_id`.
    void draw_and_choose(const std::string& event_id) {
        // Opens the card by a direct call, with no kill and no roll against the chance. If no card
        // comes, the helper stops before the click.
        ASSERT_NE(map->events()._show_random_event(), nullptr);
        choose(event_id);
    }

    // Registration is a step of its own after adding the enemy, and the map's enemy list is what
    // the tests rely on. Null comes back when the enemy could not be added, and nothing is
    // registered then.
    game::EnemyBase* registered(std::string_view scene) {
        game::EnemyBase* enemy = add_enemy(*map, scene, {{1000.0f, 700.0f}});
        if (enemy)
            map->register_enemy(enemy);
        return enemy;
    }

    // A hundred times the maximum health in one hit, so a single call is enough whatever health
    // the enemy has left.
    void kill(game::EnemyBase& enemy) { enemy.apply_damage(enemy.max_health * 100.0); }

    // The game's randomness set so that its next real number is below the chance or not.
    void next_draw_below_chance(bool below) {
        // Tries seeds from 1 upwards on a separate source until its first real number falls on the
        // wanted side of the chance. The same seed then gives the game that same first number.
        // This holds for one draw only, so nothing else may draw between this call and the roll
        // under test.
        for (uint64_t seed = 1;; ++seed) {
            engine::RandomSource probe(seed);
            if ((probe.real() < RandomEvents::RANDOM_EVENT_CHANCE) == below) {
                game.services().random.reseed(seed);
                return;
            }
        }
    }

    // The attack sits two levels below the cell, as a child of the plant that is the cell's child.
    // The cell name must exist, since its pointer is used unchecked; a cell without an attack
    // gives null.
    game::PlantAttackBase* attack_on(std::string_view cell_name) const {
        for (const auto& child : map->_cells_by_name(cell_name)->children())
            for (const auto& grandchild : child->children())
                if (auto* attack = dynamic_cast<game::PlantAttackBase*>(grandchild.get()))
                    return attack;
        return nullptr;
    }
};

}  // namespace

// The rows change one condition at a time: the number drawn, the kind of enemy, and a card already
// open. In the last row card_after is true because the earlier card stays, and the count of 1
// shows that the kill added no second one.
TEST_F(RandomEventsTest, AKillDrawsACardAtTheChanceUnlessItIsACaterpillarsOrACardIsOpen) {
    struct Case {
        const char* what;
        const char* scene;
        bool draw_below_chance;
        bool card_before;
        bool card_after;
    };
    for (const Case& c : {
             Case{"an ant under the chance", "scenes/ant", true, false, true},
             Case{"an ant at or above the chance", "scenes/ant", false, false, false},
             Case{"a caterpillar under the chance", "scenes/green_caterpillar", true, false, false},
             Case{"an ant while a card is open", "scenes/ant", true, true, true},
         }) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(open_battle(), nullptr);
        game.advance(0.1);
        if (c.card_before) {
            ASSERT_NE(map->events()._show_random_event(), nullptr);
        }
        game::EnemyBase* enemy = registered(c.scene);
        ASSERT_NE(enemy, nullptr);
        // Reseeding comes after the card and the enemy are made, so that no draw of theirs can use
        // up the number meant for the kill.
        next_draw_below_chance(c.draw_below_chance);
        kill(*enemy);
        game.advance(1.0 / 60.0);
        EXPECT_EQ(cards_on_screen(), c.card_after ? 1u : 0u);
        // The card is the only thing here that pauses the stage, so one flag serves for both
        // checks.
        EXPECT_EQ(stage().paused(), c.card_after);
    }
}

// F8 is pressed three times: over the running battle, over an open card and over the pause menu.
// Only the first press may bring a card.
TEST_F(RandomEventsTest, F8DrawsOneCardOverTheRunningBattleOnly) {
    ASSERT_NE(open_battle(), nullptr);
    game.advance(0.1);
    key("F8");
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(stage().paused());
    // The drawn event is random, so the test asks only that the catalog knows it and that the
    // report names the same one.
    EXPECT_NE(game::RandomEventCatalog::find(card()->event_id()), nullptr);
    const nlohmann::json battle = game::RunReport::build(stage(), 0.1)["battle"];
    EXPECT_EQ(battle["event"], card()->event_id());
    EXPECT_EQ(battle["overlays"], nlohmann::json::array({"random_event"}));

    key("F8");
    EXPECT_EQ(cards_on_screen(), 1u) << "one card at a time";

    // curse_bond neither draws another card nor opens an overlay, so the pause must end with the
    // choice, and the report's event goes back to an empty string.
    choose("curse_bond");
    EXPECT_EQ(cards_on_screen(), 0u);
    EXPECT_FALSE(stage().paused());
    EXPECT_EQ(game::RunReport::build(stage(), 0.2)["battle"]["event"], "");

    key("Escape");
    ASSERT_TRUE(map->overlays().is_open(OverlayKind::pause_menu));
    key("F8");
    EXPECT_EQ(cards_on_screen(), 0u) << "a paused battle draws no card";
}

TEST_F(RandomEventsTest, TheCardShowsItsPictureAndNoTexts) {
    ASSERT_NE(open_battle(), nullptr);
    for (const auto& event : game::RandomEventCatalog::EVENTS) {
        SCOPED_TRACE(std::string(event.id));
        // The overlay is built straight from the map's scene path, so that every event in the
        // catalog can be shown without waiting for a draw. The element's ownership moves to the
        // stage further down; the raw pointer stays good until the removal takes effect.
        auto built = game.layouts().instantiate(map->random_event_scene_path);
        auto* overlay = dynamic_cast<RandomEventOverlay*>(built.element.get());
        ASSERT_NE(overlay, nullptr) << built.message;
        overlay->set_event_id(std::string(event.id));
        stage().add_overlay(std::move(built.element));
        const auto& picture = found_at<engine::Picture>(*overlay, RandomEventOverlay::CARD_PICTURE);
        // The file is named after the event's title, not its id. A changed title therefore needs a
        // picture of the same name in the data folder, which the next check looks for.
        EXPECT_EQ(picture.picture(), "assets/events/" + std::string(event.title) + ".png");
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::string(VK_DATA_DIR) + "/" + picture.picture()))
            << "no picture file";
        // Both labels must still exist in the scene, as found_at looks them up, but they hold no
        // text.
        EXPECT_EQ(found_at<engine::Label>(*overlay, RandomEventOverlay::TITLE_LABEL).text(), "");
        EXPECT_EQ(found_at<engine::Label>(*overlay, RandomEventOverlay::DESCRIPTION_LABEL).text(),
                  "");
        // The removal is only requested here; the frame after it lets it happen before the next
        // event's card is added.
        overlay->remove_later();
        game.advance(1.0 / 60.0);
    }
}

// Each row opens a fresh battle, sets castle and coins, chooses one card and then compares the
// castle, the coins and a newly planted pepper. The new battle keeps one row's buffs from adding
// to the next.
TEST_F(RandomEventsTest, EachEffectChangesTheCastleTheCoinsOrThePlantsBuffs) {
    constexpr int FULL = -1;  // the castle's maximum
    struct Case {
        const char* event;
        int hp_before;
        int shield_before;
        int coins_before;
        int hp_after;
        int shield_after;
        int coins_after;
        double bonus_damage;
        double attack_speed;
    };
    for (const Case& c : {
             // dark_trade takes 3 hit points for +0.5 damage, so 7 becomes 4, but a castle at 1
             // stays at 1 and still gets the bonus. hidden_trap deals 4: the shield of 2 goes
             // first and the other 2 bring 3 hit points down to 1. wishing_well leaves 4 coins
             // alone because it costs 5, black_altar finds an empty field and blesses it, and
             // poison_fog changes nothing at once.
             Case{"dark_trade", 7, 0, 10, 4, 0, 10, 0.5, 1.0},
             Case{"dark_trade", 1, 0, 10, 1, 0, 10, 0.5, 1.0},
             Case{"stolen_gold", 9, 0, 7, 9, 0, 3, 0.0, 1.0},
             Case{"life_spring", 3, 0, 10, FULL, 0, 10, 0.0, 1.0},
             Case{"hidden_trap", 3, 2, 10, 1, 0, 10, 0.0, 1.0},
             Case{"curse_bond", 9, 0, 10, 9, 0, 10, -0.25, 1.0},
             Case{"black_altar", 9, 0, 10, 9, 0, 10, 0.25, 1.25},
             Case{"wishing_well", 9, 0, 4, 9, 0, 4, 0.0, 1.0},
             Case{"poison_fog", 9, 0, 10, 9, 0, 10, 0.0, 1.0},
         }) {
        SCOPED_TRACE(c.event);
        ASSERT_NE(open_battle(), nullptr);
        map->castle().set_hit_points(c.hp_before);
        map->castle().add_shield(c.shield_before);
        // Spawns the difference to the wanted amount. A battle opens with 10 coins, so the row
        // that needs 4 spawns -6 and loses coins this way.
        map->drops().spawn_coins({}, c.coins_before - map->get_coins());
        draw_and_choose(c.event);
        // The maximum is known only once the battle is open, so the table holds FULL and it is
        // replaced here.
        EXPECT_EQ(map->get_castle_hp(), c.hp_after == FULL ? map->get_max_castle_hp() : c.hp_after);
        EXPECT_EQ(map->get_castle_shield(), c.shield_after);
        EXPECT_EQ(map->get_coins(), c.coins_after);
        EXPECT_FALSE(stage().paused());
        EXPECT_TRUE(stage().overlays().empty());

        // A plant planted afterwards fights with the changed values.
        map->drops().spawn_coins({}, game::Placement::PLANT_COST);
        ASSERT_TRUE(map->place_plant(map->_cells_by_name("Cell1"), "pepper"));
        game.advance(0.6);
        const game::PlantAttackBase* attack = attack_on("Cell1");
        ASSERT_NE(attack, nullptr);
        EXPECT_DOUBLE_EQ(attack->bonus_damage, c.bonus_damage);
        EXPECT_DOUBLE_EQ(attack->attack_speed_multiplier, c.attack_speed);
    }
}

TEST_F(RandomEventsTest, TheBattleGoesOnAfterTheChoiceUnlessSomethingStillHoldsIt) {
    // A paid wishing well draws the next card at once.
    ASSERT_NE(open_battle(), nullptr);
    // 10 opening coins and 2 more make 12; the well takes 5 and leaves 7. The card on screen
    // afterwards is the new one, and it keeps the battle paused.
    map->drops().spawn_coins({}, 2);
    draw_and_choose("wishing_well");
    EXPECT_EQ(map->get_coins(), 7);
    EXPECT_EQ(cards_on_screen(), 1u);
    EXPECT_TRUE(stage().paused());
    EXPECT_TRUE(log.contains("[RandomEvent] 许愿泉: 花费 5 金币, 再抽一张"));

    // The trap that ends the battle leaves it under the defeat.
    ASSERT_NE(open_battle(), nullptr);
    // With no shield, the trap's 4 damage uses up exactly these 4 hit points. The card is gone by
    // then, and the defeat overlay is what holds the pause.
    map->castle().set_hit_points(4);
    draw_and_choose("hidden_trap");
    EXPECT_EQ(map->get_castle_hp(), 0);
    EXPECT_TRUE(map->overlays().is_open(OverlayKind::defeat));
    EXPECT_TRUE(stage().paused());
}

// Two overlays hold the battle here, the shop and the card above it. Closing the card must not
// resume the battle while the shop is open.
TEST_F(RandomEventsTest, ACardFromAKillTheShopsBombMadeWaitsForTheShopToClose) {
    ASSERT_NE(open_battle(), nullptr);
    map->drops().spawn_coins({}, 20);
    ASSERT_NE(map->overlays().open(OverlayKind::shop), nullptr);
    game.advance(1.0 / 60.0);
    // The bomb's only victim is an ant, so its kill makes the next draw.
    for (const auto& enemy : map->get_enemies())
        map->unregister_enemy(enemy.get());
    game::EnemyBase* ant = registered("scenes/ant");
    ASSERT_NE(ant, nullptr);
    // Set directly before the purchase, since the chosen number has to reach the roll for the
    // ant's kill.
    next_draw_below_chance(true);
    ASSERT_TRUE(map->purchase_item("screen_bomb"));
    ASSERT_TRUE(ant->is_dying());
    // No frame has passed since the purchase, so the card opens within the call that killed the
    // ant, over the open shop.
    ASSERT_EQ(cards_on_screen(), 1u);

    choose("life_spring");
    EXPECT_EQ(cards_on_screen(), 0u);
    EXPECT_TRUE(map->overlays().is_open(OverlayKind::shop));
    EXPECT_TRUE(stage().paused());
    // With the card gone, Escape reaches the shop and closes it, and only now does the pause end.
    key("Escape");
    EXPECT_FALSE(map->overlays().is_open(OverlayKind::shop));
    EXPECT_FALSE(stage().paused());
}

TEST_F(RandomEventsTest, ThePoisonFogStrikesAtEveryLaterWaveStartOnce) {
    ASSERT_NE(open_battle(1.0), nullptr);
    map->castle().set_hit_points(10);
    // The fog is chosen twice to show that it does not stack. Three wave starts give three strikes
    // of 1: the shield takes one and 10 falls to 8. Doubled strikes would leave 5.
    draw_and_choose("poison_fog");
    draw_and_choose("poison_fog");
    EXPECT_EQ(map->get_castle_hp(), 10) << "the wave under way is spared";
    map->castle().add_shield(1);
    // Waves last one second, so three seconds cross three starts and lead from wave 1 to wave 4.
    // The few frames spent on the two choices stay well short of a fourth.
    game.advance(3.0);
    // Waves 2, 3 and 4 began: the shield took the first strike.
    EXPECT_EQ(found_at<game::WaveManager>(*map, "WaveManager").get_current_wave(), 4);
    EXPECT_EQ(map->get_castle_shield(), 0);
    EXPECT_EQ(map->get_castle_hp(), 8);
}

// Only one cell is recorded, so the altar's pick is certain. In both runs the placement's records
// must end up empty; what differs is the message, which tells whether a plant was really cleared.
TEST_F(RandomEventsTest, TheAltarClearsOneRecordedCellAndADeadEntryCostsNoPlant) {
    for (const bool eaten : {false, true}) {
        SCOPED_TRACE(eaten ? "the plant was eaten" : "the plant stands");
        ASSERT_NE(open_battle(), nullptr);
        game::PlantCell* cell = map->_cells_by_name("Cell2");
        ASSERT_TRUE(map->place_plant(cell, "onion"));
        game::PlacedPlant* plant = map->placement().plant_on(cell);
        ASSERT_NE(plant, nullptr);
        if (eaten) {
            // The dinosaur takes a plant without telling the placement.
            plant->remove_later();
            game.advance(1.0 / 60.0);
        }
        draw_and_choose("black_altar");
        game.advance(1.0 / 60.0);
        EXPECT_TRUE(map->placement().recorded_cells().empty());
        EXPECT_TRUE(map->placement().attack_components().empty());
        EXPECT_TRUE(map->placement().plants_by_cell().empty());
        EXPECT_EQ(log.contains("[RandomEvent] 黑魔法祭坛: Cell2 上的植物已被吃掉, 没有植物消失"),
                  eaten);
        EXPECT_EQ(log.contains("[RandomEvent] 黑魔法祭坛: 清除 Cell2 上的 'onion'"), !eaten);
        // Neither case is the empty field's blessing.
        game.advance(0.6);
        // Planting the same cell again shows that it is free. On an empty field the altar gives
        // +0.25 damage, so a bonus of 0.0 on the new plant shows that this blessing was not given,
        // not even for the dead entry.
        map->drops().spawn_coins({}, game::Placement::PLANT_COST);
        ASSERT_TRUE(map->place_plant(cell, "onion"));
        game.advance(0.6);
        EXPECT_DOUBLE_EQ(attack_on("Cell2")->bonus_damage, 0.0);
        // The second run expects the clearing message to be absent, and the first run has just
        // logged it.
        log.clear();
    }
}

TEST_F(RandomEventsTest, TheDarkCurseTakesOneOfItsThreeTollsEachTime) {
    ASSERT_NE(open_battle(), nullptr);
    // A reference, not a copy, so each read after a curse sees the changed values.
    const game::PlantBuffs& buffs = map->buffs();
    std::map<std::string, int> tolls;
    for (int i = 0; i < 30; ++i) {
        const double damage = buffs.talent().bonus_damage;
        const double speed = buffs.talent().attack_speed;
        const double drops = map->drops().coin_drop_multiplier;
        // Applied directly, without a card, so that the curses add up in one battle with no clicks
        // between them.
        map->events().apply_effect("dark_curse");
        const bool hit_damage = buffs.talent().bonus_damage != damage;
        const bool hit_speed = buffs.talent().attack_speed != speed;
        const bool hit_drops = map->drops().coin_drop_multiplier != drops;
        const int hits = int{hit_damage} + int{hit_speed} + int{hit_drops};
        EXPECT_LE(hits, 1) << "draw " << i;
        // A curse that changes nothing is allowed in one case: the drop toll was picked while the
        // multiplier was already 0.
        if (hits == 0) {
            EXPECT_EQ(drops, 0.0) << "only drops already at 0 stay unchanged";
        }
        if (hit_damage) {
            EXPECT_DOUBLE_EQ(buffs.talent().bonus_damage, damage - 0.25);
        }
        if (hit_speed) {
            EXPECT_DOUBLE_EQ(buffs.talent().attack_speed, speed * 0.8);
        }
        if (hit_drops) {
            // Repeated steps of 0.1 are not exact in floating point, hence the small tolerance.
            // The result is held at 0 and never goes below it.
            EXPECT_NEAR(map->drops().coin_drop_multiplier, std::max(drops - 0.1, 0.0), 1e-12);
        }
        // A curse without visible change counts as the drop toll, the only one that can leave
        // everything as it was.
        ++tolls[hit_damage ? "damage" : hit_speed ? "speed" : "drops"];
    }
    // If the tolls are equally likely, one of them is missing from 30 curses in only about 1 of
    // 64,000 runs.
    EXPECT_EQ(tolls.size(), 3u) << "all three tolls come up in 30 curses";
    EXPECT_GE(map->drops().coin_drop_multiplier, 0.0);
}

TEST_F(RandomEventsTest, TheDragonsTreasureReleasesTheLevelsBossOnTheCaterpillarRoute) {
    struct Case {
        int level;
        const char* boss;
    };
    for (const Case& c : {Case{1, "Boss"}, Case{7, "DinosaurBoss"}}) {
        SCOPED_TRACE(c.boss);
        // Opens the level's own layout, because the released boss depends on the level: level 1
        // gives Boss and level 7 gives DinosaurBoss.
        map = open(game::Levels::of(c.level).layout, c.level);
        ASSERT_NE(map, nullptr);
        map->events().apply_effect("dragon_treasure");
        game.advance(0.1);
        int bosses = 0;
        // An entry may be empty, so it is tested before its kind is asked for.
        for (const auto& enemy : map->get_enemies())
            bosses += enemy && enemy->kind_name() == c.boss ? 1 : 0;
        EXPECT_EQ(bosses, 1);
    }
}

// The two boss kinds must keep full health, while a dinosaur and three ants die, so being large
// does not spare an enemy.
TEST_F(RandomEventsTest, TheRuinChestsScreenBombSparesTheTwoBossKindsAndShowsNoNotice) {
    ASSERT_NE(open_battle(), nullptr);
    std::vector<game::EnemyBase*> spared;
    std::vector<game::EnemyBase*> struck;
    for (const char* scene : {"scenes/boss", "scenes/beetle_boss"})
        spared.push_back(registered(scene));
    for (const char* scene : {"scenes/dinosaur", "scenes/ant", "scenes/ant", "scenes/ant"})
        struck.push_back(registered(scene));
    // The card is opened before the seed is set, so that drawing it cannot use up the number meant
    // for the chest.
    ASSERT_NE(map->events()._show_random_event(), nullptr);
    // The seed whose next draw from the pool is the screen bomb.
    const auto& pool = game::ItemEffects::RANDOM_BOX_POOL;
    // The position of screen_bomb in the pool is the number the chest has to draw. The search
    // below ends only because the pool holds that item; for a missing one, find would give the
    // pool's size, which no draw reaches.
    const auto bomb =
        static_cast<int64_t>(std::find(pool.begin(), pool.end(), "screen_bomb") - pool.begin());
    for (uint64_t seed = 1;; ++seed) {
        engine::RandomSource probe(seed);
        // The probe must use the same range as the chest, 0 to size - 1, or the same seed could
        // give a different item.
        if (probe.integer(0, static_cast<int64_t>(pool.size()) - 1) == bomb) {
            game.services().random.reseed(seed);
            break;
        }
    }
    const int coins = map->get_coins();
    choose("ruin_chest");
    ASSERT_TRUE(log.contains("[RandomEvent] 遗迹宝箱: 获得道具 'screen_bomb'"));
    for (const game::EnemyBase* enemy : spared)
        EXPECT_DOUBLE_EQ(enemy->get_current_health(), enemy->max_health) << enemy->kind_name();
    for (const game::EnemyBase* enemy : struck)
        EXPECT_TRUE(enemy->is_dying()) << enemy->kind_name();
    // At least, not equal, because the enemies killed by the bomb may drop coins.
    EXPECT_GE(map->get_coins(), coins) << "the chest costs nothing";
    EXPECT_EQ(stage().root().find_descendant("ItemObtainedNotice"), nullptr);
}
