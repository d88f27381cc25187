/*
 * Runs a CartEscort built from the data file through patrol, repair, damage, wreck and route
 * changes, and checks its state, its child elements and the signals it sends. make() sets the
 * route before the cart joins the stage, because set-up reads it, and connects the signals
 * afterwards, so `events` holds nothing from set-up. Time passes only through game.advance(), so
 * expected places and moments follow from route length over the default 42 px/s. Tests clear
 * `events` between steps to compare only what was sent since.
 */
#include "game/enemies/cart_escort.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animated_picture.hpp"
#include "engine/core/handle.hpp"
#include "engine/data/route_curve.hpp"
#include "game/enemies/cart_repair_fx.hpp"
#include "game/enemies/cart_wreck_fx.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::CartEscort;

// A cart of the real data file, with its picture and health bar, on a plain map; every event
// it emits is written into `events`.
class CartEscortTest : public ::testing::Test {
protected:
    GameStage game;
    std::vector<std::string> events;

    CartEscort* make(std::vector<Vec2> waypoints, bool loop_mode = true) {
        auto built = game.layouts().instantiate("scenes/cart_escort");
        auto* cart = dynamic_cast<CartEscort*>(built.element.get());
        EXPECT_NE(cart, nullptr) << built.message;
        // On a failed cast the built element keeps its owner and is destroyed here; callers stop
        // at their own null check.
        if (!cart)
            return nullptr;
        cart->waypoints = std::move(waypoints);
        cart->loop_mode = loop_mode;
        // Ownership moves by hand from the element pointer to one of the cast type. Without the
        // release both would delete the cart.
        built.element.release();
        cart = game.add(std::unique_ptr<CartEscort>(cart));
        listen(*cart);
        return cart;
    }

    void listen(CartEscort& cart) {
        cart.escort_arrived.connect([this] { events.push_back("arrived"); });
        cart.escort_destroyed.connect([this] { events.push_back("destroyed"); });
        cart.patrol_cycle_reset.connect([this] { events.push_back("cycle"); });
        cart.health_changed.connect([this](double current, double maximum) {
            // int() drops any fraction, so the recorded text suits whole health values only.
            events.push_back("health " + std::to_string(int(current)) + "/" +
                             std::to_string(int(maximum)));
        });
    }

    static engine::AnimatedPicture& sprite(const CartEscort& cart) {
        return found_at<engine::AnimatedPicture>(cart, "CartSprite");
    }
    static double bar_ratio(const CartEscort& cart) {
        return found_at<game::EnemyHealthBar>(cart, "HealthBar").ratio();
    }
    template <class T>
    static int count_children(const engine::Element& parent) {
        // Looks at direct children only, not deeper ones; the cast also counts types derived from
        // T.
        int count = 0;
        for (const auto& child : parent.children())
            count += dynamic_cast<const T*>(child.get()) != nullptr ? 1 : 0;
        return count;
    }
};

// At the default 42 px/s each leg of this route takes one second.
const std::vector<Vec2> THREE_POINTS{{100, 500}, {142, 500}, {184, 500}};

TEST_F(CartEscortTest, PatrolsOutRepairsAtTheFarEndAndTurnsBackAtTheStartWithoutRepair) {
    CartEscort* cart = make(THREE_POINTS);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->position(), THREE_POINTS[0]);
    EXPECT_DOUBLE_EQ(cart->current_health, 40.0);
    // Leaves 25 of 40, so the repair has something to restore; the clear then drops the "health
    // 25/40" this records.
    cart->apply_damage(15.0);
    events.clear();

    // Half way through each leg: the waypoint last reached, the way it goes, and what it
    // said since the last look.
    struct Leg {
        int index;
        int direction;
        int cycle;
        std::vector<std::string> events;
    };
    // The far end is reached at 2 s and again at 6 s, and each time health is reported and the
    // cycle goes up, even when health is already full. The start, reached at 4 s, only turns the
    // direction back to 1.
    const std::vector<Leg> legs{
        {0, 1, 1, {}}, {1, 1, 1, {}}, {2, -1, 2, {"health 40/40", "cycle"}}, {1, -1, 2, {}},
        {0, 1, 2, {}}, {1, 1, 2, {}}, {2, -1, 3, {"health 40/40", "cycle"}},
    };
    for (size_t i = 0; i < legs.size(); ++i) {
        SCOPED_TRACE("leg " + std::to_string(i + 1));
        // The first half second shifts all later looks to 1.5 s, 2.5 s and so on, so a frame more
        // or less cannot put the cart on the wrong side of a waypoint.
        game.advance(i == 0 ? 0.5 : 1.0);
        EXPECT_EQ(cart->current_index(), legs[i].index);
        EXPECT_EQ(cart->direction(), legs[i].direction);
        EXPECT_EQ(cart->cycle(), legs[i].cycle);
        EXPECT_EQ(events, legs[i].events);
        EXPECT_NEAR(cart->position().y, 500.0f, 1e-3f);
        events.clear();
    }
    EXPECT_DOUBLE_EQ(bar_ratio(*cart), 1.0);
}

TEST_F(CartEscortTest, TheRepairShowsItsEffectOnTheCartUntilItFades) {
    CartEscort* cart = make({{0, 0}, {21, 0}});
    ASSERT_NE(cart, nullptr);
    // 21 px take 0.5 s, so the repair is about 0.1 s old here.
    game.advance(0.6);
    EXPECT_EQ(count_children<game::CartRepairFX>(*cart), 1);
    // A cart still rolling would be at the far end again at 1.5 s and could start a second effect
    // while the first one is being timed.
    cart->move_speed = 0.0;
    game.advance(game::CartRepairFX::DURATION);
    EXPECT_EQ(count_children<game::CartRepairFX>(*cart), 0);
}

TEST_F(CartEscortTest, FacesTheWayItRollsAndTheWheelsTurnOnlyWhileItMoves) {
    // Each leg is 84 px, or 2 s: the looks at 1.0 s, 2.5 s and 4.5 s fall on the level leg, on the
    // downward leg and after the arrival at 4 s.
    CartEscort* cart = make({{0, 0}, {84, 0}, {84, 84}}, false);
    ASSERT_NE(cart, nullptr);
    engine::AnimatedPicture& picture = sprite(*cart);
    ASSERT_NE(picture.animations(), nullptr);
    EXPECT_TRUE(picture.animations()->has("roll"));
    EXPECT_TRUE(picture.is_playing());
    EXPECT_EQ(picture.animation(), "roll");
    game.advance(1.0);
    EXPECT_FALSE(picture.mirrored());
    // Straight down: the facing stays as it was.
    game.advance(1.5);
    EXPECT_FALSE(picture.mirrored());
    EXPECT_TRUE(picture.is_playing());
    game.advance(2.0);
    EXPECT_FALSE(cart->is_active());
    EXPECT_FALSE(picture.is_playing());

    // A second cart is needed for the leftward case, since the first has arrived and no longer
    // moves.
    CartEscort* back = make({{84, 0}, {0, 0}});
    ASSERT_NE(back, nullptr);
    game.advance(0.5);
    EXPECT_TRUE(sprite(*back).mirrored());
}

TEST_F(CartEscortTest, WithoutLoopModeItArrivesOnceStaysAndTakesNoMoreDamage) {
    CartEscort* cart = make(THREE_POINTS, false);
    ASSERT_NE(cart, nullptr);
    // The route takes 2 s, so the arrival lies half a second back. The exact position shows that
    // the cart stops on the last point without overshooting.
    game.advance(2.5);
    EXPECT_EQ(events, std::vector<std::string>{"arrived"});
    EXPECT_FALSE(cart->is_active());
    EXPECT_EQ(cart->position(), THREE_POINTS.back());

    events.clear();
    cart->apply_damage(10.0);
    game.advance(3.0);
    EXPECT_TRUE(events.empty());
    EXPECT_DOUBLE_EQ(cart->current_health, 40.0);
    EXPECT_EQ(cart->position(), THREE_POINTS.back());
}

TEST_F(CartEscortTest, DamageIsTakenDownToZeroWhereTheCartBreaksApartAndLeaves) {
    CartEscort* cart = make({});
    ASSERT_NE(cart, nullptr);
    cart->set_position({600, 700});
    // NaN needs its own case: it compares false with every number, so a test for amounts of zero
    // or less would not catch it.
    for (double refused : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()})
        cart->apply_damage(refused);
    EXPECT_TRUE(events.empty());

    cart->apply_damage(30.0);
    EXPECT_DOUBLE_EQ(bar_ratio(*cart), 0.25);
    // 25 is more than the 10 left; health stops at 0, and the health report comes before
    // "destroyed".
    cart->apply_damage(25.0);
    EXPECT_EQ(events, (std::vector<std::string>{"health 10/40", "health 0/40", "destroyed"}));
    EXPECT_DOUBLE_EQ(cart->current_health, 0.0);
    EXPECT_FALSE(cart->is_active());
    cart->apply_damage(5.0);
    EXPECT_EQ(events.size(), 3u);

    // The cart is still readable after the fatal hit and goes within the next frame. From then on
    // only the handle may be asked, as `cart` dangles.
    const engine::Handle<CartEscort> gone(cart);
    game.advance(1.0 / 60.0);
    EXPECT_FALSE(gone);
    // The wreck hangs on the screen and not under the cart, so it outlives it, and it takes over
    // the cart's position.
    const auto* wreck = game.screen().find_as<game::CartWreckFX>("CartWreckFX");
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->position(), (Vec2{600, 700}));
    game.advance(game::CartWreckFX::DURATION);
    EXPECT_EQ(game.screen().find("CartWreckFX"), nullptr);
}

TEST_F(CartEscortTest, ARouteOfNoneOrOnePointIsNoPatrolTheCartStandsStill) {
    for (const std::vector<Vec2>& route : {std::vector<Vec2>{}, std::vector<Vec2>{{300, 300}}}) {
        SCOPED_TRACE(route.size());
        events.clear();
        CartEscort* cart = make(route);
        ASSERT_NE(cart, nullptr);
        // With no waypoint nothing places the cart, so the test does; with one, set-up has put it
        // on that point.
        if (route.empty())
            cart->set_position({50, 60});
        const Vec2 placed = cart->position();
        game.advance(5.0);
        EXPECT_EQ(cart->position(), placed);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(cart->is_active());
        EXPECT_FALSE(sprite(*cart).is_playing());
    }
}

TEST_F(CartEscortTest, ARouteCurveGivesTheWaypointsPlacedAtTheRoutePositionAndRestartsThePatrol) {
    CartEscort* cart = make(THREE_POINTS);
    ASSERT_NE(cart, nullptr);
    // Brings the cart past its second waypoint, so that index 0 below can only come from the
    // restart.
    game.advance(1.5);

    auto curve = std::make_shared<engine::RouteCurve>();
    curve->add_point({0, 0}, {}, {30, 0});
    curve->add_point({84, -42}, {-30, 0});
    cart->apply_route_curve(curve, {1000, 900});
    EXPECT_EQ(cart->route_curve, curve);
    // Curve points are offsets from the route position: 1000 + 84 = 1084 and 900 - 42 = 858. Only
    // the points become waypoints; the other add_point arguments leave no trace in the list.
    EXPECT_EQ(cart->waypoints, (std::vector<Vec2>{{1000, 900}, {1084, 858}}));
    EXPECT_EQ(cart->position(), (Vec2{1000, 900}));
    EXPECT_EQ(cart->current_index(), 0);
    EXPECT_EQ(cart->direction(), 1);

    // A curve given in the data file is taken as it is at set-up.
    auto built = game.layouts().instantiate("scenes/cart_escort");
    auto* from_file = dynamic_cast<CartEscort*>(built.element.get());
    ASSERT_NE(from_file, nullptr);
    // Built without make(), so that the curve is in place before the cart joins the stage. With no
    // route position given, the points are used unshifted.
    from_file->route_curve = curve;
    built.element.release();
    game.add(std::unique_ptr<CartEscort>(from_file));
    EXPECT_EQ(from_file->waypoints, (std::vector<Vec2>{{0, 0}, {84, -42}}));
    EXPECT_EQ(from_file->position(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace vk_test
