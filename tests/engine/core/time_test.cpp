/*
 * Drives a stage by hand on a simulated clock and checks how updates, fixed steps, timers and
 * tweens count time under scaling and pausing. The fixture installs a plain element as the screen,
 * and the tests hang counters, timers or tweens below it. Time moves through frame() for one frame
 * or advance() for a longer stretch, and the expectations are read between those calls. Tests that
 * loop over cases share one stage, so the looping tests with counters also remove their elements
 * before the next case.
 */
#include <gtest/gtest.h>

#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/stage.hpp"

using namespace engine;

namespace {

class Counter : public Element {
public:
    void update(double dt) override {
        ++updates;
        update_total += dt;
    }
    void step(double dt) override {
        ++steps;
        step_total += dt;
    }
    int updates = 0;
    int steps = 0;
    double update_total = 0.0;
    double step_total = 0.0;
};

struct TimeFixture : ::testing::Test {
    Stage stage{Clock::Mode::simulated};
    Element* screen = nullptr;
    void SetUp() override {
        auto s = std::make_unique<Element>("Screen");
        // The raw pointer is taken before the move, because `s` is null once the stage owns the
        // element.
        screen = s.get();
        stage.set_screen(std::move(s));
    }
};

}  // namespace

TEST_F(TimeFixture, SixtyStepsPerRealSecondWhateverTheFrameRateAndScale) {
    struct Case {
        double frame_seconds;
        double time_scale;
    };
    // The expected step count stays at 180 for 3 s of real time; the scale changes the dt each
    // step gets. With 0.05 s frames at scale 0.5 there are 60 frames of about three steps each,
    // and the step total is 1.5 s.
    for (const Case c : {Case{1.0 / 60, 1.0}, Case{1.0 / 144, 1.0}, Case{1.0 / 30, 1.0},
                         Case{1.0 / 60, 1.5}, Case{0.05, 0.5}}) {
        SCOPED_TRACE(testing::Message() << c.frame_seconds << " s frames at " << c.time_scale);
        auto* counter = screen->emplace_child<Counter>();
        stage.set_time_scale(c.time_scale);
        // Rounds instead of truncating, since 3.0 divided by a frame length such as 1.0 / 60 may
        // come out a hair below the whole number and lose a frame.
        const int frames = static_cast<int>(std::lround(3.0 / c.frame_seconds));
        for (int i = 0; i < frames; ++i)
            stage.frame(c.frame_seconds);
        // One step of slack, as rounding can put the last step just before or just after the end
        // of the 3 s.
        EXPECT_NEAR(counter->steps, 180, 1);
        EXPECT_NEAR(counter->step_total, 3.0 * c.time_scale, Stage::STEP * c.time_scale + 1e-9);
        // Updates get the whole scaled frame with no remainder held back, so this tolerance is far
        // tighter than the one for steps.
        EXPECT_NEAR(counter->update_total, 3.0 * c.time_scale, 1e-6);
        counter->remove_later();
        // Removal takes effect at the end of a frame. A frame of zero length flushes it without
        // adding time, so the old counter is gone before the next case.
        stage.frame(0.0);
    }
}

TEST_F(TimeFixture, PauseRulesDecideWhoRuns) {
    struct Case {
        PauseRule rule;
        bool runs_unpaused;
        bool runs_paused;
    };
    for (const Case c :
         {Case{PauseRule::inherit, true, false}, Case{PauseRule::stop_when_paused, true, false},
          Case{PauseRule::only_when_paused, false, true}, Case{PauseRule::always, true, true},
          Case{PauseRule::never, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        auto* holder = screen->emplace_child<Element>();
        holder->set_pause_rule(c.rule);
        // The counter keeps its default rule, so the outcome depends on the holder's rule reaching
        // its child.
        auto* counter = holder->emplace_child<Counter>();  // inherits from the holder
        stage.set_paused(false);
        stage.frame(Stage::STEP);
        EXPECT_EQ(counter->updates > 0, c.runs_unpaused);
        // Updates from the unpaused frame are already counted, so the paused frame is judged by
        // the increase alone.
        const int before = counter->updates;
        stage.set_paused(true);
        stage.frame(Stage::STEP);
        EXPECT_EQ(counter->updates > before, c.runs_paused);
        stage.set_paused(false);
        holder->remove_later();
        stage.frame(0.0);
    }
}

TEST_F(TimeFixture, TimersCountBattleTimeAndStopWhilePaused) {
    int fired = 0;
    Timer::after(*screen, 1.0, [&] { ++fired; });
    // The second argument is false for a timer that fires once; the repeating timer below passes
    // true.
    auto* wall = screen->emplace_child<Timer>(1.0, false);
    int wall_fired = 0;
    wall->set_time_base(TimeBase::wall);
    wall->timeout.connect([&] { ++wall_fired; });
    wall->start();

    stage.set_time_scale(2.0);
    // 0.45 s at double speed is 0.9 s of battle time, just short of the 1 s timer.
    stage.advance(0.45);
    EXPECT_EQ(fired, 0);
    stage.advance(0.1);  // 1.1 s of battle time, 0.55 s of wall time
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(wall_fired, 0);
    stage.set_paused(true);
    stage.advance(5.0);
    EXPECT_EQ(wall_fired, 0);  // paused with its element, whatever it counts
    stage.set_paused(false);
    // Wall time reaches 0.55 + 0.5 = 1.05 s, as the 5 s spent paused did not count. Battle time is
    // now 2.1 s, enough for a second firing if the first timer repeated.
    stage.advance(0.5);
    EXPECT_EQ(wall_fired, 1);
    EXPECT_EQ(fired, 1);  // one-shot, and gone
}

TEST_F(TimeFixture, RepeatingTimerKeepsItsRhythm) {
    auto* timer = screen->emplace_child<Timer>(0.25, true);
    int fired = 0;
    timer->timeout.connect([&] { ++fired; });
    timer->start();
    // 2.0 / 0.25 gives eight firings, the last one due right at the end, so a timer that drifted
    // late would miss it.
    stage.advance(2.0);
    EXPECT_EQ(fired, 8);
    timer->stop();
    stage.advance(1.0);
    EXPECT_EQ(fired, 8);
}

TEST_F(TimeFixture, TimerGoesWithItsOwner) {
    auto* owner = screen->emplace_child<Element>();
    int fired = 0;
    Timer::after(*owner, 0.5, [&] { ++fired; });
    owner->remove_later();
    // The 0.5 s deadline lies well inside this stretch, so a timer that outlived its owner would
    // show.
    stage.advance(1.0);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimeFixture, TweenValuesFollowTheirEasing) {
    struct Case {
        Easing easing;
        float at_half;
    };
    // The midpoints follow from the curves: quad_in gives 0.5 * 0.5 = 0.25, and quad_out mirrors
    // it as 1 - 0.25 = 0.75.
    for (const Case c : {Case{Easing::linear, 0.5f}, Case{Easing::quad_in, 0.25f},
                         Case{Easing::quad_out, 0.75f}, Case{Easing::quad_in_out, 0.5f}}) {
        float value = -1.0f;
        Tween::on(*screen)->property([&](float v) { value = v; }, 0.0f, 1.0f, 1.0, c.easing);
        stage.advance(0.5);
        EXPECT_NEAR(value, c.at_half, 0.02f) << Ease::name(c.easing);
        // 1.1 s in total takes the tween past its 1 s end. Its setter refers to the loop's own
        // `value`, so it must be over before this iteration ends.
        stage.advance(0.6);
        EXPECT_FLOAT_EQ(value, 1.0f) << Ease::name(c.easing);
    }
    float elastic = 0.0f, peak = 0.0f;
    Tween::on(*screen)->property(
        [&](float v) {
            elastic = v;
            peak = std::max(peak, v);
        },
        0.0f, 1.0f, 1.0, Easing::elastic_out);
    stage.advance(1.1);
    // Elastic easing swings past its target before settling, so the peak lies above the final
    // value.
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(elastic, 1.0f);
}

TEST_F(TimeFixture, TweenSequencesParallelStepsWaitsAndCallbacks) {
    Vec2 position;
    float opacity = 1.0f;
    std::vector<std::string> calls;
    auto* tween = Tween::on(*screen);
    // The two properties share the first step, which lasts as long as the longer one, 1 s. The
    // wait and the callback follow in sequence.
    tween->property([&](Vec2 p) { position = p; }, {0, 0}, {100, 0}, 1.0)
        .parallel()
        .property([&](float o) { opacity = o; }, 1.0f, 0.0f, 0.5)
        .wait(0.5)
        .call([&] { calls.push_back("done"); });
    bool finished = false;
    tween->finished.connect([&] { finished = true; });
    EXPECT_DOUBLE_EQ(tween->pass_length(), 1.5);

    stage.advance(0.5);
    EXPECT_NEAR(position.x, 50.0f, 1.0f);
    EXPECT_NEAR(opacity, 0.0f, 0.04f);
    // At 1.25 s the movement is complete but the wait runs until 1.5 s, so the callback must not
    // have run yet.
    stage.advance(0.75);
    EXPECT_FLOAT_EQ(position.x, 100.0f);
    EXPECT_TRUE(calls.empty());
    stage.advance(0.3);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_TRUE(finished);
}

TEST_F(TimeFixture, TweenLoopsAndInfiniteZeroLengthLoopsDoNotHang) {
    int calls = 0;
    Tween::on(*screen)->wait(0.25).call([&] { ++calls; }).set_loops(3);
    // Three passes need 0.75 s; 2 s would hold eight, so the count shows that the loop limit stops
    // the tween.
    stage.advance(2.0);
    EXPECT_EQ(calls, 3);

    int spins = 0;
    Tween::on(*screen)->call([&] { ++spins; }).set_loops(0);
    stage.advance(0.1);  // would never return if a zero-length pass looped within a frame
    EXPECT_GT(spins, 0);
}

TEST_F(TimeFixture, TweensStopWhilePausedUnlessTheirElementAlwaysRuns) {
    float battle_value = 0.0f, overlay_value = 0.0f;
    Tween::on(*screen)->property([&](float v) { battle_value = v; }, 0.0f, 1.0f, 1.0);
    // No pause rule is set here: an element added as an overlay keeps running while the stage is
    // paused.
    auto* overlay = stage.add_overlay(std::make_unique<Element>("Overlay"));
    Tween::on(*overlay)->property([&](float v) { overlay_value = v; }, 0.0f, 1.0f, 1.0);
    stage.set_paused(true);
    stage.advance(0.5);
    EXPECT_FLOAT_EQ(battle_value, 0.0f);
    EXPECT_NEAR(overlay_value, 0.5f, 0.02f);
}
