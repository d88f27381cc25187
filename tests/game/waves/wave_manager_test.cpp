/*
 * Drives a WaveManager without real spawners: its spawn operations merely record their calls, and
 * the enemy list is filled by hand. A run goes through setup(), then start() or resume(), and then
 * through frames or direct update() calls that move the clock. A wave ends when its time is up, or
 * earlier when each batch has reported its end and the enemy registry is empty; the next wave then
 * starts, or the battle completes after the last one. The tests check the counts per wave, the
 * order of the spawn calls, the signals and the limits on start, resume and layout values.
 */
#include "game/battle/wave_manager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/battle_waves.hpp"
#include "game/battle/levels.hpp"
#include "support/game_stage.hpp"

namespace vk_test {
namespace {

using game::WaveManager;

// One call of a spawn operation as the wave manager made it.
struct SpawnCall {
    std::string kind;
    int count = 0;
    // Filled for the caterpillar batch, which brings its flies along; the other kinds leave it at
    // 0.
    int flies = 0;
    // Lets EXPECT_EQ compare whole vectors of calls, order included.
    bool operator==(const SpawnCall&) const = default;
};

// GoogleTest finds this by its name and namespace and uses it in failure messages, so a call reads
// as caterpillar(12,1) or ant(1).
void PrintTo(const SpawnCall& call, std::ostream* out) {
    *out << call.kind << "(" << call.count;
    if (call.kind == "caterpillar")
        *out << "," << call.flies;
    *out << ")";
}

// A wave manager on a headless map with recording spawn operations and a live enemy list
// the test fills by hand.
class WaveManagerTest : public ::testing::Test {
protected:
    GameStage game;
    // The stage owns the manager and updates it with each frame that runs. The member game is
    // declared first because this line needs it.
    WaveManager* waves = game.add(std::make_unique<WaveManager>());
    std::vector<SpawnCall> calls;
    // Holds handles and does not own the enemies. Clearing it empties the field for the manager,
    // while the objects stay in alive.
    game::EnemyList live;
    std::vector<std::unique_ptr<game::EnemyBase>> alive;

    std::vector<std::pair<int, int>> started;
    std::vector<int> seconds;
    std::vector<int> cleared;
    std::vector<int> expired;
    int completed = 0;

    WaveManagerTest() {
        waves->wave_started.connect([this](int w, int t) { started.emplace_back(w, t); });
        waves->wave_time_changed.connect([this](int s) { seconds.push_back(s); });
        waves->wave_cleared.connect([this](int w) { cleared.push_back(w); });
        waves->time_expired.connect([this](int w) { expired.push_back(w); });
        waves->all_waves_completed.connect([this] { ++completed; });
    }

    // The kind is copied into the returned function, which lives on after the parameter is gone.
    WaveManager::CountSpawner recorder(std::string kind) {
        return [this, kind](int count) { calls.push_back({kind, count, 0}); };
    }
    WaveManager::WaveSpawner caterpillar_recorder() {
        return [this](int count, int flies) { calls.push_back({"caterpillar", count, flies}); };
    }
    // Reads live at each call, so enemies a test adds or clears after setup() count at the
    // manager's next look.
    game::EnemyProvider registry() {
        return [this] { return live; };
    }

    // Every operation set; the count rules those of the battle on `level`, or the
    // manager's own when level is 0.
    void set_up_all(int level = 0) {
        // While these stay empty, the manager falls back to its own rules for ants, beetles and
        // snails.
        WaveManager::CountProvider ants, snails, beetles;
        if (level > 0) {
            ants = [level](int w) { return game::Levels::count(game::Levels::of(level).ants, w); };
            snails = [level](int w) {
                return game::Levels::count(game::Levels::of(level).snails, w);
            };
            beetles = [level](int w) {
                return game::Levels::count(game::Levels::of(level).beetles, w);
            };
        }
        // Designated initializers must follow the order in which the fields are declared, so a new
        // operation has to be put in its place.
        waves->setup({.caterpillars = caterpillar_recorder(),
                      .enemy_registry = registry(),
                      .cockroaches = recorder("cockroach"),
                      .boss = recorder("boss"),
                      .ants = recorder("ant"),
                      .beetles = recorder("beetle"),
                      .snails = recorder("snail"),
                      .ant_count = ants,
                      .beetle_count = beetles,
                      .snail_count = snails});
    }

    void add_live_enemy() {
        // These enemies are not on the stage, so they do not walk or arrive and the field stays
        // occupied until a test clears it.
        alive.push_back(std::make_unique<game::EnemyBase>());
        live.emplace_back(alive.back().get());
    }
};

// Enemies per wave with the default settings, as the battle counts them on each level.
struct WaveRow {
    int wave;
    int caterpillars;
    int flies;
    int cockroaches;
    int per_level;  // ants on levels 3 and 6, beetles on 4 and 7, snails on 5
    bool boss;
};

// The caterpillars number 3 + 2 * (wave - 1) plus the wave's flies: wave 7 has 3 + 12 + 2 = 17.
// Flies and cockroaches start at wave 5 and grow by one every second wave, as (wave - 3) / 2
// rounded down.
const std::vector<WaveRow> WAVE_TABLE{
    {1, 3, 0, 0, 0, false},   {2, 5, 0, 0, 0, false},   {3, 7, 0, 0, 0, false},
    {4, 9, 0, 0, 0, false},   {5, 12, 1, 1, 1, false},  {6, 14, 1, 1, 1, false},
    {7, 17, 2, 2, 2, false},  {8, 19, 2, 2, 2, false},  {9, 22, 3, 3, 3, false},
    {10, 24, 3, 3, 3, false}, {11, 27, 4, 4, 4, false}, {12, 29, 4, 4, 4, false},
    {13, 32, 5, 5, 5, false}, {14, 34, 5, 5, 5, false}, {15, 37, 6, 6, 6, true},
};

// Builds the calls in the order the manager must make them: caterpillars, cockroaches, the level's
// own kind, boss. Kinds with a count of 0 are left out, because the manager does not call their
// operation. For wave 5 on level 3 this gives caterpillar(12,1), cockroach(1), ant(1).
std::vector<SpawnCall> expected_calls(const WaveRow& row, int level) {
    std::vector<SpawnCall> expected{{"caterpillar", row.caterpillars, row.flies}};
    if (row.cockroaches > 0)
        expected.push_back({"cockroach", row.cockroaches, 0});
    if (row.per_level > 0) {
        if (level == 3 || level == 6)
            expected.push_back({"ant", row.per_level, 0});
        if (level == 4 || level == 7)
            expected.push_back({"beetle", row.per_level, 0});
        if (level == 5)
            expected.push_back({"snail", row.per_level, 0});
    }
    if (row.boss)
        expected.push_back({"boss", 1, 0});
    return expected;
}

TEST_F(WaveManagerTest, EveryWaveOfEveryLevelSpawnsTheTableCountsInOrder) {
    for (const game::LevelDef& def : game::Levels::TABLE) {
        const int level = def.number;
        GameStage stage;
        auto* manager = stage.add(std::make_unique<WaveManager>());
        // Calls are filed under the manager's current wave at the moment of the call, so the test
        // also proves that the number moves on before the wave's batches start.
        std::map<int, std::vector<SpawnCall>> by_wave;
        auto record = [&](std::string kind) {
            // The kind is captured by copy because the parameter ends with record(), while the map
            // and the manager outlive the operations and are captured by reference.
            return [&, kind](int count) {
                by_wave[manager->get_current_wave()].push_back({kind, count, 0});
            };
        };
        manager->setup({
            .caterpillars =
                [&](int count, int flies) {
                    by_wave[manager->get_current_wave()].push_back({"caterpillar", count, flies});
                },
            .enemy_registry = registry(),
            .cockroaches = record("cockroach"),
            .boss = record("boss"),
            .ants = record("ant"),
            .beetles = record("beetle"),
            .snails = record("snail"),
            .ant_count = [&def](int w) { return game::Levels::count(def.ants, w); },
            .beetle_count = [&def](int w) { return game::Levels::count(def.beetles, w); },
            .snail_count = [&def](int w) { return game::Levels::count(def.snails, w); },
        });
        // An occupied field rules out an early end, so that each update below ends exactly one
        // wave.
        add_live_enemy();  // the waves end by their clocks

        manager->start();
        // One update with the full wave time uses up the clock at once. After start() has begun
        // wave 1, fourteen updates lead to wave 15 and the fifteenth ends it.
        for (size_t i = 0; i < WAVE_TABLE.size(); ++i)
            manager->update(manager->wave_time());

        ASSERT_EQ(by_wave.size(), WAVE_TABLE.size()) << "level " << level;
        for (const WaveRow& row : WAVE_TABLE)
            EXPECT_EQ(by_wave[row.wave], expected_calls(row, level))
                << "level " << level << ", wave " << row.wave;
    }
}

TEST_F(WaveManagerTest, WithoutProvidersTheFallbackRulesCountAntsBeetlesAndSnails) {
    struct Case {
        int wave;
        std::vector<SpawnCall> calls;
    };
    // Under the fallback rules ants come as often as cockroaches, while beetles and snails come
    // singly and skip waves: among those listed, beetles come on 8, 14 and 15, snails on 10 and
    // 14.
    const std::vector<Case> cases{
        {5, {{"caterpillar", 12, 1}, {"cockroach", 1, 0}, {"ant", 1, 0}}},
        {8, {{"caterpillar", 19, 2}, {"cockroach", 2, 0}, {"ant", 2, 0}, {"beetle", 1, 0}}},
        {10, {{"caterpillar", 24, 3}, {"cockroach", 3, 0}, {"ant", 3, 0}, {"snail", 1, 0}}},
        {13, {{"caterpillar", 32, 5}, {"cockroach", 5, 0}, {"ant", 5, 0}}},
        {14,
         {{"caterpillar", 34, 5},
          {"cockroach", 5, 0},
          {"ant", 5, 0},
          {"beetle", 1, 0},
          {"snail", 1, 0}}},
        {15,
         {{"caterpillar", 37, 6},
          {"cockroach", 6, 0},
          {"ant", 6, 0},
          {"beetle", 1, 0},
          {"boss", 1, 0}}},
    };
    set_up_all();
    for (const Case& c : cases) {
        calls.clear();
        waves->set_start_wave(c.wave);
        // The same manager is started again for each case. The count of batches must begin anew
        // each time, or the later cases would still carry the earlier ones.
        waves->start();
        EXPECT_EQ(calls, c.calls) << "wave " << c.wave;
        EXPECT_EQ(waves->batches_to_report(), static_cast<int>(c.calls.size()));
    }
}

TEST_F(WaveManagerTest,
       TheCaterpillarBatchAlwaysStartsOtherBatchesOnlyWithEnemiesAndTheBossOnItsWave) {
    // With both settings at 0, wave 1 has no caterpillars, yet the operation is still called with
    // 0. Cockroaches and ants with a count of 0 are not called at all.
    waves->set_base_enemy_count(0);
    waves->set_enemy_count_step(0);
    set_up_all();
    waves->start();
    EXPECT_EQ(calls, (std::vector<SpawnCall>{{"caterpillar", 0, 0}}));

    calls.clear();
    waves->set_boss_wave(0);
    waves->set_start_wave(15);
    waves->start();
    // Caterpillars, cockroaches, ants and one beetle remain of the five calls that wave 15 makes
    // with its boss.
    EXPECT_EQ(calls.size(), 4u) << "no boss when boss_wave is 0";
    EXPECT_NE(calls.back().kind, "boss");
}

TEST_F(WaveManagerTest, BatchesAreCountedBeforeTheyStartSoOnesEndingAtOnceCountOff) {
    // The cockroach batch ends within its own call, as a batch of one does.
    waves->setup({.caterpillars = caterpillar_recorder(),
                  .enemy_registry = registry(),
                  .cockroaches = [this](int count) {
                      calls.push_back({"cockroach", count, 0});
                      // Both batches of wave 5 are already counted here, although this one has
                      // only just started. Were each counted after its call, the report below
                      // would come before its own batch was on the count. Ants have no operation
                      // here, so they do not count as a batch.
                      EXPECT_EQ(waves->batches_to_report(), 2);
                      waves->notify_spawn_finished();
                  }});
    add_live_enemy();
    waves->set_start_wave(5);
    waves->start();
    EXPECT_EQ(waves->batches_to_report(), 1);

    waves->notify_spawn_finished();
    waves->notify_spawn_finished();  // one more than asked for never goes below 0
    EXPECT_EQ(waves->batches_to_report(), 0);
}

TEST_F(WaveManagerTest, AWaveEndsEarlyOnlyWhenEveryBatchReportedAndNoEnemyIsLeft) {
    struct Case {
        const char* what;
        int batch_ends;
        bool enemy_left;
        bool registry_set;
        bool ends_early;
    };
    // An early end needs an empty count of batches, a registry and an empty list, all together.
    // Each of the other rows lacks one of them.
    const std::vector<Case> cases{
        {"batch still running, field empty", 0, false, true, false},
        {"batches done, an enemy left", 1, true, true, false},
        {"batches done, field empty", 1, false, true, true},
        {"batches done, no registry", 1, false, false, false},
    };
    for (const Case& c : cases) {
        GameStage stage;
        auto* manager = stage.add(std::make_unique<WaveManager>());
        std::vector<int> ended;
        manager->wave_cleared.connect([&](int w) { ended.push_back(w); });
        game::EnemyList field;
        game::EnemyBase enemy;
        if (c.enemy_left)
            field.emplace_back(&enemy);
        // The operation spawns nothing, but the manager still counts one batch for it, and that
        // batch stays open until the test reports its end.
        manager->setup({.caterpillars = [](int, int) {},
                        .enemy_registry = c.registry_set
                                              ? game::EnemyProvider([&] { return field; })
                                              : game::EnemyProvider()});
        manager->start();
        for (int i = 0; i < c.batch_ends; ++i)
            manager->notify_spawn_finished();

        // The condition is looked at in the manager's update, so some frames must pass after the
        // last report.
        stage.advance(0.1);
        EXPECT_EQ(ended.empty(), !c.ends_early) << c.what;
        // After an early end the count stops at 2: wave 2 has a new caterpillar batch that nobody
        // reports, which holds it open.
        EXPECT_EQ(manager->get_current_wave(), c.ends_early ? 2 : 1) << c.what;
    }
}

TEST_F(WaveManagerTest, WithNothingSetUpAndAnEmptyFieldEachFrameStartsTheNextWave) {
    waves->set_total_waves(3);
    // No spawn operations means no batches to wait for, so an empty registry alone lets each wave
    // clear on its first update.
    waves->setup({.enemy_registry = registry()});
    waves->start();
    game.advance(1.0);

    // Each wave takes one frame, so the second advanced above is far more than the three waves
    // need. After the last one the manager stops and the remaining frames start nothing.
    EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(cleared, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(waves->is_running());
}

TEST_F(WaveManagerTest, TheClockEndsAWaveAndEnemiesStillAliveWalkIntoTheNext) {
    set_up_all();
    add_live_enemy();
    waves->start();
    game.advance(59.9);
    EXPECT_EQ(waves->get_current_wave(), 1);
    EXPECT_TRUE(expired.empty());

    // Emptied so that the first call found below belongs to wave 2.
    calls.clear();
    game.advance(0.2);
    // A wave ended by its clock raises time_expired and not wave_cleared, even though it leads to
    // the next wave in the same way.
    EXPECT_EQ(expired, (std::vector<int>{1}));
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(waves->get_current_wave(), 2);
    EXPECT_EQ(calls.front(), (SpawnCall{"caterpillar", 5, 0}));
    // About 0.1 s of wave 2 has passed. The tolerance allows for the frame in which the clock ran
    // out.
    EXPECT_NEAR(waves->get_time_left(), 59.9, 0.05);
}

TEST_F(WaveManagerTest, TheTimeReadoutChangesOnlyWithTheRoundedUpSecond) {
    add_live_enemy();
    waves->setup({.enemy_registry = registry()});
    waves->start();
    game.advance(3.5);
    // The value at the start is reported too. After 3.5 s the clock stands at 56.5 s, which rounds
    // up to 57, so many frames yield just four signals.
    EXPECT_EQ(seconds, (std::vector<int>{60, 59, 58, 57}));
    EXPECT_NEAR(waves->get_time_left(), 56.5, 1e-6);
}

TEST_F(WaveManagerTest, TheClockStandsStillWhilePausedAndFollowsTheTimeScale) {
    add_live_enemy();
    waves->setup({.enemy_registry = registry()});
    waves->start();

    game.stage().set_paused(true);
    game.advance(5.0);
    EXPECT_DOUBLE_EQ(waves->get_time_left(), 60.0);
    // The lone 60 comes from start(); no second is reported during the pause.
    EXPECT_EQ(seconds, (std::vector<int>{60}));

    game.stage().set_paused(false);
    game.stage().set_time_scale(1.5);
    game.advance(2.0);
    // Two seconds at a scale of 1.5 take 3 s off the clock: 60 - 3 = 57.
    EXPECT_NEAR(waves->get_time_left(), 57.0, 1e-6);
}

TEST_F(WaveManagerTest, TheLastWaveEndingEitherWayCompletesTheBattleOnce) {
    waves->set_total_waves(2);
    add_live_enemy();
    waves->setup({.enemy_registry = registry()});
    waves->start();
    // Ends wave 1 by its clock while an enemy is still on the field. That is why cleared holds
    // wave 2 alone further down.
    waves->update(60.0);
    EXPECT_EQ(completed, 0);

    live.clear();
    game.advance(0.1);  // wave 2 is cleared
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cleared, (std::vector<int>{2}));
    EXPECT_FALSE(waves->is_running());

    // Two full wave times later nothing has moved: the finished manager keeps its last wave number
    // and does not complete again.
    game.advance(120.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(waves->get_current_wave(), 2);
}

TEST_F(WaveManagerTest, ResumeContinuesTheSavedWaveWithoutSpawning) {
    set_up_all();
    add_live_enemy();
    waves->resume(3, 42.5);
    // A resumed wave is announced like a started one, so listeners such as the readouts need no
    // case of their own. The time left is rounded up here as well: 42.5 becomes 43.
    EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{3, 15}}));
    EXPECT_EQ(seconds, (std::vector<int>{43}));
    EXPECT_TRUE(calls.empty());

    game.advance(1.0);
    EXPECT_EQ(waves->get_current_wave(), 3);
    // Nothing was spawned, so no batch report is due and an empty field is enough to clear the
    // wave.
    live.clear();  // the restored enemies are gone
    game.advance(0.1);
    EXPECT_EQ(waves->get_current_wave(), 4);
    EXPECT_EQ(cleared, (std::vector<int>{3}));
    EXPECT_EQ(calls.front(), (SpawnCall{"caterpillar", 9, 0}));
}

TEST_F(WaveManagerTest, ResumeLimitsTheWaveAndTheTimeLeft) {
    struct Case {
        int wave;
        double time_left;
        int expected_wave;
        double expected_time;
    };
    // The wave is held between 1 and the 15 waves there are, the time between 0 and the wave time
    // of 60 s. Values inside those ranges pass unchanged, as in the last row.
    for (const Case& c :
         std::vector<Case>{{20, 100.0, 15, 60.0}, {0, -5.0, 1, 0.0}, {7, 0.2, 7, 0.2}}) {
        waves->resume(c.wave, c.time_left);
        EXPECT_EQ(waves->get_current_wave(), c.expected_wave);
        EXPECT_DOUBLE_EQ(waves->get_time_left(), c.expected_time);
        // Holds even with 0 s left: resume() does not end the wave itself but leaves that to a
        // later update.
        EXPECT_TRUE(waves->is_running());
        EXPECT_EQ(waves->batches_to_report(), 0);
    }
}

TEST_F(WaveManagerTest, TheStartWaveArgumentPicksTheFirstWave) {
    struct Case {
        std::vector<std::string> args;
        int setting;
        int first_wave;
    };
    // An argument that begins with the exact prefix, equals sign included, replaces the setting
    // even when no number follows: it then counts as too low and gives wave 1, not the setting of
    // 3. Leading digits are used, so 9x gives 9, and numbers that are too large, even beyond the
    // integer range, give the last wave. Of several such arguments the last one counts. Without
    // the equals sign, or with other text in front, the setting stays.
    const std::vector<Case> cases{
        {{}, 1, 1},
        {{}, 4, 4},
        {{"--start-wave=7"}, 1, 7},
        {{"--start-wave=0"}, 3, 1},
        {{"--start-wave=abc"}, 3, 1},
        {{"--start-wave="}, 3, 1},
        {{"--start-wave=-4"}, 3, 1},
        {{"--start-wave=9x"}, 1, 9},
        {{"--start-wave=99"}, 1, 15},
        {{"--start-wave=99999999999999999999"}, 1, 15},
        {{"--start-wave=3", "--seed", "--start-wave=5"}, 1, 5},
        {{"--start-wave", "7"}, 2, 2},
        {{"x--start-wave=7"}, 2, 2},
    };
    for (const Case& c : cases) {
        GameStage stage;
        // Each case has its own stage, and the arguments are in place before the manager is added
        // and started.
        stage.services().user_args = c.args;
        auto* manager = stage.add(std::make_unique<WaveManager>());
        manager->set_start_wave(c.setting);
        manager->start();
        EXPECT_EQ(manager->get_current_wave(), c.first_wave)
            << (c.args.empty() ? std::string("no arguments") : c.args.back());
    }
}

TEST_F(WaveManagerTest, TheStartWaveArgumentDoesNotTouchAResume) {
    game.services().user_args = {"--start-wave=9"};
    // resume() takes the saved wave from its caller and does not consult the arguments, which
    // matter to start() alone.
    waves->resume(2, 30.0);
    EXPECT_EQ(waves->get_current_wave(), 2);
}

TEST(WaveManagerLayout, TheLayoutSetsEverySetting) {
    GameStage game;
    // Values such as 4 waves, 30.5 s and start wave 2 differ from the defaults of 15, 60 s and 1,
    // so a property the layout failed to pass on would show.
    auto made = game.layouts().instantiate_text(R"({"type": "WaveManager", "props": {
        "total_waves": 4, "wave_time": 30.5, "base_enemy_count": 2, "enemy_count_step": 1,
        "boss_wave": 3, "start_wave": 2}})",
                                                "wave_manager.json");
    ASSERT_TRUE(made.element) << made.message;
    // The layout result keeps ownership, so the pointer is good for as long as made exists. The
    // manager is read without being added to a stage.
    const auto* manager = dynamic_cast<WaveManager*>(made.element.get());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->total_waves(), 4);
    EXPECT_DOUBLE_EQ(manager->wave_time(), 30.5);
    EXPECT_EQ(manager->base_enemy_count(), 2);
    EXPECT_EQ(manager->enemy_count_step(), 1);
    EXPECT_EQ(manager->boss_wave(), 3);
    EXPECT_EQ(manager->start_wave(), 2);
}

}  // namespace
}  // namespace vk_test
