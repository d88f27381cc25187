/*
 * Checks when a DinosaurBoss with 75 health eats a plant: it must be alive, below half health at
 * that moment, and not have eaten before. plant() returns a handle that turns empty once the plant
 * is eaten, which is how the tests see which one went. Damage and healing set the health directly,
 * and a short advance gives the boss time to act.
 */
#include "game/enemies/dinosaur_boss.hpp"

#include <gtest/gtest.h>

#include "enemy_fixture.hpp"
#include "engine/core/handle.hpp"
#include "support/log_capture.hpp"

namespace vk_test {
namespace {

using engine::Element;
using engine::Vec2;
using game::DinosaurBoss;

class DinosaurBossTest : public EnemyFixture {
protected:
    DinosaurBoss* dinosaur = nullptr;

    // The single waypoint fixes where the boss stands, and with it which plant is nearest.
    void SetUp() override { dinosaur = make<DinosaurBoss>("scenes/dinosaur", {{1000, 500}}); }

    // A planted plant: its picture in the placed plants group, with an attack child.
    engine::Handle<Element> plant(Vec2 top_left) {
        auto* picture = game.screen().emplace_child<Element>("PlantPicture");
        picture->set_position(top_left);
        picture->emplace_child<Element>("Attack");
        picture->add_to_group(DinosaurBoss::PLANT_GROUP);
        return picture;
    }
};

TEST_F(DinosaurBossTest, EatsTheNearestPlantOnceBelowHalfHealth) {
    LogCapture log;
    const auto far = plant({1400, 500});
    const auto near = plant({1000, 620});
    dinosaur->apply_damage(37.0);  // 38 of 75 left
    game.advance(0.1);
    EXPECT_FALSE(dinosaur->has_eaten());
    EXPECT_TRUE(near);

    // Eating restores 20% of full health, 15 points, so 37 becomes 52.
    dinosaur->apply_damage(1.0);  // 37: below 37.5
    game.advance(0.1);
    EXPECT_TRUE(dinosaur->has_eaten());
    EXPECT_FALSE(near);
    EXPECT_TRUE(far);
    EXPECT_DOUBLE_EQ(dinosaur->get_current_health(), 52.0);
    EXPECT_EQ(log.count("[DinosaurBoss] 吞食最近植物，恢复 20% 生命"), 1u);

    // 52 - 30 = 22 is below half again, yet the far plant stays: one meal is all it gets.
    dinosaur->apply_damage(30.0);
    game.advance(0.5);
    EXPECT_TRUE(far);
    EXPECT_EQ(log.count("[DinosaurBoss] 吞食最近植物，恢复 20% 生命"), 1u);
}

TEST_F(DinosaurBossTest, WaitsForAPlantWhileStillBelowHalf) {
    dinosaur->apply_damage(40.0);
    game.advance(1.0);
    EXPECT_FALSE(dinosaur->has_eaten());
    const auto planted = plant({100, 100});
    game.advance(0.1);
    EXPECT_FALSE(planted);
    EXPECT_DOUBLE_EQ(dinosaur->get_current_health(), 35.0 + 15.0);
}

TEST_F(DinosaurBossTest, HealedBackAboveHalfItNoLongerEats) {
    dinosaur->apply_damage(40.0);
    game.advance(0.2);
    dinosaur->heal(5.0);  // 40 of 75
    const auto planted = plant({100, 100});
    game.advance(0.5);
    EXPECT_TRUE(planted);
    EXPECT_FALSE(dinosaur->has_eaten());
    // 40 - 3 = 37 falls below 37.5 again; healing only put the meal off.
    dinosaur->apply_damage(3.0);
    game.advance(0.1);
    EXPECT_FALSE(planted);
}

TEST_F(DinosaurBossTest, ADeadDinosaurEatsNothing) {
    const auto planted = plant({100, 100});
    dinosaur->apply_damage(200.0);
    game.advance(0.5);
    EXPECT_TRUE(planted);
}

}  // namespace
}  // namespace vk_test
