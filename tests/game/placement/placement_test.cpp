// Planting through the picker on the real battle layouts: costs, refusals, dead entries, the
// event order and the levels plants are planted at.
#include "game/battle/placement.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/ui/label.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/plants/area_attack.hpp"
#include "game/plants/blaster_attack.hpp"
#include "game/plants/corn_attack.hpp"
#include "game/plants/mushroom_income.hpp"
#include "game/plants/onion_attack.hpp"
#include "game/plants/pepper_attack.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/plants/pumpkin_attack.hpp"
#include "placement_fixture.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using game::PlacedPlant;
using game::PlantAttackBase;
using game::PlantCell;
using vk_test::PlacementFixture;

// --- the tap and the picker ---

TEST_F(PlacementFixture, TappingACellClicksAndOpensThePickerOverItWithTheLoadout) {
    open("scenes/battle_map", 1, {"cactus", "mushroom", "eggplant", "blueberry"});
    PlantCell* tapped = cell("Cell3");
    std::vector<engine::Vec2> clicked_at;
    // Starts as true, so the check below passes only if the handler really ran and found the
    // picker still hidden.
    bool picker_shown_at_event = true;
    map->cell_clicked.connect([&](engine::Vec2 at) {
        clicked_at.push_back(at);
        picker_shown_at_event = picker()->is_shown();
    });
    // The play count adds up over the whole test, so the tap is judged by the difference of one
    // from this starting value.
    const size_t clicks = game.audio().play_count("ui_click.mp3");

    tap_cell("Cell3");

    EXPECT_EQ(game.audio().play_count("ui_click.mp3"), clicks + 1);
    // The signal and the picker both report positions in the space of WheelLayer, so the centre of
    // the cell is converted from its own space before it is compared.
    const engine::Vec2 centre =
        engine::Element::convert_point(tapped->rect().center(), *tapped, *map->find("WheelLayer"));
    ASSERT_EQ(clicked_at.size(), 1u);
    EXPECT_EQ(clicked_at[0], centre);
    EXPECT_FALSE(picker_shown_at_event) << "cell_clicked comes before the picker opens";
    EXPECT_TRUE(picker()->is_shown());
    EXPECT_EQ(picker()->center(), centre);
    EXPECT_EQ(map->placement().pending_cell(), tapped);
    const std::vector<std::string> expected{"cactus", "mushroom", "eggplant", "blueberry"};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picker()->card(i)->plant_id(), expected[i]);
        ASSERT_NE(picker()->card(i)->offer(), nullptr);
        // A fresh battle holds 10 coins and the tapped cell is empty, so each card is offered at
        // the full price of 5 and counts as affordable.
        EXPECT_EQ(*picker()->card(i)->offer(), (game::PlantCard::Offer{5, true, true}));
    }
}

// A tap on the picker's backdrop only closes the picker, whatever lies under it: the press,
// its release and the click they make go nowhere else.
TEST_F(PlacementFixture, ATapThatClosesThePickerReachesNothingUnderIt) {
    open();
    int cell_taps = 0;
    map->cell_clicked.connect([&](engine::Vec2) { ++cell_taps; });
    std::vector<std::string> controls_pressed;
    // Listens on the whole stage rather than on single buttons, and keeps the names so that a
    // failure shows which control received the press.
    game.stage().control_pressed.connect(
        [&](engine::Element* control) { controls_pressed.push_back(control->name()); });
    int unhandled_pointer_events = 0;
    game.stage().input_unhandled.connect([&](const engine::InputEvent& event) {
        if (event.is_pointer_press() || event.is_pointer_release())
            ++unhandled_pointer_events;
    });

    // Cells and buttons are mixed here because a leaked tap would show up differently: a cell
    // raises cell_clicked, a button raises control_pressed. Cell1 is left out since it is the one
    // tapped to open the picker.
    const std::vector<std::string> under_the_backdrop{"Cell8",       "Cell2",         "EditToggle",
                                                      "SaveButton",  "ShopButton",    "SpeedButton",
                                                      "PauseButton", "SettingsButton"};
    for (const std::string& target : under_the_backdrop) {
        for (const bool touch : {false, true}) {
            SCOPED_TRACE(target + (touch ? " by touch" : " by mouse"));
            tap_cell("Cell1");
            ASSERT_TRUE(picker()->is_shown());
            // The tap that opened the picker has itself raised cell_clicked, so the records are
            // reset here and hold only what the closing tap causes.
            cell_taps = 0;
            controls_pressed.clear();
            unhandled_pointer_events = 0;

            const auto* element = dynamic_cast<engine::UiElement*>(map->find_descendant(target));
            ASSERT_NE(element, nullptr);
            tap(center_of(*element), touch);
            // Gives the picker time to finish closing and any late effect of the tap time to
            // appear before the counts are read.
            game.advance(0.3);

            EXPECT_FALSE(picker()->is_shown());
            EXPECT_EQ(cell_taps, 0) << "the next choice would plant on the tapped cell";
            EXPECT_TRUE(controls_pressed.empty());
            EXPECT_EQ(unhandled_pointer_events, 0);
        }
    }
    // Checked once after all sixteen rounds, eight targets by mouse and by touch, since a plant
    // from any of them would still be listed.
    EXPECT_TRUE(map->placement().plants_by_cell().empty());
}

// Runs the whole purchase for seven plants: tap, card press, payment, label, log line, plant node,
// attack component and the placement's own records must all agree afterwards.
TEST_F(PlacementFixture, ChoosingACardPaysFiveAndPlantsWithTheRosterComponent) {
    struct Case {
        const char* plant_id;
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own type test. The double negation turns the cast pointer into a bool.
        bool (*is_kind)(const PlantAttackBase*);
    };
    const std::vector<Case> cases = {
        {"pepper",
         [](const PlantAttackBase* a) { return !!dynamic_cast<const game::PepperAttack*>(a); }},
        {"pumpkin",
         [](const PlantAttackBase* a) { return !!dynamic_cast<const game::PumpkinAttack*>(a); }},
        {"onion",
         [](const PlantAttackBase* a) { return !!dynamic_cast<const game::OnionAttack*>(a); }},
        {"corn",
         [](const PlantAttackBase* a) { return !!dynamic_cast<const game::CornAttack*>(a); }},
        {"cucumber",
         [](const PlantAttackBase* a) { return !!dynamic_cast<const game::BlasterAttack*>(a); }},
        {"tomato",
         [](const PlantAttackBase* a) { return !!dynamic_cast<const game::AreaAttack*>(a); }},
        {"mushroom",
         [](const PlantAttackBase* a) { return !!dynamic_cast<const game::MushroomIncome*>(a); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plant_id);
        // A new map per case puts the wallet back to 10 coins. The plant sits alone in the
        // loadout, so the picker has just one card that can match it.
        open("scenes/battle_map", 1, {c.plant_id, "", "", ""});
        std::vector<int> coin_events;
        map->coins_changed.connect([&](int coins) { coin_events.push_back(coins); });
        vk_test::LogCapture log;

        ASSERT_TRUE(plant_through_picker("Cell2", c.plant_id));

        // Ten coins less the price of five leave five, and the list below requires exactly one
        // coins_changed for the purchase, carrying that total.
        EXPECT_EQ(map->get_coins(), 5);
        EXPECT_EQ(coin_events, std::vector<int>{5});
        EXPECT_EQ(vk_test::found_at<engine::Label>(*map, "CoinLabel").text(), "5");
        EXPECT_TRUE(log.contains(spdlog::level::info, std::string("[BattleMap] placed plant '") +
                                                          c.plant_id + "' on cell"));
        const auto plants = plants_in(*cell("Cell2"));
        ASSERT_EQ(plants.size(), 1u);
        EXPECT_EQ(plants[0]->plant_id(), c.plant_id);
        EXPECT_EQ(plants[0]->plant_texture(), game::PlantRoster::texture_for(c.plant_id));
        PlantAttackBase* attack = plants[0]->attack();
        ASSERT_NE(attack, nullptr);
        EXPECT_TRUE(c.is_kind(attack));
        EXPECT_EQ(attack->cell(), cell("Cell2"));
        EXPECT_EQ(attack->level, 1);
        // Comparing the whole list shows that the new component is registered once and that
        // nothing else is.
        EXPECT_EQ(map->placement().attack_components(), std::vector<PlantAttackBase*>{attack});
        // A completed planting lets go of the target cell, so a later choice without a new tap has
        // nowhere to plant.
        EXPECT_EQ(map->placement().pending_cell(), nullptr);
        EXPECT_FALSE(picker()->is_shown());
    }
}

TEST_F(PlacementFixture, TheAttackSeesTheBattlesLiveEnemies) {
    open();
    ASSERT_TRUE(map->place_plant(cell("Cell1"), "pepper"));
    const PlantAttackBase* attack = map->placement().attack_components().at(0);
    // The view must be set before current_enemies can say anything about this battle, so the test
    // stops here if it is not.
    ASSERT_TRUE(attack->enemy_view());
    EXPECT_EQ(attack->current_enemies(), map->get_enemies());
    // Without this check two empty lists would count as equal and the comparison above would prove
    // nothing.
    EXPECT_FALSE(map->get_enemies().empty());
}

TEST_F(PlacementFixture, ACardPressReportsClosedThenTheChoiceAfterTheBattleHandledIt) {
    open();
    // Each entry stores the state seen at the moment of its signal, so the test pins down both the
    // order of the signals and how far the battle has got at each one.
    std::vector<std::string> order;
    picker()->closed.connect([&] {
        order.push_back(std::string("closed, pending ") +
                        (map->placement().pending_cell() ? "kept" : "gone"));
    });
    map->plant_selected.connect([&](const std::string& plant_id) {
        order.push_back("selected " + plant_id + ", planted " +
                        std::to_string(plants_in(*cell("Cell4")).size()));
    });

    ASSERT_TRUE(plant_through_picker("Cell4", "onion"));

    // The cell must still be pending when closed fires, because the choice comes after it and
    // needs a target. By the time the map reports plant_selected, the plant already stands in the
    // cell.
    EXPECT_EQ(order,
              (std::vector<std::string>{"closed, pending kept", "selected onion, planted 1"}));
}

// --- costs ---

TEST_F(PlacementFixture, ReplantingCostsThreeAndAThirdPlantingFindsTooFewCoins) {
    // Follows one wallet through three purchases: 10 coins less 5 for an empty cell leave 5, less
    // 3 for replanting leave 2, and 2 do not cover the 5 asked for another empty cell.
    open();
    std::vector<std::pair<PlantCell*, int>> rejected;
    map->plant_funds_rejected.connect(
        [&](PlantCell* where, int cost) { rejected.emplace_back(where, cost); });

    ASSERT_TRUE(plant_through_picker("Cell3", "pepper"));
    EXPECT_EQ(map->get_coins(), 5);
    PlacedPlant* first = plants_in(*cell("Cell3")).at(0);

    tap_cell("Cell3");
    // The cell now holds a plant, so the offer drops from 5 to 3, and the 5 coins left are enough
    // for it.
    EXPECT_EQ(*picker()->card(1)->offer(), (game::PlantCard::Offer{3, true, true}));
    press_card(1);  // corn
    EXPECT_EQ(map->get_coins(), 2);
    const auto standing = plants_in(*cell("Cell3"));
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(standing[0]->plant_id(), "corn");
    EXPECT_NE(standing[0], first);
    // The map is keyed by cell name and replanting overwrites the entry, so pepper must be gone
    // rather than listed beside corn. The attack list must shrink back to one in the same way.
    EXPECT_EQ(map->placement().plants_by_cell(),
              (std::map<std::string, std::string>{{"Cell3", "corn"}}));
    EXPECT_EQ(map->placement().attack_components().size(), 1u);

    vk_test::LogCapture log;
    tap_cell("Cell5");
    EXPECT_EQ(*picker()->card(0)->offer(), (game::PlantCard::Offer{5, false, true}));
    EXPECT_FALSE(picker()->card(0)->available());
    // A card that is not available can still be pressed. The press reaches the battle, which
    // refuses it, reports the cell and the missing price, and leaves the 2 coins alone.
    press_card(0);
    EXPECT_EQ(map->get_coins(), 2);
    EXPECT_TRUE(plants_in(*cell("Cell5")).empty());
    EXPECT_EQ(rejected, (std::vector<std::pair<PlantCell*, int>>{{cell("Cell5"), 5}}));
    EXPECT_TRUE(log.contains(spdlog::level::info,
                             "[BattleMap] insufficient funds (need 5) to plant 'pepper'"));
    // A refusal for lack of coins drops the pending cell, unlike an unknown plant id, which keeps
    // it.
    EXPECT_EQ(map->placement().pending_cell(), nullptr);
}

TEST_F(PlacementFixture, PricesOnTheCardsFollowTheCoinsWhileThePickerIsOpen) {
    open();
    // Two plantings at 5 coins use up the starting 10, so the picker opens with an empty wallet
    // and its cards cannot be afforded.
    ASSERT_TRUE(map->place_plant(cell("Cell1"), "pepper"));
    ASSERT_TRUE(map->place_plant(cell("Cell2"), "pepper"));
    tap_cell("Cell3");
    EXPECT_FALSE(vk_test::found(picker()->card(2)->offer(), "offer").affordable);

    // Exactly the price is added, which also tests the limit: 5 coins must be enough for an offer
    // of 5. The picker stays open, and one frame is all it gets to update the card.
    map->_spawn_coins({400.0f, 400.0f}, 5);
    game.stage().frame(engine::Stage::STEP);

    EXPECT_TRUE(vk_test::found(picker()->card(2)->offer(), "offer").affordable);
    EXPECT_TRUE(picker()->card(2)->available());
}

// --- refusals ---

TEST_F(PlacementFixture, PlacePlantRefusesWhatTheBattleWouldRefuse) {
    // The cell rules are changed through the hook that runs before the map goes on the stage, so
    // the battle starts with them in place.
    open("scenes/battle_map", 1, {"pepper", "corn", "onion", "cactus"}, [](game::BattleMap& m) {
        vk_test::found_at<PlantCell>(m, "GridLayer/Cell2").set_allowed_plants({"pepper"});
        vk_test::found_at<PlantCell>(m, "GridLayer/Cell3").set_plantable(false);
    });
    std::vector<std::string> denied;
    map->plant_denied.connect([&](const std::string& plant_id, PlantCell* where) {
        denied.push_back(plant_id + "@" + where->name());
    });
    struct Case {
        const char* cell_name;
        const char* plant_id;
        bool planted;
        int coins_after;
    };
    // The cases run in order on one map and share its wallet. The first four refusals leave 10
    // coins, the one planting takes 5, and the last refusal must leave the remaining 5 untouched.
    const std::vector<Case> cases = {
        {nullptr, "pepper", false, 10}, {"Cell1", "kale", false, 10}, {"Cell2", "corn", false, 10},
        {"Cell3", "pepper", false, 10}, {"Cell2", "pepper", true, 5}, {"Cell1", "", false, 5},
    };
    vk_test::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell_name ? c.cell_name : "no cell") + " " + c.plant_id);
        PlantCell* target = c.cell_name ? cell(c.cell_name) : nullptr;
        EXPECT_EQ(map->place_plant(target, c.plant_id), c.planted);
        EXPECT_EQ(map->get_coins(), c.coins_after);
    }
    // Only refusals that come from a rule of the cell raise plant_denied: the allowed list of
    // Cell2 and the plantable flag of Cell3. A missing cell, an unknown id and an empty id are
    // turned down without the signal.
    EXPECT_EQ(denied, (std::vector<std::string>{"corn@Cell2", "pepper@Cell3"}));
    EXPECT_TRUE(
        log.contains(spdlog::level::info, "[BattleMap] denied plant 'corn' on cell (whitelist)"));
    EXPECT_TRUE(log.contains(spdlog::level::warn,
                             "[BattleMap] unknown plant id 'kale' — no texture to place"));
    EXPECT_EQ(map->placement().plants_by_cell(),
              (std::map<std::string, std::string>{{"Cell2", "pepper"}}));
}

// A cell with planting switched off must look inert to the player: no signal, no sound, no picker
// and no hand pointer.
TEST_F(PlacementFixture, ACellThatIsNotPlantableIgnoresTapsAndTakesNoPlant) {
    open("scenes/battle_map", 1, {"pepper", "corn", "onion", "cactus"}, [](game::BattleMap& m) {
        vk_test::found_at<PlantCell>(m, "GridLayer/Cell6").set_plantable(false);
    });
    int taps = 0;
    map->cell_clicked.connect([&](engine::Vec2) { ++taps; });
    const size_t clicks = game.audio().play_count("ui_click.mp3");

    tap_cell("Cell6");

    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(picker()->is_shown());
    EXPECT_EQ(game.audio().play_count("ui_click.mp3"), clicks);
    // Cell6 was given no list of allowed plants, so it is the plantable flag alone that makes it
    // refuse each id in the roster.
    for (const game::PlantDef& plant : game::PlantRoster::plants())
        EXPECT_FALSE(cell("Cell6")->is_plant_allowed(plant.id)) << plant.id;
    EXPECT_EQ(cell("Cell6")->pointer_shape(), engine::PointerShape::arrow);
    // The neighbouring cell is the control: it shows that the arrow above comes from the flag and
    // not from cells in general.
    EXPECT_EQ(cell("Cell5")->pointer_shape(), engine::PointerShape::hand);
}

TEST_F(PlacementFixture, ChoicesTheBattleCannotPlaceAreLoggedAndChangeNothing) {
    open();
    vk_test::LogCapture log;

    // The signal is raised by hand with no tap before it, which is the one way here to reach the
    // battle with a choice but no target cell.
    picker()->plant_selected.emit("pepper");
    EXPECT_TRUE(
        log.contains(spdlog::level::warn, "[BattleMap] plant_selected fired with no pending cell"));

    tap_cell("Cell7");
    // The id is swapped on the open card because kale is not in the roster, and the press then
    // runs through the normal path up to the texture lookup.
    picker()->card(0)->set_plant_id("kale");
    press_card(0);
    EXPECT_TRUE(log.contains(spdlog::level::warn,
                             "[BattleMap] unknown plant id 'kale' — no texture to place"));
    EXPECT_EQ(map->placement().pending_cell(), cell("Cell7")) << "an unknown id keeps the cell";
    // The lookup fails before any payment, so all 10 coins are still there.
    EXPECT_EQ(map->get_coins(), 10);
    EXPECT_TRUE(map->placement().plants_by_cell().empty());
}

TEST_F(PlacementFixture, AfterADismissalTheNextChoicePlantsOnTheLatestTappedCell) {
    open();
    // Leaves Cell1 as the pending cell, which the tap on Cell8 further down has to replace.
    tap_cell("Cell1");
    game.stage().push_input(engine::InputEvent::key_event("Escape", true));
    // Runs the frames that take in the key press and gives the picker time to finish closing.
    game.advance(0.3);
    ASSERT_FALSE(picker()->is_shown());

    ASSERT_TRUE(plant_through_picker("Cell8", "corn"));

    // Corn stands on Cell8 alone. Had the dismissed tap still counted, Cell1 would be listed here.
    EXPECT_EQ(map->placement().plants_by_cell(),
              (std::map<std::string, std::string>{{"Cell8", "corn"}}));
}

// --- dead entries ---

TEST_F(PlacementFixture, APlantEatenByTheDinosaurFreesItsCell) {
    open();
    ASSERT_TRUE(map->place_plant(cell("Cell4"), "onion"));
    PlacedPlant* plant = plants_in(*cell("Cell4")).at(0);
    EXPECT_EQ(game.stage().group(PlacedPlant::GROUP), std::vector<engine::Element*>{plant});

    auto built = game.layouts().instantiate("scenes/dinosaur");
    auto* dinosaur = dynamic_cast<game::EnemyBase*>(built.element.get());
    ASSERT_NE(dinosaur, nullptr) << built.message;
    // Ownership moves to the map in the next statement. The cast was checked first, because after
    // this release only the raw pointer refers to the dinosaur, and nothing would delete it if the
    // test stopped here.
    built.element.release();
    map->add_child(std::unique_ptr<game::EnemyBase>(dinosaur));
    dinosaur->waypoints = {{2400.0f, 1300.0f}};
    // The damage is a share of max_health, so the test does not depend on the actual health
    // figure.
    dinosaur->apply_damage(dinosaur->max_health * 0.6);
    game.advance(0.1);

    EXPECT_TRUE(plants_in(*cell("Cell4")).empty());
    EXPECT_EQ(game.stage().group_size(PlacedPlant::GROUP), 0u);
    EXPECT_TRUE(map->placement().attack_components().empty());
    // The price is the quickest sign of whether the placement still counts the cell as occupied: 3
    // if it does, the full cost if it does not.
    EXPECT_EQ(map->placement().price_for(cell("Cell4")), game::Placement::PLANT_COST);
    EXPECT_TRUE(map->placement().plants_by_cell().empty());
    ASSERT_TRUE(map->place_plant(cell("Cell4"), "corn"));
    // The first planting left 5 coins, so paying 5 again gives 0. A cell still taken for occupied
    // would have cost 3 and left 2.
    EXPECT_EQ(map->get_coins(), 0) << "the eaten plant's cell costs 5, not 3";
}

TEST_F(PlacementFixture, ABeetleDestroyedPlantEmptiesItsCell) {
    open();
    ASSERT_TRUE(map->place_plant(cell("Cell5"), "pepper"));
    PlacedPlant* plant = plants_in(*cell("Cell5")).at(0);

    // The signal is raised directly, without a beetle. No frame runs before the checks, so the
    // placement has to update its records while handling the signal.
    plant->destroyed_by_beetle.emit(plant);

    EXPECT_TRUE(map->placement().plants_by_cell().empty());
    EXPECT_EQ(map->placement().price_for(cell("Cell5")), game::Placement::PLANT_COST);
}

// --- levels ---

TEST_F(PlacementFixture, PlantsTakeTheLevelOfTheMomentTheyArePlanted) {
    // Level 3 is set before the battle opens to show that opening resets it. The later levels have
    // to be set once the map is up.
    game.services().run_state.owned_plants = {{"cactus", 3}};
    open("scenes/battle_map", 1, {"cactus", "", "", ""});
    // A reference into the live run state, so the writes below are what the next planting reads.
    auto& owned = game.services().run_state.owned_plants;
    EXPECT_EQ(owned.at("cactus"), 1) << "a fresh battle starts every plant at level 1";

    ASSERT_TRUE(map->place_plant(cell("Cell1"), "cactus"));
    owned["cactus"] = 2;
    // Four plantings in this test cost 5, 5, 5 and 3, which is 18 coins. The starting 10 cover
    // only two of them, so 10 more are added, and they count at once since no frame runs before
    // the next purchase.
    map->_spawn_coins({100.0f, 400.0f}, 10);
    ASSERT_TRUE(map->place_plant(cell("Cell2"), "cactus"));
    // Seven is above the highest level, and the plant is expected to come out at 3.
    owned["cactus"] = 7;
    ASSERT_TRUE(map->place_plant(cell("Cell3"), "cactus"));

    struct Expect {
        const char* cell_name;
        int level;
        double damage;
        double interval;
    };
    // Read after all three plantings, when the owned level is already 7. Cell1 and Cell2 must
    // still show levels 1 and 2, so a standing plant does not follow later upgrades.
    for (const Expect& e : {Expect{"Cell1", 1, 1.25, 1.0}, Expect{"Cell2", 2, 1.25, 0.75},
                            Expect{"Cell3", 3, 1.5, 0.5}}) {
        SCOPED_TRACE(e.cell_name);
        const auto* blaster =
            dynamic_cast<game::BlasterAttack*>(plants_in(*cell(e.cell_name)).at(0)->attack());
        ASSERT_NE(blaster, nullptr);
        EXPECT_EQ(blaster->level, e.level);
        EXPECT_DOUBLE_EQ(blaster->damage, e.damage);
        EXPECT_DOUBLE_EQ(blaster->attack_interval, e.interval);
    }

    // Replanting the first cell plants it at the new level.
    ASSERT_TRUE(map->place_plant(cell("Cell1"), "cactus"));
    // The cell held a level 1 plant, and replanting builds a new one from the owned level of 7,
    // limited to 3.
    EXPECT_EQ(vk_test::found(plants_in(*cell("Cell1")).at(0)->attack(), "attack").level, 3);
}

TEST_F(PlacementFixture, TheMushroomsIncomeDropsCoinsIntoTheBattleWallet) {
    game.services().run_state.owned_plants = {{"mushroom", 3}};
    open("scenes/battle_map", 1, {"mushroom", "", "", ""});
    // Set a second time because opening a fresh battle puts the plants back to level 1.
    game.services().run_state.owned_plants["mushroom"] = 3;
    ASSERT_TRUE(map->place_plant(cell("Cell8"), "mushroom"));
    const auto* mushroom =
        dynamic_cast<game::MushroomIncome*>(plants_in(*cell("Cell8")).at(0)->attack());
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->amount(), 1);
    EXPECT_DOUBLE_EQ(mushroom->interval(), 8.0);
    EXPECT_DOUBLE_EQ(mushroom->diamond_chance(), 0.1);
    EXPECT_DOUBLE_EQ(mushroom->diamond_growth(), 0.05);
    const size_t drops_before = map->find("CoinLayer")->children().size();

    // At level 3 the interval is 8 seconds, so the first production is due after 4, and 4.1 goes
    // just past it.
    game.advance(4.1);  // the first production comes half an interval after planting

    // Five coins are left after planting and one production adds 1. Coins and diamonds are summed
    // because the drop may turn out to be a diamond.
    EXPECT_GE(map->get_coins() + map->get_diamonds(), 6);
    EXPECT_GT(map->find("CoinLayer")->children().size(), drops_before);
}

// --- free planting, removal, seeding ---

TEST_F(PlacementFixture, FreePlantingIgnoresCoinsAndTheCellsRules) {
    // Cell1 is closed to planting and Cell2 accepts only corn, so both plantings below would be
    // refused on the paid path.
    open("scenes/battle_map", 1, {"pepper", "corn", "onion", "cactus"}, [](game::BattleMap& m) {
        vk_test::found_at<PlantCell>(m, "GridLayer/Cell1").set_plantable(false);
        vk_test::found_at<PlantCell>(m, "GridLayer/Cell2").set_allowed_plants({"corn"});
    });
    int coin_events = 0;
    map->coins_changed.connect([&](int) { ++coin_events; });

    EXPECT_NE(map->_place_plant_for_restore(cell("Cell1"), "pepper"), nullptr);
    EXPECT_NE(map->_place_plant_for_restore(cell("Cell2"), "onion"), nullptr);
    // The same cell is used twice in a row. The tomato has to replace the onion, which the records
    // and the count of plants in Cell2 confirm below.
    EXPECT_NE(map->_place_plant_for_restore(cell("Cell2"), "tomato"), nullptr);
    // Being free does not lift the basic requirements: an unknown id or a missing cell still gives
    // null and plants nothing.
    EXPECT_EQ(map->_place_plant_for_restore(cell("Cell3"), "kale"), nullptr);
    EXPECT_EQ(map->_place_plant_for_restore(nullptr, "pepper"), nullptr);

    EXPECT_EQ(map->get_coins(), 10);
    EXPECT_EQ(coin_events, 0);
    EXPECT_EQ(map->placement().plants_by_cell(),
              (std::map<std::string, std::string>{{"Cell1", "pepper"}, {"Cell2", "tomato"}}));
    EXPECT_EQ(plants_in(*cell("Cell2")).size(), 1u);

    map->_remove_plant_from_cell(cell("Cell2"));
    // Nothing stands in Cell3, so this shows that removing from an empty cell is harmless to the
    // other records.
    map->_remove_plant_from_cell(cell("Cell3"));
    game.advance(0.1);
    EXPECT_TRUE(plants_in(*cell("Cell2")).empty());
    EXPECT_EQ(map->placement().plants_by_cell(),
              (std::map<std::string, std::string>{{"Cell1", "pepper"}}));
    EXPECT_EQ(map->placement().attack_components().size(), 1u);
}

TEST_F(PlacementFixture, SeedingPlantsEachLoadoutPlantOnceOnRandomEmptyCells) {
    struct Case {
        std::vector<std::string> loadout;
        std::vector<std::string> seeded;  // sorted
    };
    // Empty entries and repeats are dropped, so onion, onion, empty and corn seed just two plants.
    // A loadout with no entries at all falls back to a built-in choice.
    const std::vector<Case> cases = {
        {{"onion", "onion", "", "corn"}, {"corn", "onion"}},
        {{"", "", "", ""}, {"corn", "onion", "pepper"}},
        {{"cactus", "tomato", "blueberry", "eggplant"},
         {"blueberry", "cactus", "eggplant", "tomato"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seeded.size());
        open("scenes/battle_map", 1, c.loadout);
        // The two peppers spend all 10 coins and fill two cells. Seeding must therefore cost
        // nothing and must leave those cells alone.
        for (const char* name : {"Cell1", "Cell2"})
            ASSERT_TRUE(map->place_plant(cell(name), "pepper"));
        int coin_events = 0;
        map->coins_changed.connect([&](int) { ++coin_events; });

        map->_auto_seed_random_plants(c.seeded.size() == 4 ? 4 : 3);
        // A second call must add nothing. If it did, the plants counted below would outnumber the
        // expected ones.
        map->_auto_seed_random_plants(3);

        auto plants = map->placement().plants_by_cell();
        // Each erase returns how many entries it removed, so a sum of 2 proves both peppers are
        // still there and also takes them out of the comparison.
        EXPECT_EQ(plants.erase("Cell1") + plants.erase("Cell2"), 2u);
        std::vector<std::string> seeded;
        for (const auto& [name, plant_id] : plants)
            seeded.push_back(plant_id);
        // The cells are picked at random and the map is ordered by cell name, so the ids are
        // sorted to make the comparison independent of where they landed.
        std::sort(seeded.begin(), seeded.end());
        if (c.seeded.size() == 3) {
            // Three of the four fallback plants.
            EXPECT_EQ(seeded.size(), 3u);
        } else {
            EXPECT_EQ(seeded, c.seeded);
        }
        EXPECT_EQ(coin_events, 0);
        EXPECT_EQ(map->get_coins(), 0);
    }
}

TEST_F(PlacementFixture, WithoutServicesSeedingLeavesNothingToChance) {
    // Must come before open, so that the map starts without services. The loadout that open writes
    // to the run state then has no effect on the outcome.
    game.stage().provide<game::Services>(nullptr);
    open();

    map->_auto_seed_random_plants(3);

    EXPECT_EQ(map->placement().plants_by_cell(),
              (std::map<std::string, std::string>{
                  {"Cell1", "pepper"}, {"Cell2", "pumpkin"}, {"Cell3", "onion"}}))
        << "the fallback plants in order on the first empty cells";
}

TEST_F(PlacementFixture, SeedingWithNoEmptyCellWarnsAndPlantsNothing) {
    open();
    // Fills the grid with the free planting, since 10 coins would pay for only two cells.
    for (PlantCell* each : map->get_cells())
        map->_place_plant_for_restore(each, "corn");
    vk_test::LogCapture log;

    map->_auto_seed_random_plants(3);

    EXPECT_TRUE(log.contains(spdlog::level::warn,
                             "[BattleMap] vital_vegetable: 没有空 cell 安置种子植物。"));
    // Seeding must not make room by replacing a plant, so corn has to be the only id left on the
    // map.
    for (const auto& [name, plant_id] : map->placement().plants_by_cell())
        EXPECT_EQ(plant_id, "corn");
}

// --- the map's parts ---

TEST_F(PlacementFixture, EveryLayoutHandsItsCellsOverInChildOrderAndGetsAPicker) {
    for (const char* layout :
         {"scenes/battle_map", "scenes/battle_map_2", "scenes/battle_map_3", "scenes/battle_map_4",
          "scenes/battle_map_5", "scenes/battle_map_6", "scenes/battle_map_7"}) {
        SCOPED_TRACE(layout);
        open(layout, 1, {"pepper", "corn", "onion", "cactus"});
        const auto cells = map->get_cells();
        const auto& grid = map->find("GridLayer")->children();
        // The loop below indexes both lists with one counter, so a difference in length has to
        // stop the test here.
        ASSERT_EQ(cells.size(), grid.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i], grid[i].get());
            // Names count from 1 while the list counts from 0, so the cell at index 0 must answer
            // to Cell1, and so on in child order.
            EXPECT_EQ(map->_cells_by_name("Cell" + std::to_string(i + 1)), cells[i]);
        }
        EXPECT_EQ(map->_cells_by_name("Cell99"), nullptr);
        ASSERT_NE(picker(), nullptr);
        EXPECT_EQ(picker()->parent(), map->find("WheelLayer"));
        EXPECT_FALSE(picker()->is_shown());
        EXPECT_FALSE(picker()->visible());
    }
}

TEST_F(PlacementFixture, OnlyTheThirdLevelGivesTheCardsTheIconRing) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        // The layout and the selected level stay the same in each round and only fixed_level
        // changes, so the ring must follow that number and not the third layout.
        open("scenes/battle_map_3", 1, {}, [level](game::BattleMap& m) { m.fixed_level = level; });
        for (size_t i = 0; i < game::PlantSelectorWheel::CARD_COUNT; ++i)
            EXPECT_EQ(picker()->card(i)->icon_ring_style(), level == 3) << i;
    }
}

TEST_F(PlacementFixture, TheReportListsThePlantsByCell) {
    open();
    ASSERT_TRUE(map->place_plant(cell("Cell2"), "onion"));
    ASSERT_TRUE(map->place_plant(cell("Cell7"), "corn"));

    // A list of pairs that each begin with a string becomes a JSON object in nlohmann::json, so
    // the expected value maps Cell2 to onion and Cell7 to corn and is not an array.
    EXPECT_EQ(map->report().at("plants"), (nlohmann::json{{"Cell2", "onion"}, {"Cell7", "corn"}}));
}
