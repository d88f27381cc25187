/*
 * Checks how a battle joins its wave manager to the spawners, the enemy roster and the two
 * readouts of a map. Most tests build a map, adjust spawners, arguments or signal slots, and then
 * call hook(), which starts a wave or resumes a saved one. From there game.advance() moves the
 * clock, and the tests read back the tally of registered enemies, the labels and the number of
 * batches still to report. Tests that loop over cases build a separate WavesMap for each case, so
 * no case inherits another's state.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/log_capture.hpp"
#include "waves_map.hpp"

namespace vk_test {
namespace {

using Tally = std::map<std::string, int, std::less<>>;

// The second base lets a test use the map's members and helpers by bare name; the looping tests
// make their own WavesMap objects instead.
class BattleWavesTest : public ::testing::Test, public WavesMap {};

TEST_F(BattleWavesTest, AFreshBattleStartsWaveOneWithinTheHookAndShowsIt) {
    build_map({.caterpillars = true, .snails = true, .beetles = true});
    std::vector<std::string> label_at_start;
    // Connected before hook(), because wave 1 starts inside that call. The slot copies the label's
    // text as the signal arrives, which proves that the label is written before this listener
    // hears of the wave.
    battle.wave_started.connect([&](int, int) { label_at_start.push_back(wave_label->text()); });
    hook(1);

    EXPECT_EQ(wave_label->text(), "1/15");
    EXPECT_EQ(label_at_start, (std::vector<std::string>{"1/15"}));
    EXPECT_EQ(timer_label->text(), "60");
    EXPECT_EQ(timer_label->style().color, game::BattleWaves::TIMER_COLOR);
    // Wave 1 asks for three caterpillars. The first comes during hook() itself and the other two
    // follow at the spawn interval, so the batch is still open and one report is due.
    EXPECT_EQ(registered, (Tally{{"GreenCaterpillar", 1}}));
    EXPECT_EQ(roster.get_enemies().size(), 1u);
    EXPECT_EQ(waves->batches_to_report(), 1);
    for (const game::EnemySpawner* spawner :
         std::vector<game::EnemySpawner*>{caterpillars, cockroaches, ants, snails, beetles})
        EXPECT_FALSE(spawner->auto_spawn) << spawner->name();
}

// What the roster takes during most of one wave, started from the command line.
TEST_F(BattleWavesTest, EachLevelsWaveBringsItsKindsAndCountsThroughTheRealSpawners) {
    struct Case {
        int level;
        int wave;
        Tally kinds;
        int batches_left;
    };
    const std::vector<Case> cases{
        {1, 1, {{"GreenCaterpillar", 3}}, 0},
        {3, 4, {{"GreenCaterpillar", 9}}, 0},
        {3, 5, {{"GreenCaterpillar", 12}, {"Fly", 1}, {"Cockroach", 1}, {"Ant", 1}}, 0},
        {5, 6, {{"GreenCaterpillar", 14}, {"Fly", 1}, {"Cockroach", 1}, {"Snail", 1}}, 0},
        {4, 7, {{"GreenCaterpillar", 17}, {"Fly", 2}, {"Cockroach", 2}, {"Beetle", 2}}, 0},
        {7,
         11,
         {{"GreenCaterpillar", 27}, {"Fly", 4}, {"Cockroach", 4}, {"Beetle", 4}, {"BeetleBoss", 1}},
         0},
        // The caterpillar batch of wave 15 outlasts its clock: 4 of its 6 flies by 59 s.
        {1, 15, {{"GreenCaterpillar", 37}, {"Fly", 4}, {"Cockroach", 6}, {"Boss", 1}}, 1},
    };
    for (const Case& c : cases) {
        WavesMap run;
        // Set before hook(), since the waves take their first wave from the arguments when they
        // start.
        run.game.services().user_args = {"--start-wave=" + std::to_string(c.wave)};
        run.build_map({.caterpillars = true, .snails = true, .beetles = true});
        run.hook(c.level);
        // One second short of the 60 s clock, the wave is still current and its batches have had
        // nearly the whole wave to run out.
        run.game.advance(59.0);

        EXPECT_EQ(run.waves->get_current_wave(), c.wave) << "level " << c.level;
        EXPECT_EQ(run.registered, c.kinds) << "level " << c.level << ", wave " << c.wave;
        EXPECT_EQ(run.waves->batches_to_report(), c.batches_left)
            << "level " << c.level << ", wave " << c.wave;
    }
}

// Snails counted on level 5 never come without a snail spawner, so a wave's kinds leave
// them out as well.
TEST_F(BattleWavesTest, AWavesKindsLeaveOutWhatTheMapHasNoSpawnerFor) {
    build_map({.caterpillars = true, .snails = false, .beetles = true});
    hook(5);
    // With a snail spawner the same wave of level 5 also brings one snail, as the case {5, 6}
    // above shows.
    EXPECT_EQ(
        battle.kinds_of_wave(6),
        (std::vector<game::WaveKindCount>{{"GreenCaterpillar", 14}, {"Fly", 1}, {"Cockroach", 1}}));
}

TEST_F(BattleWavesTest, SpawningSpeedsUpFromWaveFiveAndStaysFast) {
    struct Case {
        int wave;
        double caterpillar;
        double cockroach;
        double ant;
    };
    // Wave 4 keeps the pace found on the spawners and wave 5 sets the fast one. Starting straight
    // at wave 9 gives the same values as wave 5, so the fast pace is fixed and does not shrink
    // further with later waves.
    for (const Case& c :
         std::vector<Case>{{4, 2.5, 4.0, 2.0}, {5, 1.5, 3.0, 1.5}, {9, 1.5, 3.0, 1.5}}) {
        WavesMap run;
        run.build_map();
        run.caterpillars->spawn_interval = 2.5;  // a layout's own pace holds until wave 5
        run.waves->set_start_wave(c.wave);
        run.hook(3);
        EXPECT_DOUBLE_EQ(run.caterpillars->spawn_interval, c.caterpillar) << "wave " << c.wave;
        EXPECT_DOUBLE_EQ(run.cockroaches->spawn_interval, c.cockroach) << "wave " << c.wave;
        EXPECT_DOUBLE_EQ(run.ants->spawn_interval, c.ant) << "wave " << c.wave;
    }
}

TEST_F(BattleWavesTest, ARestoredBattlePastWaveFourGetsTheFastPaceAtItsNextWave) {
    build_map();
    hook(1, game::WaveResume{6, 30.0});
    // Resuming leaves the intervals alone. The fast pace comes with the start of a wave, which
    // here first happens at wave 7.
    EXPECT_DOUBLE_EQ(caterpillars->spawn_interval, 2.0);
    EXPECT_DOUBLE_EQ(cockroaches->spawn_interval, 4.0);

    game.advance(0.1);  // nothing restored: the field is clear
    EXPECT_EQ(waves->get_current_wave(), 7);
    EXPECT_DOUBLE_EQ(caterpillars->spawn_interval, 1.5);
    EXPECT_DOUBLE_EQ(cockroaches->spawn_interval, 3.0);
    EXPECT_DOUBLE_EQ(ants->spawn_interval, 1.5);
}

TEST_F(BattleWavesTest, BatchEndsAndAnEmptyListEndTheWaveEarly) {
    build_map();
    hook(1);
    // At an interval of 2 s the caterpillars come at about 0, 2 and 4 s, so two of the three are
    // out by now.
    game.advance(3.9);
    EXPECT_EQ(waves->batches_to_report(), 1);
    // Empties the list while the batch is still open, which must not be enough to end the wave.
    kill_all_listed();
    game.advance(0.1);
    EXPECT_EQ(waves->get_current_wave(), 1) << "the third caterpillar is still to come";

    // Passes the 4 s mark: the third caterpillar comes and the batch reports its end. The
    // caterpillar is still listed, so the wave goes on until it is killed below.
    game.advance(0.2);
    EXPECT_EQ(registered_of("GreenCaterpillar"), 3);
    EXPECT_EQ(waves->batches_to_report(), 0);
    kill_all_listed();
    game.advance(0.1);
    EXPECT_EQ(waves->get_current_wave(), 2);
    EXPECT_EQ(wave_label->text(), "2/15");
    EXPECT_EQ(timer_label->text(), "60");
}

TEST_F(BattleWavesTest, ABossBatchTheWaveDidNotAskForCountsOffOneOfItsBatches) {
    build_map();
    hook(1);
    ASSERT_EQ(waves->batches_to_report(), 1);
    caterpillars->spawn_boss(1);  // as a random event does
    // The manager keeps a bare count of reports due, not which batch each belongs to. The boss
    // batch of one ends at once and takes the count from 1 to 0, although caterpillars are still
    // to come.
    EXPECT_EQ(waves->batches_to_report(), 0);
    EXPECT_EQ(registered_of("Boss"), 1);
}

TEST_F(BattleWavesTest, TheTimerTurnsRedForTheLastTenSeconds) {
    build_map();
    game::EnemyBase restored;
    roster.register_enemy(&restored);  // keeps the wave from clearing
    hook(1, game::WaveResume{1, 11.5});
    // The readout rounds up: 11.5 s shows as 12, 10.9 s as 11 and 9.9 s as 10, which is where the
    // urgent colour begins.
    EXPECT_EQ(timer_label->text(), "12");
    EXPECT_EQ(timer_label->style().color, game::BattleWaves::TIMER_COLOR);

    game.advance(0.6);
    EXPECT_EQ(timer_label->text(), "11");
    EXPECT_EQ(timer_label->style().color, game::BattleWaves::TIMER_COLOR);
    game.advance(1.0);
    EXPECT_EQ(timer_label->text(), "10");
    EXPECT_EQ(timer_label->style().color, game::BattleWaves::TIMER_URGENT_COLOR);
    // The fixture's roster outlives this stack object, so the enemy is taken off the list before
    // it is destroyed.
    roster.unregister_enemy(&restored);
}

TEST_F(BattleWavesTest, AfterTheLastWaveBothReadoutsShowTheEndBeforeTheVictory) {
    build_map();
    std::vector<std::string> readouts;
    battle.all_waves_completed.connect(
        [&] { readouts.push_back(wave_label->text() + " " + timer_label->text()); });
    waves->set_total_waves(2);
    // Nothing is listed or spawning and half a second is left, so the one-second advance below is
    // enough to end the last wave.
    hook(1, game::WaveResume{2, 0.5});
    EXPECT_EQ(wave_label->text(), "2/2");

    game.advance(1.0);
    EXPECT_EQ(readouts, (std::vector<std::string>{"2/2 完成"}));
    game.advance(5.0);
    EXPECT_EQ(readouts.size(), 1u);
}

TEST_F(BattleWavesTest, ResumeRegistersTheEnemiesUnderTheSpawnersAndSpawnsNothing) {
    build_map({.caterpillars = true, .snails = true, .beetles = true});
    // A failed ASSERT_TRUE returns from this lambda and not from the test, and it compiles here
    // because the lambda returns nothing.
    const auto place = [this](const char* scene, engine::Element& parent) {
        auto made = game.layouts().instantiate(scene);
        ASSERT_TRUE(made.element) << made.message;
        parent.add_child(std::move(made.element));
    };
    place("scenes/green_caterpillar", *caterpillars);
    place("scenes/cockroach", *cockroaches);
    place("scenes/ant", *ants);
    place("scenes/green_caterpillar", *ants);  // only ants count under the ant spawner
    place("scenes/snail", *snails);
    place("scenes/beetle", *beetles);  // the beetle spawner's children are not looked at

    hook(1, game::WaveResume{3, 42.5});
    EXPECT_EQ(registered,
              (Tally{{"GreenCaterpillar", 1}, {"Cockroach", 1}, {"Ant", 1}, {"Snail", 1}}));
    EXPECT_EQ(wave_label->text(), "3/15");
    EXPECT_EQ(timer_label->text(), "43");

    // No batch is open after a resume, so the four listed enemies alone keep wave 3 from clearing.
    game.advance(1.0);
    EXPECT_EQ(waves->get_current_wave(), 3);
    EXPECT_EQ(roster.get_enemies().size(), 4u);
    kill_all_listed();
    game.advance(0.1);
    EXPECT_EQ(waves->get_current_wave(), 4);
    // One is the restored caterpillar, the other the first of wave 4, which comes as that wave
    // starts.
    EXPECT_EQ(registered_of("GreenCaterpillar"), 2);
}

TEST_F(BattleWavesTest, WithoutACaterpillarSpawnerTheWavesRunOnTheirClocksAlone) {
    build_map({.caterpillars = false});
    hook(1);
    // The roster is empty, yet the wave is not cleared early. It changes once 2.0 + 58.5 = 60.5 s
    // have passed its 60 s clock.
    game.advance(2.0);
    EXPECT_EQ(waves->get_current_wave(), 1);
    EXPECT_TRUE(registered.empty());

    game.advance(58.5);
    EXPECT_EQ(waves->get_current_wave(), 2);
    EXPECT_EQ(wave_label->text(), "2/15");
}

TEST_F(BattleWavesTest, AMapWithoutAWaveManagerLogsAndGoesOn) {
    // Capturing begins before the call that logs. No map was built, so the screen holds no wave
    // manager to find.
    LogCapture log;
    battle.hook_wave_system(game.screen(), roster, game::Levels::TABLE.front());
    EXPECT_EQ(battle.wave_manager(), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::err, "WaveManager not found"));
}

}  // namespace
}  // namespace vk_test
