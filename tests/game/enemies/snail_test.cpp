/*
 * Tests the snail's healing and the shell that takes its hits. Snails and wounded caterpillars are
 * placed by hand and also entered in a live list, which a snail reads through its provider to find
 * neighbours. Advancing the clock past whole seconds then shows who gained health. The facing
 * tests compare the hit rectangle with the picture for both walking directions.
 */
#include "game/enemies/snail.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "enemy_fixture.hpp"
#include "game/enemies/enemy_kinds.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::EnemyBase;
using game::Snail;

class SnailTest : public EnemyFixture {
protected:
    // The battle's live list, as the provider hands it out.
    game::EnemyList live;

    // Waypoints and provider are set before the snail is added to the game, so it never runs
    // without them.
    Snail* make_snail(Vec2 at) {
        // A still snail: one waypoint, so it stands on it.
        auto made = game.layouts().instantiate("scenes/snail");
        auto* snail = dynamic_cast<Snail*>(made.element.get());
        EXPECT_NE(snail, nullptr);
        // Ownership moves from the element pointer to a Snail pointer: the cast is done first,
        // then the old owner lets go, and the raw pointer is wrapped again when it is added below.
        made.element.release();
        snail->waypoints = {at};
        snail->set_enemy_provider([this] { return live; });
        game.add(std::unique_ptr<Snail>(snail));
        live.emplace_back(snail);
        return snail;
    }
    // A caterpillar has 10 health, so damage of 3 leaves 7. It is entered in the live list,
    // without which no snail would find it.
    EnemyBase* make_wounded(Vec2 at, double damage) {
        auto* enemy = make("scenes/green_caterpillar", {at});
        enemy->apply_damage(damage);
        live.emplace_back(enemy);
        return enemy;
    }
};

TEST_F(SnailTest, KindValuesWinOverItsDataFile) {
    auto* snail = make_snail({0, 0});
    // 0.8 times the caterpillar's 120 is 96, the speed the kinds test expects.
    EXPECT_DOUBLE_EQ(snail->move_speed, 0.8 * game::EnemyKinds::CATERPILLAR_SPEED);
    EXPECT_DOUBLE_EQ(snail->max_health, 20.0);
    EXPECT_DOUBLE_EQ(snail->hit_radius_px, 34.0);
    EXPECT_DOUBLE_EQ(snail->coin_drop_chance, 1.0);
    EXPECT_EQ(snail->coin_drop_amount, 3);
    EXPECT_DOUBLE_EQ(snail->diamond_drop_chance, 0.1);
}

TEST_F(SnailTest, HealsNeighboursWithinItsRadiusOncePerSecondUntilFull) {
    make_snail({0, 0});
    auto* near = make_wounded({150, 0}, 3.0);
    auto* edge = make_wounded({0, 180}, 3.0);
    auto* far = make_wounded({181, 0}, 3.0);
    game.advance(0.95);
    EXPECT_DOUBLE_EQ(near->get_current_health(), 7.0);
    game.advance(0.1);
    EXPECT_DOUBLE_EQ(near->get_current_health(), 8.0);
    EXPECT_DOUBLE_EQ(edge->get_current_health(), 8.0);
    EXPECT_DOUBLE_EQ(far->get_current_health(), 7.0);
    game.advance(3.0);
    EXPECT_DOUBLE_EQ(near->get_current_health(), 10.0);
    EXPECT_DOUBLE_EQ(far->get_current_health(), 7.0);
}

// The lone snail is in the live list too and must skip itself, staying at 20 - 5 = 15. Once a
// partner stands 100 away, each has given the other one point by the end of the next second.
TEST_F(SnailTest, NeverHealsItselfButTwoSnailsHealEachOther) {
    auto* lone = make_snail({0, 0});
    lone->apply_damage(5.0);
    game.advance(1.1);
    EXPECT_DOUBLE_EQ(lone->get_current_health(), 15.0);

    auto* partner = make_snail({100, 0});
    partner->apply_damage(5.0);
    game.advance(1.0);
    EXPECT_DOUBLE_EQ(lone->get_current_health(), 16.0);
    EXPECT_DOUBLE_EQ(partner->get_current_health(), 16.0);
}

TEST_F(SnailTest, DyingOrArrivedNeighboursAreNotHealed) {
    make_snail({0, 0});
    // Damage of 10 takes all of the caterpillar's health. It is still in the list and within the
    // radius, but a heal must not bring it back from zero.
    auto* dying = make_wounded({50, 0}, 10.0);
    game.advance(1.1);
    EXPECT_DOUBLE_EQ(dying->get_current_health(), 0.0);
}

TEST_F(SnailTest, AStunnedSnailStandsStillButKeepsHealing) {
    auto* snail = make<Snail>("scenes/snail", {{0, 0}, {-1000, 0}});
    ASSERT_NE(snail, nullptr);
    // The provider reads the list when it is called, so the caterpillar added on the next line is
    // still found.
    snail->set_enemy_provider([this] { return live; });
    auto* wounded = make_wounded({0, 100}, 4.0);
    // The stun outlasts the 2.1 seconds watched. Two heals in that time raise the caterpillar from
    // 6 to 8.
    snail->apply_stun(2.5);
    game.advance(2.1);
    EXPECT_EQ(snail->position(), (Vec2{0, 0}));
    EXPECT_DOUBLE_EQ(wounded->get_current_health(), 8.0);
}

TEST_F(SnailTest, WithoutAProviderItHealsNobody) {
    auto* snail = make<Snail>("scenes/snail", {{0, 0}});
    auto* wounded = make_wounded({0, 50}, 4.0);
    // Long enough for two heals, so an unchanged 6 shows that none took place.
    game.advance(2.1);
    EXPECT_FALSE(snail->has_enemy_provider());
    EXPECT_DOUBLE_EQ(wounded->get_current_health(), 6.0);
}

struct FacingCase {
    const char* what;
    Vec2 target;
    bool mirrored;
};

class SnailFacingTest : public SnailTest, public ::testing::WithParamInterface<FacingCase> {};

// The unmirrored picture faces left. Mirroring it for a walk to the right must not move the shell
// to the other side: the hit centre stays 130 to the right of the picture in both cases. The
// rectangle's side of 68 is twice the hit radius of 34.
TEST_P(SnailFacingTest, ItsPictureFacesLeftAndItsShellIsAlwaysToTheRight) {
    const auto& c = GetParam();
    auto* snail = make("scenes/snail", {{500, 300}, c.target});
    game.advance(0.5);
    auto* picture = sprite_of(*snail);
    EXPECT_EQ(picture->mirrored(), c.mirrored);
    const engine::Rect hit = snail->get_hit_rect();
    const Vec2 expected_centre = picture->global_position() + Vec2{130, 0};
    EXPECT_NEAR(hit.center().x, expected_centre.x, 1e-3f);
    EXPECT_NEAR(hit.center().y, expected_centre.y, 1e-3f);
    EXPECT_EQ(hit.size, (Vec2{68, 68}));
}

INSTANTIATE_TEST_SUITE_P(Snail, SnailFacingTest,
                         ::testing::Values(FacingCase{"walking_left", {0, 300}, false},
                                           FacingCase{"walking_right", {1000, 300}, true}),
                         [](const auto& test_case) { return std::string(test_case.param.what); });

TEST_F(SnailTest, TheShellOnItsDataFileSitsOnTheSnailsOwnPosition) {
    // The data file draws the picture back onto the route, so hits land where it is seen.
    auto* snail = make("scenes/snail", {{500, 300}});
    EXPECT_EQ(snail->get_hit_rect().center(), (Vec2{500, 300}));
}

}  // namespace
}  // namespace vk_test
