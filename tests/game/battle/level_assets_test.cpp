/*
 * Checks what a battle map looks like once a level has been opened: its background, the curve and
 * place of each spawner, and the dinosaur boss flag. A table covers eight levels and says where
 * each route should come from: none set, a JSON file, a holder's own curve, or a converted copy of
 * it. Further tests change the layout in the callback given to open, which runs before the routes
 * are assigned, by removing, moving or scaling a holder. The last one calls the conversion
 * functions on bare elements, without a battle.
 */
#include "game/battle/level_assets.hpp"

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <array>
#include <memory>
#include <string>

#include "battle_fixture.hpp"
#include "engine/data/route_file.hpp"
#include "engine/ui/picture.hpp"
#include "game/battle/levels.hpp"
#include "game/enemies/ant_spawner.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "game/enemies/cockroach_spawner.hpp"
#include "game/enemies/route_holder.hpp"
#include "game/enemies/snail_spawner.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using engine::RouteCurve;
using engine::Vec2;
using game::BattleMap;
using game::LevelAssets;
using game::RouteHolder;
using vk_test::BattleFixture;

namespace {

// Where a spawner's route came from after the start-up.
enum class Source { embedded, file, holder, holder_copy };

// One row of expectations for the table-driven test, which also uses the layout and level number
// to open the map.
struct LevelCase {
    int level;
    const char* layout;
    const char* background;
    Source caterpillars;
    Source cockroaches;
    // When true, the ants hold the very same curve object as the cockroaches; when false, they
    // have no curve set at all.
    bool ants_follow_cockroaches;
    bool dinosaur_boss;
};

// Level 8 opens the layout and background of level 1, and level 7 is the one row that expects the
// dinosaur boss. A row's sources must match what its layout offers, since the holder cases fail
// when the holder is absent.
constexpr std::array<LevelCase, 8> LEVELS{{
    {1, "scenes/battle_map", "assets/战斗地图.png", Source::embedded, Source::embedded, false,
     false},
    {2, "scenes/battle_map_2", "assets/战斗地图2.png", Source::file, Source::file, false, false},
    {3, "scenes/battle_map_3", "assets/战斗地图3.png", Source::holder, Source::holder, true, false},
    {4, "scenes/battle_map_4", "assets/battle_map_4.jpg", Source::file, Source::holder_copy, true,
     false},
    {5, "scenes/battle_map_5", "assets/battle_map_5.jpg", Source::file, Source::file, true, false},
    {6, "scenes/battle_map_6", "assets/battle_map_6.jpg", Source::holder_copy, Source::holder_copy,
     true, false},
    {7, "scenes/battle_map_7", "assets/map_7_night.png", Source::holder, Source::holder, true,
     true},
    {8, "scenes/battle_map", "assets/战斗地图.png", Source::embedded, Source::embedded, false,
     false},
}};

// Loads the curve a test expects, for example assets/level_routes/level_3/route_cat.json below the
// data directory. If loading fails the test is marked as failed with the loader's message, and an
// empty curve comes back so that the caller can go on.
RouteCurve route_file(int level, const char* name) {
    std::string error;
    auto curve = engine::RouteFile::load(
        fmt::format("{}/assets/level_routes/level_{}/{}.json", VK_DATA_DIR, level, name), error);
    EXPECT_TRUE(curve) << error;
    return curve.value_or(RouteCurve{});
}

// Leaves the in and out handles aside, so a comparison made with it says nothing about them; the
// tests for levels four and six check handles.
std::vector<Vec2> positions(const RouteCurve& curve) {
    std::vector<Vec2> out;
    for (const auto& point : curve.points())
        out.push_back(point.position);
    return out;
}

// The holder may be null for embedded and file routes, where it isn't touched, and the file name
// matters only for file routes. A failed ASSERT leaves just this function, so the caller goes on
// to the next spawner.
void expect_route(const game::EnemySpawner& spawner, Source source, const RouteHolder* holder,
                  int level, const char* file) {
    SCOPED_TRACE(spawner.name());
    switch (source) {
        case Source::embedded:
            // An embedded route is recognised by the absence of a curve; the spawner can still
            // build waypoints without one.
            EXPECT_FALSE(spawner.route_curve);
            return;
        case Source::file:
            ASSERT_TRUE(spawner.route_curve);
            EXPECT_EQ(*spawner.route_curve, route_file(level, file));
            return;
        case Source::holder:
            ASSERT_NE(holder, nullptr);
            // Compares addresses, not contents: the spawner has to share the holder's curve, and
            // an equal copy would fail. It also has to stand where the holder stands, because the
            // points are relative to it.
            EXPECT_EQ(spawner.route_curve.get(), holder->curve().get());
            EXPECT_EQ(spawner.global_position(), holder->global_position());
            return;
        case Source::holder_copy:
            ASSERT_NE(holder, nullptr);
            ASSERT_TRUE(spawner.route_curve);
            // Here the address has to differ, so that the spawner's curve is separate from the one
            // the holder keeps.
            EXPECT_NE(spawner.route_curve.get(), holder->curve().get());
            // Every layout puts the spawner at its holder, unscaled: the copy lines up.
            EXPECT_EQ(positions(*spawner.route_curve), positions(*holder->curve()));
            EXPECT_EQ(spawner.global_position(), holder->global_position());
            return;
    }
}

// Joins the battle fixture with gtest's parameter interface, so each table row runs as a test of
// its own with a fresh fixture.
class LevelAssetsTest : public vk_test::BattleFixture,
                        public ::testing::WithParamInterface<LevelCase> {};

}  // namespace

TEST_P(LevelAssetsTest, BackgroundRoutesAndBossFollowTheLevel) {
    const LevelCase& c = GetParam();
    BattleMap* map = open(c.layout, c.level);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->_current_level(), c.level);
    EXPECT_EQ(vk_test::found_at<engine::Picture>(*map, "Background").picture(), c.background);

    auto* caterpillars = &vk_test::found_at<game::CaterpillarSpawner>(*map, "CaterpillarDemo");
    auto* cockroaches = &vk_test::found_at<game::CockroachSpawner>(*map, "CockroachDemo");
    auto* ants = &vk_test::found_at<game::AntSpawner>(*map, "AntDemo");
    // The lookup may come back null in layouts without this holder, which is fine as long as the
    // row doesn't expect a holder route.
    expect_route(*caterpillars, c.caterpillars, map->find_as<RouteHolder>("RouteCatEdit"), c.level,
                 "route_cat");
    expect_route(*cockroaches, c.cockroaches, map->find_as<RouteHolder>("RouteRoachEdit"), c.level,
                 "route_cockroach");
    if (c.ants_follow_cockroaches) {
        // Both sides are pointers, so this demands one shared curve and not merely equal points.
        EXPECT_EQ(ants->route_curve, cockroaches->route_curve);
    } else {
        EXPECT_FALSE(ants->route_curve);
    }
    EXPECT_EQ(caterpillars->use_dinosaur_boss, c.dinosaur_boss);

    // Whatever the source, every route starts where its spawner stands.
    for (const game::EnemySpawner* spawner :
         {static_cast<game::EnemySpawner*>(caterpillars),
          static_cast<game::EnemySpawner*>(cockroaches), static_cast<game::EnemySpawner*>(ants)}) {
        // Waypoints are in the spawner's own space, hence the conversion to global before
        // measuring. The check also covers spawners without a curve, and the tolerance absorbs
        // float rounding.
        const auto waypoints = spawner->build_waypoints();
        ASSERT_FALSE(waypoints.empty()) << spawner->name();
        EXPECT_NEAR(spawner->to_global(waypoints.front()).distance_to(spawner->global_position()),
                    0.0f, 0.01f)
            << spawner->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAssetsTest, ::testing::ValuesIn(LEVELS),
                         [](const auto& test_case) {
                             // Gives the names L1 to L8; gtest accepts only letters, digits and
                             // underscores in a parameter name.
                             return fmt::format("L{}", test_case.param.level);
                         });

TEST_F(BattleFixture, FixedLevelWinsOverTheRunStateAndLevelZeroPlaysOne) {
    struct Case {
        int fixed_level;
        int selected_level;
        int expected;
    };
    // A fixed level of 0 leaves the choice to the selected one, and a selected level of 0 or below
    // plays level 1. In the last case the fixed 4 beats the selected 2.
    for (const Case c : {Case{0, 0, 1}, Case{0, -2, 1}, Case{0, 9, 9}, Case{4, 2, 4}}) {
        SCOPED_TRACE(fmt::format("fixed {} selected {}", c.fixed_level, c.selected_level));
        // The layout is the same in each case, so a differing background can only follow from the
        // level number.
        BattleMap* map = open("scenes/battle_map", c.selected_level,
                              [&](BattleMap& m) { m.fixed_level = c.fixed_level; });
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->_current_level(), c.expected);
        EXPECT_EQ(vk_test::found_at<engine::Picture>(*map, "Background").picture(),
                  LevelAssets::background_of(*game::Levels::find(c.expected)));
    }
}

TEST_F(BattleFixture, LevelThreeWithoutCatHolderWalksTheFileFromTheSpawnersOwnPlace) {
    Vec2 layout_position;
    BattleMap* map = open("scenes/battle_map_3", 3, [&](BattleMap& m) {
        drop_child(m, "RouteCatEdit");
        // Read inside the callback, before the routes are assigned, so it is the spawner's place
        // as the layout gives it.
        layout_position = m.find("CaterpillarDemo")->position();
    });
    ASSERT_NE(map, nullptr);
    const auto* caterpillars =
        &vk_test::found_at<game::CaterpillarSpawner>(*map, "CaterpillarDemo");
    ASSERT_TRUE(caterpillars->route_curve);
    EXPECT_EQ(*caterpillars->route_curve, route_file(3, "route_cat"));
    // With the holder gone nothing moves the spawner, so the points of the file are walked
    // relative to its layout position.
    EXPECT_EQ(caterpillars->position(), layout_position);
}

TEST_F(BattleFixture, LevelFourConvertsTheRoachHolderFromTheSpawnersOldPlace) {
    // In the layout the spawner stands at its holder, so a conversion would change nothing
    // visible. Shifting the holder makes every converted point differ from its source by this
    // offset.
    const Vec2 moved{40.0f, -25.0f};
    Vec2 spawner_before;
    BattleMap* map = open("scenes/battle_map_4", 4, [&](BattleMap& m) {
        auto* holder = m.find("RouteRoachEdit");
        holder->set_position(holder->position() + moved);
        spawner_before = m.find("CockroachDemo")->position();
    });
    ASSERT_NE(map, nullptr);
    const auto* holder = &vk_test::found_at<RouteHolder>(*map, "RouteRoachEdit");
    const auto* cockroaches = &vk_test::found_at<game::CockroachSpawner>(*map, "CockroachDemo");
    ASSERT_TRUE(cockroaches->route_curve);
    const RouteCurve& source = *holder->curve();
    const RouteCurve& converted = *cockroaches->route_curve;
    ASSERT_EQ(converted.point_count(), source.point_count());
    for (size_t i = 0; i < source.point_count(); ++i) {
        // A point goes from the holder's space to the map's and then to the space of the spawner's
        // old place. With holder and spawner starting together, a source point (10, 10) becomes
        // (50, -15).
        const Vec2 expected = holder->position() + source.point(i).position - spawner_before;
        EXPECT_NEAR(converted.point(i).position.distance_to(expected), 0.0f, 1e-3f) << i;
        // Handles are offsets from their point, so a pure move leaves them as they were.
        EXPECT_EQ(converted.point(i).in, source.point(i).in) << i;
        EXPECT_EQ(converted.point(i).out, source.point(i).out) << i;
    }
    // Moved after the conversion; the ants follow to the holder.
    EXPECT_EQ(cockroaches->position(), holder->position());
    const auto* ants = &vk_test::found_at<game::AntSpawner>(*map, "AntDemo");
    EXPECT_EQ(ants->route_curve, cockroaches->route_curve);
    EXPECT_EQ(ants->position(), holder->position());
}

TEST_F(BattleFixture, LevelSixScaledHolderPutsWaypointsWhereTheHolderShowsThem) {
    BattleMap* map = open("scenes/battle_map_6", 6, [](BattleMap& m) {
        // Only x is stretched, so a conversion that scaled both axes or mixed them up would show.
        m.find("RouteRoachEdit")->set_scale({2.0f, 1.0f});
    });
    ASSERT_NE(map, nullptr);
    const auto* holder = &vk_test::found_at<RouteHolder>(*map, "RouteRoachEdit");
    const RouteCurve& source = *holder->curve();
    for (const char* name : {"CockroachDemo", "AntDemo"}) {
        SCOPED_TRACE(name);
        const auto* spawner = &vk_test::found_at<game::EnemySpawner>(*map, name);
        // The spawner takes over the holder's place but not its scale; the scale goes into the
        // curve's points instead.
        EXPECT_EQ(spawner->global_position(), holder->global_position());
        const auto waypoints = spawner->build_waypoints();
        ASSERT_EQ(waypoints.size(), source.point_count());
        for (size_t i = 0; i < waypoints.size(); ++i) {
            const Vec2 p = source.point(i).position;
            // A source point (10, 5) has to become (20, 5) in the spawner's space, with one
            // waypoint for each point of the curve.
            EXPECT_EQ(waypoints[i], Vec2(p.x * 2.0f, p.y)) << i;
            // Taking both to global space shows that the scale is applied once: the unscaled
            // spawner with stretched points meets the stretched holder with its original ones.
            EXPECT_NEAR(spawner->to_global(waypoints[i]).distance_to(holder->to_global(p)), 0.0f,
                        1e-3f)
                << i;
        }
    }
    const auto* cockroaches = &vk_test::found_at<game::CockroachSpawner>(*map, "CockroachDemo");
    const Vec2 out = source.point(1).out;
    // Unlike a move, a scale has to reach the handles too, or the curve would bend differently
    // from the one the holder shows.
    EXPECT_EQ(cockroaches->route_curve->point(1).out, Vec2(out.x * 2.0f, out.y));
}

TEST_F(BattleFixture, LevelFiveSnailsTakeTheirHolderOrWarnOnceWithoutIt) {
    {
        // The inner scope ends this capture before the second one starts, so the two openings are
        // counted apart.
        vk_test::LogCapture log;
        BattleMap* map = open("scenes/battle_map_5", 5);
        ASSERT_NE(map, nullptr);
        const auto* snails = &vk_test::found_at<game::SnailSpawner>(*map, "SnailDemo");
        const auto* holder = &vk_test::found_at<RouteHolder>(*map, "RouteSnailEdit");
        // The snails share the holder's curve object and are moved to its place, without a
        // warning.
        EXPECT_EQ(snails->route_curve.get(), holder->curve().get());
        EXPECT_EQ(snails->position(), holder->position());
        EXPECT_EQ(log.count(LevelAssets::SNAIL_HOLDER_MISSING), 0u);
    }
    vk_test::LogCapture log;
    Vec2 layout_position;
    BattleMap* map = open("scenes/battle_map_5", 5, [&](BattleMap& m) {
        drop_child(m, "RouteSnailEdit");
        layout_position = m.find("SnailDemo")->position();
    });
    ASSERT_NE(map, nullptr);
    // Opening the level without the holder warns exactly once and leaves the snails with their
    // layout position and no curve.
    EXPECT_EQ(log.count(LevelAssets::SNAIL_HOLDER_MISSING), 1u);
    const auto* snails = &vk_test::found_at<game::SnailSpawner>(*map, "SnailDemo");
    EXPECT_FALSE(snails->route_curve);
    EXPECT_EQ(snails->position(), layout_position);
    EXPECT_FALSE(snails->build_waypoints().empty());  // the embedded route
}

TEST(RouteCurveConversions, CopiesLeaveTheSourceAloneAndNoSourceStaysNone) {
    auto source = std::make_shared<RouteCurve>();
    // Distinct values for position, in and out make a swapped field or sign visible. Scaling by
    // (2, -1) turns them into (20, -20), (-2, 2) and (6, -4).
    source->add_point({10.0f, 20.0f}, {-1.0f, -2.0f}, {3.0f, 4.0f});
    const auto scaled = LevelAssets::_route_curve_with_scale(source, {2.0f, -1.0f});
    ASSERT_NE(scaled, source);
    EXPECT_EQ(scaled->point(0), (RouteCurve::Point{{20.0f, -20.0f}, {-2.0f, 2.0f}, {6.0f, -4.0f}}));
    // The conversion must write to a copy, since a holder's curve can be shared by several
    // spawners.
    EXPECT_EQ(source->point(0).position, Vec2(10.0f, 20.0f));

    engine::Element map;
    auto* holder = map.emplace_child<engine::Element>("Holder");
    auto* spawner = map.emplace_child<engine::Element>("Spawner");
    holder->set_position({100.0f, 0.0f});
    holder->set_scale({2.0f, 2.0f});
    spawner->set_position({0.0f, 50.0f});
    const auto moved = LevelAssets::_route_curve_in_demo_space(source, *holder, *spawner);
    // The holder's scale and place take (10, 20) to (120, 40); subtracting the spawner's (0, 50)
    // gives (120, -10).
    EXPECT_EQ(moved->point(0).position, Vec2(120.0f, -10.0f));
    // This conversion copies the handles unchanged even though the holder is scaled by 2; scaling
    // handles is left to the other function.
    EXPECT_EQ(moved->point(0).out, source->point(0).out);

    // A null source gives null back instead of an empty curve, so a spawner without a route can
    // still be told apart by its missing curve.
    EXPECT_EQ(LevelAssets::_route_curve_with_scale(nullptr, {2.0f, 2.0f}), nullptr);
    EXPECT_EQ(LevelAssets::_route_curve_in_demo_space(nullptr, *holder, *spawner), nullptr);
}
