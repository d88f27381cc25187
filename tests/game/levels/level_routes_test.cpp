/*
 * Checks the shipped route files and background pictures against the geometry of the battle maps.
 * Each of the levels 2 to 7 has two route files, and both parameterized tests run once per file.
 * Route points are stored relative to a spawner, so they become map positions only after the
 * spawner's position is added. The background test stands apart and loads the pictures directly.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/route_curve.hpp"
#include "engine/data/route_file.hpp"
#include "engine/math/vec2.hpp"

using engine::RouteCurve;
using engine::RouteFile;
using engine::Vec2;

namespace {

constexpr float MAP_WIDTH = 2560.0f;
constexpr float MAP_HEIGHT = 1440.0f;
// Enemies come in from beyond the edge; no walked point strays further out than this.
constexpr float EDGE_MARGIN = 100.0f;
// The greatest distance allowed between a route's last point and the castle gate.
constexpr float CASTLE_REACH = 120.0f;

// Where each level's battle map puts its spawners, and the castle gate the routes end at.
struct LevelRoutes {
    int level;
    Vec2 castle_gate;
    Vec2 caterpillar_spawner;
    Vec2 cockroach_spawner;
};

// Every spawner sits 70 outside one edge of the map: x is -70 on the left or 2630 on the right, or
// y is 1510 below. Moving a spawner in a map shifts its whole route, so this table has to change
// with it.
constexpr std::array<LevelRoutes, 6> LEVELS{{
    {2, {2180, 760}, {-70, 330}, {520, 1510}},
    {3, {2190, 560}, {-70, 300}, {-70, 1130}},
    {4, {410, 760}, {2630, 330}, {1500, 1510}},
    {5, {2170, 560}, {-70, 330}, {-70, 860}},
    {6, {1870, 480}, {-70, 560}, {860, 1510}},
    {7, {2180, 700}, {-70, 320}, {700, 1510}},
}};

// One route file together with the spawner its points are relative to.
struct RouteCase {
    LevelRoutes level;
    std::string file;
    Vec2 spawner;
};

// For level 2 this gives assets/level_routes/level_2/route_cat.json under the data folder set at
// build time.
std::filesystem::path route_path(const RouteCase& c) {
    return fmt::format("{}/assets/level_routes/level_{}/{}.json", VK_DATA_DIR, c.level.level,
                       c.file);
}

// Two cases per level, twelve in all. The file name and the spawner must be paired correctly, or
// the route is checked from the wrong origin.
std::vector<RouteCase> route_cases() {
    std::vector<RouteCase> cases;
    for (const auto& level : LEVELS) {
        cases.push_back({level, "route_cat", level.caterpillar_spawner});
        cases.push_back({level, "route_cockroach", level.cockroach_spawner});
    }
    return cases;
}

// A positive margin widens the map on all sides and a negative one narrows it: with -1, x must lie
// between 1 and 2559.
bool on_map(Vec2 p, float margin) {
    return p.x >= -margin && p.y >= -margin && p.x <= MAP_WIDTH + margin &&
           p.y <= MAP_HEIGHT + margin;
}

class LevelRouteTest : public testing::TestWithParam<RouteCase> {};

}  // namespace

TEST_P(LevelRouteTest, WalksFromTheMapEdgeToTheCastle) {
    const RouteCase& c = GetParam();
    std::string error;
    const std::optional<RouteCurve> curve = RouteFile::load(route_path(c), error);
    // Must be fatal, since the lines below dereference the curve.
    ASSERT_TRUE(curve) << error;
    ASSERT_GE(curve->point_count(), 4u);

    const Vec2 start = c.spawner + curve->points().front().position;
    // The margin of -1 lets a start exactly on the border, such as x = 0, count as outside.
    EXPECT_FALSE(on_map(start, -1.0f)) << "starts inside the map at " << start.x << ", " << start.y;
    for (const auto& point : curve->points()) {
        const Vec2 p = c.spawner + point.position;
        EXPECT_TRUE(on_map(p, EDGE_MARGIN)) << "strays off the map at " << p.x << ", " << p.y;
    }
    const Vec2 end = c.spawner + curve->points().back().position;
    EXPECT_LE(end.distance_to(c.level.castle_gate), CASTLE_REACH)
        << "ends at " << end.x << ", " << end.y;
}

// Only the point positions reach the enemies, so the points must lie close together for the
// straight walk between them to stay on the drawn path.
TEST_P(LevelRouteTest, PointsAreCloseEnoughToFollowThePath) {
    std::string error;
    const std::optional<RouteCurve> curve = RouteFile::load(route_path(GetParam()), error);
    ASSERT_TRUE(curve) << error;
    const auto& points = curve->points();
    // Starts at 1 because each point is measured against the one before it. The spawner is not
    // needed here, as it would shift both points equally.
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_LE(points[i - 1].position.distance_to(points[i].position), 400.0f) << "point " << i;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRouteTest, testing::ValuesIn(route_cases()),
                         [](const testing::TestParamInfo<RouteCase>& test_case) {
                             // Yields names such as level_2_route_cat. GoogleTest accepts only
                             // letters, digits and underscores here and needs each name to be
                             // unique.
                             return fmt::format("level_{}_{}", test_case.param.level.level,
                                                test_case.param.file);
                         });

TEST(LevelBackgroundTest, EveryBackgroundIsAFullMap) {
    for (const char* name : {"战斗地图.png", "战斗地图2.png", "战斗地图3.png", "battle_map_4.jpg",
                             "battle_map_5.jpg", "battle_map_6.jpg", "map_7_night.png"}) {
        const std::string path = fmt::format("{}/assets/{}", VK_DATA_DIR, name);
        // The deleter frees the surface on every way out of the loop body, including the early
        // return of a failed ASSERT.
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(IMG_Load(path.c_str()),
                                                                         SDL_FreeSurface);
        // Fatal, so the null surface is not read below; the pictures after a failed one are not
        // checked in that run.
        ASSERT_TRUE(picture) << path << ": " << IMG_GetError();
        EXPECT_EQ(picture->w, 2560) << name;
        EXPECT_EQ(picture->h, 1440) << name;
    }
}
