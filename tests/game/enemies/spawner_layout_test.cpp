/*
 * Tests spawners as a battle map's layout text creates them, as opposed to spawners built in code.
 * A helper writes the text with settings, an embedded route and a reference picture; the fixture
 * instantiates it and adds it to the game, where set-up hides the picture and may start a batch.
 * Later tests check that settings arrive, that missing or unreadable parts are reported or
 * refused, and where the waypoints come from.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemy_fixture.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "game/enemies/enemy_spawner.hpp"
#include "game/enemies/route_holder.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

namespace vk_test {
namespace {

using engine::Vec2;

// A spawner as a battle map layout writes it: its settings, an embedded route (long enough
// that nobody arrives while a test watches) and the reference picture.
std::string spawner_layout(const std::string& type, const std::string& props,
                           const std::string& route_name = "Route") {
    // The props are pasted between braces, so an empty string gives an empty object. The holder's
    // position shifts its points: (0, 0) and (3000, 0) become the waypoints (10, 20) and (3010,
    // 20).
    return R"({"type": ")" + type + R"(", "props": {)" + props + R"(}, "children": [
        {"type": "RouteHolder", "name": ")" +
           route_name + R"(", "props": {
            "position": [10, 20], "points": [[0, 0], {"position": [3000, 0], "in": [-50, 0]}]}},
        {"type": "Element", "name": "BackgroundRef"}]})";
}

class SpawnerLayoutTest : public EnemyFixture {
protected:
    // Gives back null when the layout is refused, after recording the failure with its message.
    // Callers check the pointer before using it.
    engine::Element* load(const std::string& text) {
        auto made = game.layouts().instantiate_text(text, "test");
        EXPECT_TRUE(made.element) << made.message;
        return made.element ? game.add(std::move(made.element)) : nullptr;
    }
    // Only enemies count; the route holder and the reference picture are children of the spawner
    // as well.
    static size_t enemies_of(const engine::Element& spawner) {
        size_t count = 0;
        for (const auto& child : spawner.children())
            count += dynamic_cast<game::EnemyBase*>(child.get()) ? 1u : 0u;
        return count;
    }
};

struct AutoSpawnCase {
    const char* what;
    const char* type;
    const char* props;
    const char* route_name;
    double watch_seconds;
    size_t expected;
};

class AutoSpawnTest : public SpawnerLayoutTest,
                      public ::testing::WithParamInterface<AutoSpawnCase> {};

TEST_P(AutoSpawnTest, SetUpHidesTheReferenceAndStartsWhatTheSpawnerAutoSpawns) {
    const auto& c = GetParam();
    auto* spawner = load(spawner_layout(c.type, c.props, c.route_name));
    ASSERT_NE(spawner, nullptr);
    EXPECT_FALSE(spawner->find("BackgroundRef")->visible());
    game.advance(c.watch_seconds);
    EXPECT_EQ(enemies_of(*spawner), c.expected);
}

// The first enemy comes at once and the others one interval apart, so four caterpillars at 1
// second are out by 3 seconds, within the 3.5 watched. The cockroach row gives no count and
// expects a sixth at 5 seconds. The beetle spawns only when auto_spawn is switched on, while the
// fly row spawns without mentioning it.
INSTANTIATE_TEST_SUITE_P(
    Spawners, AutoSpawnTest,
    ::testing::Values(
        AutoSpawnCase{"ant", "AntDemo", R"("spawn_count": 2, "spawn_interval": 1)", "Route", 5, 2},
        AutoSpawnCase{"ant_off", "AntDemo", R"("auto_spawn": false)", "Route", 5, 0},
        AutoSpawnCase{"caterpillar", "CaterpillarDemo", R"("spawn_count": 4, "spawn_interval": 1)",
                      "Route", 3.5, 4},
        AutoSpawnCase{"cockroach_stream", "CockroachDemo", R"("spawn_interval": 1)", "Route2", 5.5,
                      6},
        AutoSpawnCase{"snail", "SnailDemo", R"("spawn_count": 2, "spawn_interval": 1)", "Route", 5,
                      2},
        AutoSpawnCase{"beetle_off_by_default", "BeetleDemo", "", "Route", 3, 0},
        AutoSpawnCase{"beetle", "BeetleDemo", R"("auto_spawn": true)", "Route", 3, 1},
        AutoSpawnCase{"dinosaur", "DinosaurDemo", R"("auto_spawn": true)", "Route", 3, 1},
        AutoSpawnCase{"fly_always", "FlyDemo", R"("spawn_count": 3, "spawn_interval": 1)", "Route",
                      5, 3}),
    [](const auto& test_case) { return std::string(test_case.param.what); });

TEST_F(SpawnerLayoutTest, LayoutSettingsReachTheSpawner) {
    auto* element = load(
        spawner_layout("CaterpillarDemo",
                       R"("auto_spawn": false, "spawn_interval": 1.5, "use_dinosaur_boss": true,
           "route_curve": [[1, 2], [3, 4]])"));
    auto* spawner = dynamic_cast<game::CaterpillarSpawner*>(element);
    ASSERT_NE(spawner, nullptr);
    EXPECT_DOUBLE_EQ(spawner->spawn_interval, 1.5);
    EXPECT_TRUE(spawner->use_dinosaur_boss);
    // A curve set on the spawner wins over the embedded route, and its points are used as they
    // are. After the reset the holder's route applies, shifted by the holder's position.
    EXPECT_EQ(spawner->build_waypoints(), (std::vector<Vec2>{{1, 2}, {3, 4}}));
    spawner->route_curve.reset();
    EXPECT_EQ(spawner->build_waypoints(), (std::vector<Vec2>{{10, 20}, {3010, 20}}));
}

TEST_F(SpawnerLayoutTest, ARequiredReferencePictureThatIsMissingIsReported) {
    // The capture has to exist before the layout is loaded, since the warning is written during
    // set-up.
    LogCapture log;
    load(R"({"type": "CockroachDemo", "props": {"auto_spawn": false}, "children": [
        {"type": "RouteHolder", "name": "Route2"}]})");
    EXPECT_TRUE(log.contains(spdlog::level::warn, "CockroachDemo: BackgroundRef not found"));
}

TEST_F(SpawnerLayoutTest, ARouteHolderRefusesPointsThatDoNotRead) {
    // One coordinate that is not a number is enough to refuse the whole element.
    auto made = game.layouts().instantiate_text(
        R"({"type": "RouteHolder", "props": {"points": [[0, "x"]]}})", "test");
    EXPECT_FALSE(made.element);
}

// The curve is handed over first and extended through the holder afterwards; the spawner must see
// the new point. It comes out as (7, 7) and not (17, 27), because a curve set on the spawner does
// not take on the holder's position.
TEST_F(SpawnerLayoutTest, AHoldersCurveIsSharedNotCopied) {
    auto* spawner = &vk_test::found(dynamic_cast<game::EnemySpawner*>(
                                        load(spawner_layout("AntDemo", R"("auto_spawn": false)"))),
                                    "spawner");
    auto* holder = &vk_test::found_at<game::RouteHolder>(*spawner, "Route");
    spawner->route_curve = holder->curve();
    holder->curve()->add_point({7, 7});
    EXPECT_EQ(spawner->build_waypoints().back(), (Vec2{7, 7}));
}

}  // namespace
}  // namespace vk_test
