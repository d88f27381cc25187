/*
 * Loads each battle map layout and checks the tree of elements the battle relies on, without
 * starting a battle. A table says what differs between the maps: which spawners and which route
 * holders they have. The parameterised test runs once per row, and its helpers look elements up by
 * name and check their kind, their parent and their route. Presence and absence are both checked,
 * so an element too many fails as well as one too few.
 */
#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <array>
#include <set>
#include <string>

#include "battle_fixture.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/picture_button.hpp"
#include "engine/ui/toggle_button.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/enemies/ant_spawner.hpp"
#include "game/enemies/beetle_spawner.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "game/enemies/cockroach_spawner.hpp"
#include "game/enemies/route_holder.hpp"
#include "game/enemies/snail_spawner.hpp"
#include "support/found.hpp"

using vk_test::BattleFixture;

namespace {

struct LayoutCase {
    const char* layout;
    size_t cells_at_least;
    bool snails;
    bool beetles;
    // Unused places are null, because the array has room for three names and most maps need fewer.
    // Readers have to skip them.
    std::array<const char*, 3> holders;
};

constexpr std::array<LayoutCase, 7> LAYOUTS{{
    {"scenes/battle_map", 8, false, false, {}},
    {"scenes/battle_map_2", 8, false, false, {}},
    {"scenes/battle_map_3", 8, false, false, {"RouteCatEdit", "RouteRoachEdit"}},
    {"scenes/battle_map_4", 8, false, true, {"RouteCatEdit", "RouteRoachEdit"}},
    {"scenes/battle_map_5", 8, true, false, {"RouteSnailEdit"}},
    {"scenes/battle_map_6", 8, false, false, {"RouteCatEdit", "RouteRoachEdit"}},
    {"scenes/battle_map_7", 8, false, true, {"RouteCatEdit", "RouteRoachEdit", "RouteCartEdit"}},
}};

// Returns null after recording a failure, so a caller that goes on to use the element has to check
// it first.
template <class Kind>
Kind* child_of(const engine::Element& map, const char* name) {
    auto* child = map.find_as<Kind>(name);
    EXPECT_NE(child, nullptr) << name;
    if (child) {
        // The lookup alone could be met by an element deeper in the tree, so the parent is
        // compared as well.
        EXPECT_EQ(child->parent(), &map) << name << " is not a direct child";
    }
    return child;
}

// A spawner that waits for the waves, with its embedded route and, where the kind needs
// one, the hidden background it was lined up on.
template <class Spawner>
void expect_spawner(const engine::Element& map, const char* name, const char* route,
                    bool reference) {
    SCOPED_TRACE(name);
    const auto* spawner = child_of<Spawner>(map, name);
    if (!spawner)
        return;
    EXPECT_FALSE(spawner->auto_spawn);
    const auto* embedded = spawner->template find_as<game::RouteHolder>(route);
    // An assertion leaves this helper alone, not the test that called it, so the remaining
    // spawners are still checked.
    ASSERT_NE(embedded, nullptr);
    EXPECT_GE(embedded->curve()->point_count(), 2u);
    const auto* backdrop = spawner->template find_as<engine::Picture>("BackgroundRef");
    // Compared both ways: a spawner that should have no background fails if it carries one.
    EXPECT_EQ(backdrop != nullptr, reference);
    if (backdrop) {
        EXPECT_EQ(backdrop->picture(),
                  vk_test::found_at<engine::Picture>(map, "Background").picture());
        // The backdrop has to start at the map's origin. Without scaling, a spawner at (300, 200)
        // needs its backdrop at (-300, -200).
        EXPECT_EQ(spawner->to_global(backdrop->position()), engine::Vec2());
    }
}

// `WithParamInterface` adds the parameter alone. `TestWithParam` would bring in a second `Test`
// base beside the fixture's.
class BattleLayoutTest : public BattleFixture, public ::testing::WithParamInterface<LayoutCase> {};

}  // namespace

TEST_P(BattleLayoutTest, EveryElementTheBattleNeedsIsADirectChildOfTheRightKind) {
    const LayoutCase& c = GetParam();
    // Instantiated but never made the stage's screen, so the layout is checked as loaded, before
    // any start-up.
    auto built = game.layouts().instantiate(c.layout);
    ASSERT_NE(dynamic_cast<game::BattleMap*>(built.element.get()), nullptr) << built.message;
    const engine::Element& map = *built.element;

    const auto* background = child_of<engine::Picture>(map, "Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->size(), engine::Vec2(2560.0f, 1440.0f));
    for (const char* layer : {"GridLayer", "WheelLayer", "CoinLayer", "HeroLayer"})
        child_of<engine::Element>(map, layer);
    for (const char* label : {"CoinLabel", "DiamondLabel", "HpLabel", "WaveLabel", "TimerLabel"})
        child_of<engine::Label>(map, label);
    child_of<engine::ToggleButton>(map, "EditToggle");
    for (const char* button : {"SaveButton", "SettingsButton", "PauseButton", "ShopButton"})
        child_of<engine::Button>(map, button);
    child_of<engine::PictureButton>(map, "SpeedButton");
    child_of<game::WaveManager>(map, "WaveManager");

    expect_spawner<game::CaterpillarSpawner>(map, "CaterpillarDemo", "Route", true);
    expect_spawner<game::CockroachSpawner>(map, "CockroachDemo", "Route2", true);
    expect_spawner<game::AntSpawner>(map, "AntDemo", "Route", false);
    if (c.snails)
        expect_spawner<game::SnailSpawner>(map, "SnailDemo", "Route", false);
    // Repeats the lookup outside the condition, so a spawner on a map whose row says it has none
    // is also caught.
    EXPECT_EQ(map.find("SnailDemo") != nullptr, c.snails);
    if (c.beetles)
        expect_spawner<game::BeetleSpawner>(map, "BeetleDemo", "Route", false);
    EXPECT_EQ(map.find("BeetleDemo") != nullptr, c.beetles);

    std::set<std::string> wanted;
    for (const char* holder : c.holders)
        if (holder)
            wanted.insert(holder);
    // Goes through all four known names and not just the wanted ones, so a holder the row does not
    // list fails too.
    for (const char* holder :
         {"RouteCatEdit", "RouteRoachEdit", "RouteSnailEdit", "RouteCartEdit"}) {
        SCOPED_TRACE(holder);
        const auto* found = map.find_as<game::RouteHolder>(holder);
        EXPECT_EQ(found != nullptr, wanted.count(holder) == 1);
        if (found) {
            EXPECT_GE(found->curve()->point_count(), 2u);
        }
    }

    // The cells, named in child order.
    const auto& cells = map.find("GridLayer")->children();
    EXPECT_GE(cells.size(), c.cells_at_least);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Names count from 1 while the index counts from 0: the first child is `Cell1`.
        EXPECT_EQ(cells[i]->name(), fmt::format("Cell{}", i + 1));
        const auto* cell = dynamic_cast<const game::PlantCell*>(cells[i].get());
        ASSERT_NE(cell, nullptr) << cells[i]->name();
        const engine::Rect r = cell->global_rect();
        // The whole cell has to lie inside the 2560 by 1440 background, and its top edge at 150 or
        // lower down.
        EXPECT_TRUE(r.position.x >= 0 && r.position.y >= 150 && r.position.x + r.size.x <= 2560 &&
                    r.position.y + r.size.y <= 1440)
            << cell->name() << " lies off the map or under the top bar";
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, BattleLayoutTest, ::testing::ValuesIn(LAYOUTS),
                         [](const auto& test_case) {
                             // The index counts from 0, so the seven rows are named L1 to L7.
                             return fmt::format("L{}", test_case.index + 1);
                         });

TEST_F(BattleFixture, TheFirstLevelHasEightCells) {
    auto built = game.layouts().instantiate("scenes/battle_map");
    ASSERT_TRUE(built.element);
    // Exact here, where the test above accepts more than eight cells.
    EXPECT_EQ(built.element->find("GridLayer")->children().size(), 8u);
}
