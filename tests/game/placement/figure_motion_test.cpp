/*
 * Watches a plant's picture_scale frame by frame to check its three motions: the pop on planting,
 * the squash on a strike and the idle breath. Planting starts the pop, and the attack component's
 * struck signal starts the squash, whether a real attack or the test emits it. The motions share
 * one scale, so tests let the pop finish before they judge another motion. Widths are compared
 * with exactly 1, which the picture returns to once a pop or squash has ended.
 */
#include "game/battle/figure_motion.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/stage.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "placement_fixture.hpp"

namespace {

using game::FigureMotion;
using game::PlacedPlant;
using game::PlantAttackBase;
using vk_test::PlacementFixture;

// Throws instead of returning null, so a plant without an attack fails the test with a message and
// callers can use the result directly.
PlantAttackBase& attack_of(const PlacedPlant& plant) {
    if (PlantAttackBase* attack = plant.attack())
        return *attack;
    throw std::logic_error("the plant has no attack component");
}

class FigureMotionTest : public PlacementFixture {
protected:
    // Runs frames of real time until the plant's picture has kept full width for a while;
    // the real seconds until it first reached it again, or a negative number when it never
    // did within `limit`.
    double seconds_until_full_width(const PlacedPlant& plant, double limit) {
        // The width is tested before each frame, so a picture already at full width gives 0, and
        // any other result is a whole number of steps.
        double elapsed = 0.0;
        while (elapsed < limit) {
            if (plant.picture_scale().x == 1.0f)
                return elapsed;
            game.stage().frame(engine::Stage::STEP);
            elapsed += engine::Stage::STEP;
        }
        // A negative value lies far outside the tolerance callers allow, so a motion that never
        // ends fails there.
        return -1.0;
    }
};

// A pop and a squash both widen the picture for a moment; the breath never does, so the
// width tells when they end. The mushroom never strikes, so its squash is the one started here.
TEST_F(FigureMotionTest, PopAndSquashRunOnBattleTimeAndStandStillWhilePaused) {
    // Each length adds up the motion's two phases, in seconds of battle time.
    const double pop_length = FigureMotion::POP_GROW_TIME + FigureMotion::POP_SETTLE_TIME;
    const double squash_length = FigureMotion::SQUASH_IN_TIME + FigureMotion::SQUASH_OUT_TIME;
    struct Case {
        const char* what;
        bool squash;
        double time_scale;
        double length;
    };
    const std::vector<Case> cases = {
        {"pop", false, 1.0, pop_length},
        {"pop at 1.5x", false, 1.5, pop_length},
        {"squash", true, 1.0, squash_length},
        {"squash at 1.5x", true, 1.5, squash_length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        game.stage().set_time_scale(c.time_scale);
        ASSERT_TRUE(map->place_plant(cell("Cell1"), "mushroom"));
        PlacedPlant& plant = *plants_in(*cell("Cell1")).at(0);
        if (c.squash) {
            // The pop has to be over first, or its widening would be measured as part of the
            // squash. The assertion after it confirms that the picture is back at full width.
            game.advance(1.0);
            ASSERT_EQ(plant.picture_scale().x, 1.0f);
            attack_of(plant).struck.emit();
        }
        // This frame takes the picture off full width. Without it a squash would not have begun to
        // show and the measurement below would end at 0.
        game.stage().frame(engine::Stage::STEP);
        const engine::Vec2 before_pause = plant.picture_scale();
        EXPECT_NE(before_pause.x, 1.0f);

        game.stage().set_paused(true);
        // A whole second passes, longer than the motion is given to finish below, so any progress
        // during the pause would show.
        game.advance(1.0);
        EXPECT_EQ(plant.picture_scale(), before_pause);

        game.stage().set_paused(false);
        const double seconds = seconds_until_full_width(plant, 1.0);
        // At 1.5x a motion takes two thirds of its length in real time. One step is subtracted for
        // the frame that ran before the pause, and the tolerance of two steps covers the rounding
        // to whole frames.
        const double expected = c.length / c.time_scale - engine::Stage::STEP;
        EXPECT_NEAR(seconds, expected, 2.0 * engine::Stage::STEP);
    }
}

TEST_F(FigureMotionTest, APopGrowsPastFullSizeAndASquashPressesThePlantDown) {
    open();
    ASSERT_TRUE(map->place_plant(cell("Cell1"), "mushroom"));
    PlacedPlant& plant = *plants_in(*cell("Cell1")).at(0);
    // Both start values lie beyond what the scale reaches, so the first sample replaces them.
    float smallest = 10.0f;
    float largest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        // Sampled before the frame runs, so the small picture at the very start of the pop is
        // included.
        smallest = std::min(smallest, plant.picture_scale().x);
        largest = std::max(largest, plant.picture_scale().x);
        game.stage().frame(engine::Stage::STEP);
    }
    EXPECT_LT(smallest, 0.5f);
    EXPECT_GT(largest, 1.1f);

    attack_of(plant).struck.emit();
    float lowest = 10.0f;
    for (int frame = 0; frame < 15; ++frame) {
        game.stage().frame(engine::Stage::STEP);
        // Sampled after the frame, since the signal's effect shows only once time has moved on.
        // Height is the axis a squash presses down, while width grows.
        lowest = std::min(lowest, plant.picture_scale().y);
    }
    EXPECT_LT(lowest, 0.92f);
}

TEST_F(FigureMotionTest, AStrikeOfARealAttackSquashesItsPlant) {
    open();
    ASSERT_TRUE(map->place_plant(cell("Cell1"), "pepper"));
    PlacedPlant& plant = *plants_in(*cell("Cell1")).at(0);
    int strikes = 0;
    // The test never emits the signal here, so a count above zero proves that the attack itself
    // struck.
    attack_of(plant).struck.connect([&] { ++strikes; });
    // Lets the pop end, as its widening would otherwise pass for the squash looked for below.
    game.advance(0.5);
    // An enemy standing on the cell's centre is in the flame's reach.
    auto enemies = map->get_enemies();
    ASSERT_FALSE(enemies.empty());
    game::EnemyBase* enemy = enemies.front().get();
    // Stops the enemy from walking, so it stays 60 to the right of the cell's centre for the whole
    // loop.
    enemy->move_speed = 0.0;
    enemy->set_global_position(cell("Cell1")->global_rect().center() + engine::Vec2{60.0f, 0.0f});
    bool squashed = false;
    for (int frame = 0; frame < 90 && !squashed; ++frame) {
        game.stage().frame(engine::Stage::STEP);
        // Only a width above 1 counts, because the breath changes the height alone. The loop ends
        // at the first such frame or after 90.
        squashed = plant.picture_scale().x > 1.0f;
    }
    EXPECT_GT(strikes, 0);
    EXPECT_TRUE(squashed);
}

TEST_F(FigureMotionTest, TheBreathMovesNeitherThePlantsRectangleNorItsCellAndRestsInSleep) {
    open();
    ASSERT_TRUE(map->place_plant(cell("Cell1"), "mushroom"));
    PlacedPlant& plant = *plants_in(*cell("Cell1")).at(0);
    // Waits for the pop to end, so that the exact width check in the loop holds from its first
    // frame.
    game.advance(0.5);
    const engine::Rect plant_rect = plant.global_rect();
    const engine::Rect cell_rect = cell("Cell1")->global_rect();
    // A set keeps each distinct height once, so its size is the number of different scales drawn.
    std::set<float> heights;
    for (int frame = 0; frame < 120; ++frame) {
        game.stage().frame(engine::Stage::STEP);
        heights.insert(plant.picture_scale().y);
        EXPECT_EQ(plant.picture_scale().x, 1.0f);
        EXPECT_EQ(plant.global_rect(), plant_rect);
        EXPECT_EQ(cell("Cell1")->global_rect(), cell_rect);
    }
    // It breathes, in a few steps the renderer can keep copies of.
    EXPECT_GT(heights.size(), 1u);
    // Dividing the range into BREATH_STEPS steps gives at most one more height than there are
    // steps.
    EXPECT_LE(heights.size(), static_cast<size_t>(FigureMotion::BREATH_STEPS + 1));
    // The set is sorted, so its last entry is the tallest: the breath stretches the picture above
    // full height.
    EXPECT_GT(*heights.rbegin(), 1.0f);

    // Sleep must bring the scale to exactly 1 by the very next frame, with no breath left to run
    // out.
    plant.set_sleeping(true);
    for (int frame = 0; frame < 120; ++frame) {
        game.stage().frame(engine::Stage::STEP);
        EXPECT_EQ(plant.picture_scale(), (engine::Vec2{1.0f, 1.0f}));
    }
    EXPECT_EQ(plant.tint(), PlacedPlant::SLEEP_TINT);
}

}  // namespace
