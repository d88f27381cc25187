/*
 * Tests the spawners' batches: when enemies appear, which events are sent, which route they follow
 * and what is logged when one reaches its end. The fixture builds a spawner with its route holder
 * and reference picture, then adds it to the game; tests connect to its signals, ask for a batch
 * and advance the clock just short of and just past each interval. Behaviour common to several
 * spawners runs as parameterised suites, whose cases carry a function that places one spawner and
 * returns its batch operation. The remaining tests cover overlapping batches, pause and time
 * scale, route sources, removal and wrong scenes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "engine/core/handle.hpp"
#include "game/enemies/ant_spawner.hpp"
#include "game/enemies/beetle_spawner.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "game/enemies/cockroach_spawner.hpp"
#include "game/enemies/dinosaur_spawner.hpp"
#include "game/enemies/fly_spawner.hpp"
#include "game/enemies/route_holder.hpp"
#include "game/enemies/snail.hpp"
#include "game/enemies/snail_spawner.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::EnemyBase;

// Long enough that nobody arrives while a batch is counted: a cockroach, at 175, covers about 2360
// in the 13.5 seconds of the token test.
const std::vector<Vec2> LONG_ROUTE{{0, 0}, {3000, 0}};

// Signal handlers keep a reference to this, so it must outlive the last event the spawner sends.
struct Counts {
    int spawned = 0;
    int finished = 0;
};

// The members are public because the case functions and the counted and arrive_one helpers call
// place from outside the class.
class SpawnerTest : public EnemyFixture {
public:
    // A spawner at `at` with its embedded route and reference picture, auto-spawn off unless
    // `configure` says otherwise.
    template <class S>
    S* place(Vec2 at = {}, std::vector<Vec2> route = LONG_ROUTE,
             const std::function<void(S&)>& configure = {}) {
        // The spawner is finished completely before it is added, because joining the game runs its
        // set-up, which looks for the children by name and may start spawning.
        auto spawner = std::make_unique<S>();
        spawner->set_position(at);
        spawner->auto_spawn = false;
        auto* holder = spawner->template emplace_child<game::RouteHolder>();
        // The cockroach spawner looks for its route under a name of its own.
        holder->set_name(std::is_same_v<S, game::CockroachSpawner> ? "Route2" : "Route");
        for (Vec2 point : route)
            holder->curve()->add_point(point);
        spawner->template emplace_child<engine::Element>("BackgroundRef");
        // Runs last, so it can override the defaults above, including auto_spawn.
        if (configure)
            configure(*spawner);
        return game.add(std::move(spawner));
    }

    // Keeps the order of the children; tests rely on the first entry being the enemy that was
    // spawned first.
    static std::vector<EnemyBase*> enemies_of(const engine::Element& spawner) {
        std::vector<EnemyBase*> found;
        for (const auto& child : spawner.children()) {
            if (auto* enemy = dynamic_cast<EnemyBase*>(child.get()))
                found.push_back(enemy);
        }
        return found;
    }
};

// Places a spawner with a 2 s interval, counts its events and gives back its batch operation.
template <class S>
std::function<void(int)> counted(SpawnerTest& test, Counts& counts, void (*spawn)(S&, int)) {
    // The game owns the spawner and the returned function holds only a plain pointer, so it may be
    // called only while the spawner is still in the game.
    auto* spawner = test.place<S>();
    spawner->spawn_interval = 2.0;
    // Connected before a batch is asked for, because the first enemy is announced inside the
    // spawning call itself.
    spawner->spawned.connect([&counts](EnemyBase*) { ++counts.spawned; });
    spawner->wave_spawn_finished.connect([&counts] { ++counts.finished; });
    return [spawner, spawn](int count) { spawn(*spawner, count); };
}

// The hook receives the fixture and the counters only when the test runs, so that building the
// list of cases does not place anything.
struct BatchCase {
    const char* what;
    std::function<std::function<void(int)>(SpawnerTest&, Counts&)> hook;
    const char* kind;
};

class PlainBatchTest : public SpawnerTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(PlainBatchTest, SpawnsOneAtOnceAndTheRestOnePerIntervalThenReports) {
    Counts counts;
    const auto spawn = GetParam().hook(*this, counts);

    spawn(3);
    EXPECT_EQ(counts.spawned, 1);
    game.advance(1.95);
    EXPECT_EQ(counts.spawned, 1);
    game.advance(0.1);
    EXPECT_EQ(counts.spawned, 2);
    EXPECT_EQ(counts.finished, 0);
    game.advance(2.0);
    EXPECT_EQ(counts.spawned, 3);
    EXPECT_EQ(counts.finished, 1);

    // A batch of one both spawns and finishes inside the call. An empty batch spawns nobody but
    // still reports its end, so a listener that waits for the event is not left hanging.
    spawn(1);
    EXPECT_EQ(counts.spawned, 4);
    EXPECT_EQ(counts.finished, 2);
    spawn(0);
    EXPECT_EQ(counts.spawned, 4);
    EXPECT_EQ(counts.finished, 3);
    // More than two intervals pass to show that no pause is left over from the earlier batches.
    game.advance(5.0);
    EXPECT_EQ(counts.spawned, 4);
    EXPECT_EQ(counts.finished, 3);
}

TEST_P(PlainBatchTest, MakesItsKindAsItsOwnChildOnTheRoute) {
    Counts counts;
    const auto spawn = GetParam().hook(*this, counts);
    spawn(1);
    // The spawner was added last, so it is the screen's last child; the hook does not give back a
    // pointer to it.
    auto* spawner = game.screen().children().back().get();
    const auto enemies = enemies_of(*spawner);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->kind_name(), GetParam().kind);
    EXPECT_EQ(enemies[0]->waypoints, LONG_ROUTE);
    // The enemy stands on the first waypoint as soon as it is spawned.
    EXPECT_EQ(enemies[0]->position(), LONG_ROUTE[0]);
}

// The caterpillar spawner takes three rows, since it has three kinds of batch: caterpillars, flies
// and bosses. Each row passes a lambda without captures, which turns into the plain function
// pointer that counted expects.
INSTANTIATE_TEST_SUITE_P(
    Spawners, PlainBatchTest,
    ::testing::Values(
        BatchCase{"ant",
                  [](SpawnerTest& fixture, Counts& c) {
                      return counted<game::AntSpawner>(
                          fixture, c, [](game::AntSpawner& s, int n) { s.spawn_wave(n); });
                  },
                  "Ant"},
        BatchCase{"snail",
                  [](SpawnerTest& fixture, Counts& c) {
                      return counted<game::SnailSpawner>(
                          fixture, c, [](game::SnailSpawner& s, int n) { s.spawn_wave(n); });
                  },
                  "Snail"},
        BatchCase{"beetle",
                  [](SpawnerTest& fixture, Counts& c) {
                      return counted<game::BeetleSpawner>(
                          fixture, c, [](game::BeetleSpawner& s, int n) { s.spawn_wave(n); });
                  },
                  "Beetle"},
        BatchCase{"dinosaur",
                  [](SpawnerTest& fixture, Counts& c) {
                      return counted<game::DinosaurSpawner>(
                          fixture, c, [](game::DinosaurSpawner& s, int n) { s.spawn_wave(n); });
                  },
                  "DinosaurBoss"},
        BatchCase{"cockroach",
                  [](SpawnerTest& fixture, Counts& c) {
                      return counted<game::CockroachSpawner>(
                          fixture, c, [](game::CockroachSpawner& s, int n) { s.spawn_wave(n); });
                  },
                  "Cockroach"},
        BatchCase{"caterpillar",
                  [](SpawnerTest& fixture, Counts& c) {
                      return counted<game::CaterpillarSpawner>(
                          fixture, c,
                          [](game::CaterpillarSpawner& s, int n) { s.spawn_wave(n, 0); });
                  },
                  "GreenCaterpillar"},
        BatchCase{"fly",
                  [](SpawnerTest& fixture, Counts& c) {
                      return counted<game::CaterpillarSpawner>(
                          fixture, c,
                          [](game::CaterpillarSpawner& s, int n) { s.spawn_wave(0, n); });
                  },
                  "Fly"},
        BatchCase{"boss",
                  [](SpawnerTest& fixture, Counts& c) {
                      return counted<game::CaterpillarSpawner>(
                          fixture, c, [](game::CaterpillarSpawner& s, int n) { s.spawn_boss(n); });
                  },
                  "Boss"}),
    [](const auto& test_case) { return std::string(test_case.param.what); });

// One batch of two kinds sends a single finished event. Caterpillars come at 0, 2 and 4 seconds;
// the first fly shares the moment of the last caterpillar, and the second follows at 6 and ends
// the batch.
TEST_F(SpawnerTest, CaterpillarsThenFliesWithNoPauseBetweenTheTwo) {
    auto* spawner = place<game::CaterpillarSpawner>();
    spawner->spawn_interval = 2.0;
    Counts caterpillars, flies;
    int finished = 0;
    spawner->spawned.connect([&](EnemyBase* e) {
        if (e->kind_name() == "Fly") {
            ++flies.spawned;
        } else {
            EXPECT_EQ(e->kind_name(), "GreenCaterpillar");
            ++caterpillars.spawned;
        }
    });
    spawner->wave_spawn_finished.connect([&] { ++finished; });

    // Totals expected at a time counted from the start of the batch.
    struct Moment {
        double at;
        int caterpillars;
        int flies;
        int finished;
    };
    spawner->spawn_wave(3, 2);
    double now = 0.0;
    for (const Moment m : {Moment{0.0, 1, 0, 0}, Moment{1.95, 1, 0, 0}, Moment{2.05, 2, 0, 0},
                           Moment{3.95, 2, 0, 0}, Moment{4.05, 3, 1, 0}, Moment{5.95, 3, 1, 0},
                           Moment{6.05, 3, 2, 1}, Moment{12.0, 3, 2, 1}}) {
        // The moments are absolute, so the clock moves by the difference only. The last one, at 12
        // seconds, shows that nothing follows the end.
        game.advance(m.at - now);
        now = m.at;
        EXPECT_EQ(caterpillars.spawned, m.caterpillars) << "at " << m.at;
        EXPECT_EQ(flies.spawned, m.flies) << "at " << m.at;
        EXPECT_EQ(finished, m.finished) << "at " << m.at;
    }
}

// The interval is shortened to 0.5 in the middle of the first pause, which still runs its full 2
// seconds: one enemy at 1.95, two at 2.05. The next pause uses the new value and ends at 2.5, so
// the third is there at 2.55.
TEST_F(SpawnerTest, EachPauseTakesTheIntervalThatHoldsWhenItBegins) {
    auto* spawner = place<game::AntSpawner>();
    spawner->spawn_interval = 2.0;
    int spawned = 0;
    spawner->spawned.connect([&](EnemyBase*) { ++spawned; });
    spawner->spawn_wave(3);
    game.advance(1.0);
    spawner->spawn_interval = 0.5;
    game.advance(0.95);
    EXPECT_EQ(spawned, 1);
    game.advance(0.1);
    EXPECT_EQ(spawned, 2);
    game.advance(0.5);
    EXPECT_EQ(spawned, 3);
}

struct TokenCase {
    const char* what;
    // Places the spawner; gives back its batch operation and counts its events.
    std::function<std::function<void(int)>(SpawnerTest&, Counts&)> hook;
};

class TokenTest : public SpawnerTest, public ::testing::WithParamInterface<TokenCase> {};

// The older batch begins at 0 and its pause ends at 2 seconds; the newer one begins at 1 and
// continues at 3. The older batch loses both its remaining enemies and its finished event, so the
// totals are 1 + 2 enemies and one event.
TEST_P(TokenTest, ANewerBatchSilencesTheOlderOne) {
    Counts counts;
    const auto spawn = GetParam().hook(*this, counts);
    spawn(3);
    game.advance(1.0);
    spawn(2);
    EXPECT_EQ(counts.spawned, 2);
    game.advance(1.5);  // the older batch's pause ends here: it spawns nothing
    EXPECT_EQ(counts.spawned, 2);
    game.advance(1.0);  // the newer batch's second enemy, and its end
    EXPECT_EQ(counts.spawned, 3);
    EXPECT_EQ(counts.finished, 1);
    game.advance(10.0);
    EXPECT_EQ(counts.spawned, 3);
    EXPECT_EQ(counts.finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Spawners, TokenTest,
                         ::testing::Values(TokenCase{"caterpillar",
                                                     [](SpawnerTest& fixture, Counts& c) {
                                                         return counted<game::CaterpillarSpawner>(
                                                             fixture, c,
                                                             [](game::CaterpillarSpawner& s,
                                                                int n) { s.spawn_wave(n); });
                                                     }},
                                           TokenCase{"cockroach",
                                                     [](SpawnerTest& fixture, Counts& c) {
                                                         return counted<game::CockroachSpawner>(
                                                             fixture, c,
                                                             [](game::CockroachSpawner& s, int n) {
                                                                 s.spawn_wave(n);
                                                             });
                                                     }}),
                         [](const auto& test_case) { return std::string(test_case.param.what); });

// Bosses and caterpillars run side by side: caterpillars still come at 0, 2 and 4 seconds although
// a boss is called in at 1, and each batch sends its own finished event.
TEST_F(SpawnerTest, ABossBatchRunsBesideACaterpillarBatch) {
    auto* spawner = place<game::CaterpillarSpawner>();
    spawner->spawn_interval = 2.0;
    int caterpillars = 0, bosses = 0, finished = 0;
    spawner->spawned.connect([&](EnemyBase* enemy) {
        if (enemy->kind_name() == "Boss") {
            ++bosses;
        } else {
            EXPECT_EQ(enemy->kind_name(), "GreenCaterpillar");
            ++caterpillars;
        }
    });
    spawner->wave_spawn_finished.connect([&] { ++finished; });
    spawner->spawn_wave(3);
    game.advance(1.0);
    spawner->spawn_boss(1);
    EXPECT_EQ(bosses, 1);
    EXPECT_EQ(finished, 1);
    // The token is still that of the caterpillar batch. If the boss batch took a new one, the
    // caterpillars would fall silent as an older batch does.
    EXPECT_EQ(spawner->spawn_token(), 1);
    game.advance(3.1);
    EXPECT_EQ(caterpillars, 3);
    EXPECT_EQ(finished, 2);
}

TEST_F(SpawnerTest, TheDinosaurBossReplacesTheBossWhenAsked) {
    auto* spawner = place<game::CaterpillarSpawner>();
    spawner->use_dinosaur_boss = true;
    std::string kind;
    spawner->spawned.connect([&](EnemyBase* boss) { kind = boss->kind_name(); });
    // Without an argument at least one boss appears, and it does so inside the call, so its kind
    // can be read on the next line.
    spawner->spawn_boss();
    EXPECT_EQ(kind, "DinosaurBoss");
}

// Both bosses are announced one by one, but no finished event follows. Code that waits for that
// event must not count on these bosses to send it.
TEST_F(SpawnerTest, TheBeetleBossComesWithoutABatchEvent) {
    auto* spawner = place<game::BeetleSpawner>();
    int finished = 0;
    std::vector<std::string> kinds;
    spawner->spawned.connect([&](EnemyBase* e) { kinds.emplace_back(e->kind_name()); });
    spawner->wave_spawn_finished.connect([&] { ++finished; });
    spawner->spawn_beetle_boss(2);
    game.advance(1.0);
    EXPECT_EQ(kinds, (std::vector<std::string>{"BeetleBoss", "BeetleBoss"}));
    EXPECT_EQ(finished, 0);
}

// The curve's points carry handles for bending it, yet the waypoints are the bare points: handles
// such as (40, -40) leave no trace. The points are relative to the spawner, so an enemy at the
// waypoint (0, 0) stands at (500, 300) on the screen.
TEST_F(SpawnerTest, ASetRouteCurveGivesItsPointPositionsInTheSpawnersSpace) {
    auto* spawner = place<game::AntSpawner>({500, 300});
    auto curve = std::make_shared<engine::RouteCurve>();
    curve->add_point({0, 0}, {}, {40, -40});
    curve->add_point({100, 0}, {-30, 30}, {10, 10});
    curve->add_point({100, 50}, {5, 5});
    spawner->route_curve = curve;
    spawner->spawn_wave(1);
    const auto enemies = enemies_of(*spawner);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->waypoints, (std::vector<Vec2>{{0, 0}, {100, 0}, {100, 50}}));
    EXPECT_EQ(enemies[0]->global_position(), (Vec2{500, 300}));
}

// The holder's position and scale both apply: the point (100, 50) becomes (110, 70), and with a
// horizontal scale of 2 it becomes 10 + 2 * 100 = 210 across. The waypoints are worked out at the
// spawn and kept, so the first enemy's route does not change when the holder is scaled later.
TEST_F(SpawnerTest, TheEmbeddedRouteFollowsItsHoldersPlacement) {
    auto* spawner = place<game::CaterpillarSpawner>({500, 300}, {{0, 0}, {100, 0}, {100, 50}});
    auto* holder = &vk_test::found_at<game::RouteHolder>(*spawner, "Route");
    holder->set_position({10, 20});
    spawner->spawn_wave(1);
    holder->set_scale({2, 1});
    spawner->spawn_wave(1);
    const auto enemies = enemies_of(*spawner);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]->waypoints, (std::vector<Vec2>{{10, 20}, {110, 20}, {110, 70}}));
    EXPECT_EQ(enemies[1]->waypoints, (std::vector<Vec2>{{10, 20}, {210, 20}, {210, 70}}));
}

TEST_F(SpawnerTest, AnEmptiedRouteCurveFallsBackToTheEmbeddedRoute) {
    auto* spawner = place<game::CockroachSpawner>({}, {{5, 5}, {50, 5}});
    // A curve that is set but has no points counts as not set; otherwise the enemy would have
    // nowhere to walk.
    spawner->route_curve = std::make_shared<engine::RouteCurve>();
    spawner->spawn_wave(1);
    EXPECT_EQ(enemies_of(*spawner).at(0)->waypoints, (std::vector<Vec2>{{5, 5}, {50, 5}}));
}

TEST_F(SpawnerTest, AMissingEmbeddedRouteIsReportedAndTheEnemyStaysPut) {
    LogCapture log;
    auto* spawner = place<game::AntSpawner>();
    // Renaming the holder hides it from the search by name, as if the layout had no route.
    spawner->find("Route")->set_name("Elsewhere");
    spawner->spawn_wave(2);
    game.advance(2.1);
    // Two enemies are spawned but the missing route is logged once. They are still made, with no
    // waypoints.
    EXPECT_EQ(log.count("AntDemo: route element 'Route' not found"), 1u);
    EXPECT_EQ(enemies_of(*spawner).size(), 2u);
    EXPECT_TRUE(enemies_of(*spawner)[0]->waypoints.empty());
}

// The fly spawner ignores both route_curve and the auto_spawn = false that place sets: its first
// fly is there as soon as it has been added, on the embedded route.
TEST_F(SpawnerTest, TheFlySpawnerWalksItsEmbeddedRouteWhateverIsSet) {
    auto* spawner = place<game::FlySpawner>({}, {{1, 2}, {3, 4}}, [](game::FlySpawner& fly) {
        fly.spawn_count = 1;
        fly.route_curve = std::make_shared<engine::RouteCurve>();
        fly.route_curve->add_point({90, 90});
    });
    EXPECT_EQ(enemies_of(*spawner).at(0)->waypoints, (std::vector<Vec2>{{1, 2}, {3, 4}}));
}

// In 2.5 paused seconds the ants stay at the one spawned by the call, while flies come at 0, 1 and
// 2 seconds. After the pause the ants' waiting batch goes on from where it stopped and needs two
// more intervals.
TEST_F(SpawnerTest, WhileTheGameIsPausedHookedSpawnersWaitAndTheFlySpawnerGoesOn) {
    auto* ants = place<game::AntSpawner>();
    ants->spawn_interval = 1.0;
    ants->spawn_wave(3);
    auto* flies = place<game::FlySpawner>({}, LONG_ROUTE,
                                          [](game::FlySpawner& fly) { fly.spawn_interval = 1.0; });
    game.stage().set_paused(true);
    game.advance(2.5);
    EXPECT_EQ(enemies_of(*ants).size(), 1u);
    EXPECT_EQ(enemies_of(*flies).size(), 3u);
    game.stage().set_paused(false);
    game.advance(2.1);
    EXPECT_EQ(enemies_of(*ants).size(), 3u);
}

TEST_F(SpawnerTest, PausesFollowTheTimeScale) {
    auto* ants = place<game::AntSpawner>();
    ants->spawn_interval = 2.0;
    ants->spawn_wave(2);
    game.stage().set_time_scale(2.0);
    // 1.05 seconds at double speed are 2.1 battle seconds, just past the 2 second interval.
    game.advance(1.05);
    EXPECT_EQ(enemies_of(*ants).size(), 2u);
}

// The batch still has two enemies to come when its spawner is removed. The wait that is left must
// neither keep the spawner alive nor send its finished event.
TEST_F(SpawnerTest, ARemovedSpawnerDropsItsBatch) {
    auto* spawner = place<game::AntSpawner>();
    int finished = 0;
    spawner->wave_spawn_finished.connect([&] { ++finished; });
    spawner->spawn_wave(3);
    spawner->remove_later();
    game.advance(6.0);
    EXPECT_EQ(game.screen().children().size(), 0u);
    EXPECT_EQ(finished, 0);
}

TEST_F(SpawnerTest, TheSnailSpawnerHandsOverItsProviderAndRefusesOtherKinds) {
    LogCapture log;
    auto* spawner = place<game::SnailSpawner>();
    spawner->spawn_interval = 1.0;
    // Set before the batch, because the snail is handed the provider when it is spawned.
    spawner->set_enemy_provider([] { return game::EnemyList{}; });
    spawner->spawn_wave(1);
    auto* snail = dynamic_cast<game::Snail*>(enemies_of(*spawner).at(0));
    ASSERT_NE(snail, nullptr);
    EXPECT_TRUE(snail->has_enemy_provider());

    // Connected after the first snail, so these counters cover only the batch with the wrong
    // scene.
    int spawned = 0, finished = 0;
    spawner->spawned.connect([&](EnemyBase*) { ++spawned; });
    spawner->wave_spawn_finished.connect([&] { ++finished; });
    // This scene loads, but it makes a cockroach. Both attempts log an error and send no spawned
    // event, the refused enemies do not stay as children, and the batch still reports its end so
    // that a wave can go on.
    spawner->snail_scene = "scenes/cockroach";
    spawner->spawn_wave(2);
    game.advance(1.1);
    EXPECT_EQ(log.count("SnailDemo: SNAIL_SCENE is not a Snail scene."), 2u);
    EXPECT_TRUE(log.contains(spdlog::level::err, "SnailDemo: SNAIL_SCENE is not a Snail scene."));
    EXPECT_EQ(spawned, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(enemies_of(*spawner).size(), 1u);
}

struct ArrivalCase {
    const char* what;
    std::function<void(SpawnerTest&)> place_and_spawn;
    const char* line;  // empty: none
};

class ArrivalLineTest : public SpawnerTest, public ::testing::WithParamInterface<ArrivalCase> {};

// The capture starts before the spawner is placed. The expected line must appear exactly once; for
// the spawners that log nothing, the check looks for the words shared by all the arrival lines.
TEST_P(ArrivalLineTest, LogsItsOwnLineWhenOneOfItsEnemiesReachesTheCastle) {
    LogCapture log;
    GetParam().place_and_spawn(*this);
    game.advance(0.5);
    if (*GetParam().line) {
        EXPECT_EQ(log.count(GetParam().line), 1u);
    } else {
        EXPECT_EQ(log.count("到达城堡"), 0u);
    }
}

// Even a kind as slow as 70 crosses these 5 units in about 0.07 seconds, well inside the half
// second watched.
const std::vector<Vec2> SHORT_ROUTE{{0, 0}, {5, 0}};

// One enemy of the spawner on a route it walks to its end in a moment.
template <class S>
void arrive_one(SpawnerTest& test, void (*spawn)(S&)) {
    // The function pointer names the batch to start, so one helper serves spawners whose spawning
    // calls differ.
    spawn(*test.place<S>({}, SHORT_ROUTE));
}

// The caterpillar spawner uses the same line for its caterpillars, flies and bosses. Beetles and
// dinosaurs arrive without a line, hence their empty strings.
INSTANTIATE_TEST_SUITE_P(
    Spawners, ArrivalLineTest,
    ::testing::Values(
        ArrivalCase{"caterpillar",
                    [](SpawnerTest& fixture) {
                        arrive_one<game::CaterpillarSpawner>(
                            fixture, [](game::CaterpillarSpawner& s) { s.spawn_wave(1, 0); });
                    },
                    "[CaterpillarDemo] 敌人到达城堡，开始淡出消失"},
        ArrivalCase{"fly_of_the_caterpillar_spawner",
                    [](SpawnerTest& fixture) {
                        arrive_one<game::CaterpillarSpawner>(
                            fixture, [](game::CaterpillarSpawner& s) { s.spawn_wave(0, 1); });
                    },
                    "[CaterpillarDemo] 敌人到达城堡，开始淡出消失"},
        ArrivalCase{"boss",
                    [](SpawnerTest& fixture) {
                        arrive_one<game::CaterpillarSpawner>(
                            fixture, [](game::CaterpillarSpawner& s) { s.spawn_boss(); });
                    },
                    "[CaterpillarDemo] 敌人到达城堡，开始淡出消失"},
        ArrivalCase{"ant",
                    [](SpawnerTest& fixture) {
                        arrive_one<game::AntSpawner>(fixture,
                                                     [](game::AntSpawner& s) { s.spawn_wave(1); });
                    },
                    "[AntDemo] 蚂蚁到达城堡，开始淡出消失"},
        ArrivalCase{"cockroach",
                    [](SpawnerTest& fixture) {
                        arrive_one<game::CockroachSpawner>(
                            fixture, [](game::CockroachSpawner& s) { s.spawn_wave(1); });
                    },
                    "[CockroachDemo] 蟑螂到达城堡，开始淡出消失"},
        ArrivalCase{"snail",
                    [](SpawnerTest& fixture) {
                        arrive_one<game::SnailSpawner>(
                            fixture, [](game::SnailSpawner& s) { s.spawn_wave(1); });
                    },
                    "[SnailDemo] 海螺到达城堡，开始淡出消失"},
        ArrivalCase{"fly",
                    [](SpawnerTest& fixture) {
                        // The fly spawner begins by itself when it is added, so it is only placed,
                        // with its count limited to one fly to keep the log to a single line.
                        fixture.place<game::FlySpawner>(
                            {}, SHORT_ROUTE, [](game::FlySpawner& s) { s.spawn_count = 1; });
                    },
                    "[FlyDemo] 苍蝇到达城堡，开始淡出消失"},
        ArrivalCase{"beetle",
                    [](SpawnerTest& fixture) {
                        arrive_one<game::BeetleSpawner>(
                            fixture, [](game::BeetleSpawner& s) { s.spawn_wave(1); });
                    },
                    ""},
        ArrivalCase{"dinosaur",
                    [](SpawnerTest& fixture) {
                        arrive_one<game::DinosaurSpawner>(
                            fixture, [](game::DinosaurSpawner& s) { s.spawn_wave(1); });
                    },
                    ""}),
    [](const auto& test_case) { return std::string(test_case.param.what); });

}  // namespace
}  // namespace vk_test
