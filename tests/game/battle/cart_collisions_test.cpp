/*
 * Runs an escort cart through real battles and checks what enemies near it cost it, by kind,
 * distance and hero, and when they stop costing it anything. Most tests build their scene with
 * open_with_cart, which also records the cart's signals, then place motionless enemies with stand
 * and let time pass with game.advance. The recorded healths show each hit and repair in order,
 * which the final health alone would hide. The last test uses the layouts as they come and checks
 * where the seventh level's cart gets its route.
 */
#include "game/battle/cart_collisions.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/core/handle.hpp"
#include "game/enemies/cart_escort.hpp"
#include "game/enemies/route_holder.hpp"
#include "support/found.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::BattleMap;
using game::CartEscort;

// Far from the hero and the cells' plants: only the enemies a test puts there come near.
constexpr Vec2 CART_AT{800, 1100};

// The first level's map without its spawners, given an escort cart of the real data file:
// the cart works on any map whose layout carries one.
class CartCollisionsTest : public BattleFixture {
protected:
    // The default hero is the carrot because the cabbage softens some hits: a cockroach costs 2
    // points with the one and 1 with the other.
    BattleMap* open_with_cart(std::vector<Vec2> waypoints, bool loop_mode = true,
                              const std::string& hero = "carrot") {
        game.services().run_state.selected_character = hero;
        map = open("scenes/battle_map", 1, [&](BattleMap& m) {
            for (const char* name : {"CaterpillarDemo", "CockroachDemo", "AntDemo"})
                drop_child(m, name);
            auto built = game.layouts().instantiate("scenes/cart_escort");
            // Null if nothing was built or if it is another type; the message then tells why.
            auto* cart = dynamic_cast<CartEscort*>(built.element.get());
            ASSERT_NE(cart, nullptr) << built.message;
            // Place and route are set before add_child, so the map gets a cart that is ready to
            // go.
            cart->set_position(CART_AT);
            cart->waypoints = waypoints;
            cart->loop_mode = loop_mode;
            // Ownership is given up only after the check above, so a failed cast leaves the
            // element with its owner. The next line takes the pointer over at once.
            built.element.release();
            m.add_child(std::unique_ptr<CartEscort>(cart));
        });
        // A failed ASSERT in the lambda does not stop open, so the map may come back without a
        // cart.
        if (map && cart()) {
            // Connected after the opening, so the trace holds only what happens once the test has
            // the map in hand.
            cart()->health_changed.connect(
                [this](double current, double) { health_trace.push_back(current); });
            cart()->escort_destroyed.connect([this] { ++destroyed; });
        }
        return map;
    }

    // Asked anew on each call and not kept, since the map gives null once a destroyed cart has
    // left.
    CartEscort* cart() const { return map ? map->cart().cart() : nullptr; }

    // A registered enemy of the kind's data file standing still at `at`.
    game::EnemyBase* stand(std::string_view scene, Vec2 at) {
        // A route of a single point gives the enemy nowhere to walk.
        game::EnemyBase* enemy = add_enemy(*map, scene, {at});
        if (enemy)
            map->register_enemy(enemy);
        return enemy;
    }

    BattleMap* map = nullptr;
    std::vector<double> health_trace;
    int destroyed = 0;
};

TEST_F(CartCollisionsTest, AnEnemyCostsTheCartItsCastleDamageOncePerPatrolCycle) {
    // One second out to the far end, where the cart is repaired; the beetle stays near all
    // the way.
    ASSERT_NE(open_with_cart({CART_AT, CART_AT + Vec2{42, 0}}), nullptr);
    // About 63 units from the cart at the start and 64 at the far end, well within the beetle's
    // reach of 90.
    game::EnemyBase* beetle = stand("scenes/beetle", CART_AT + Vec2{20, 60});
    ASSERT_NE(beetle, nullptr);

    game.advance(0.9);
    // One hit of 5 from 40, although the beetle has been in reach for all of the 0.9 s.
    EXPECT_EQ(health_trace, std::vector<double>{35.0});
    EXPECT_EQ(map->report()["cart"],
              (nlohmann::json{{"health", 35.0}, {"max_health", 40.0}, {"cycle", 1}}));

    game.advance(0.3);
    // At 1.2 s in all the cart has passed its far end: repaired to 40, it begins cycle 2, and the
    // same beetle may hit it once more.
    EXPECT_EQ(health_trace, (std::vector<double>{35.0, 40.0, 35.0}));
    EXPECT_EQ(map->report()["cart"]["cycle"], 2);
    // Running into the cart does nothing to the enemy.
    EXPECT_TRUE(beetle->is_active());
    EXPECT_DOUBLE_EQ(beetle->get_current_health(), beetle->max_health);
}

TEST_F(CartCollisionsTest, WhoCollidesAndWhatItCosts) {
    struct Case {
        const char* scene;
        float distance;
        const char* hero;
        double cost;
    };
    // The first two rows mark the edge of the reach: at 90 units the beetle still hits, at 91 it
    // does not. The cabbage halves the cockroach's 2 but leaves the dinosaur's 10 as it is.
    for (const Case c :
         {Case{"scenes/beetle", 90.0f, "carrot", 5.0}, Case{"scenes/beetle", 91.0f, "carrot", 0.0},
          Case{"scenes/fly", 40.0f, "carrot", 1.0}, Case{"scenes/cockroach", 40.0f, "carrot", 2.0},
          Case{"scenes/cockroach", 40.0f, "cabbage", 1.0},
          Case{"scenes/dinosaur", 40.0f, "cabbage", 10.0}}) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.distance) + " with " +
                     c.hero);
        // No waypoints: the cart stands where it was placed and is still run into.
        ASSERT_NE(open_with_cart({}, true, c.hero), nullptr);
        ASSERT_NE(stand(c.scene, CART_AT + Vec2{0, c.distance}), nullptr);
        // A handle can tell that its cart is gone, where a plain pointer would dangle.
        const engine::Handle<CartEscort> held(cart());
        game.advance(0.5);
        ASSERT_TRUE(held);
        EXPECT_DOUBLE_EQ(held->current_health, 40.0 - c.cost);
        health_trace.clear();
    }
}

TEST_F(CartCollisionsTest, EightBeetlesDestroyTheCartWhichLeavesWhileTheBattleGoesOn) {
    ASSERT_NE(open_with_cart({}), nullptr);
    // Eight hits of 5 use up the 40 points, so the ninth beetle is one too many. Even the last, at
    // 64 by 30 units, is about 71 away and in reach.
    for (int i = 0; i < 9; ++i)
        ASSERT_NE(stand("scenes/beetle", CART_AT + Vec2{float(i) * 8.0f, 30.0f}), nullptr);
    const engine::Handle<CartEscort> held(cart());

    game.advance(1.0 / 60.0);
    // All in a single frame, and the trace ends at 0: the ninth beetle neither takes the health
    // below zero nor reports again.
    EXPECT_EQ(health_trace, (std::vector<double>{35, 30, 25, 20, 15, 10, 5, 0}));
    // Once, though a beetle was still in reach when the health ran out.
    EXPECT_EQ(destroyed, 1);
    game.advance(0.5);
    EXPECT_FALSE(held);
    EXPECT_EQ(cart(), nullptr);
    EXPECT_TRUE(map->report()["cart"].is_null());
    EXPECT_EQ(map->get_enemies().size(), 9u);
}

TEST_F(CartCollisionsTest, AnArrivedCartIsNoLongerRunInto) {
    // At 42 units a second the 21 units take half a second. Without loop mode the cart stops there
    // for good, and the second that passes next is ample.
    ASSERT_NE(open_with_cart({CART_AT, CART_AT + Vec2{21, 0}}, false), nullptr);
    game.advance(1.0);
    const CartEscort* arrived = cart();
    ASSERT_NE(arrived, nullptr);
    ASSERT_FALSE(arrived->is_active());
    // Placed only now, right beside the arrived cart, so no hit can come from the drive itself.
    ASSERT_NE(stand("scenes/beetle", CART_AT), nullptr);
    game.advance(0.5);
    EXPECT_TRUE(health_trace.empty());
    EXPECT_EQ(map->report()["cart"]["health"], 40.0);
}

TEST_F(CartCollisionsTest, TheSeventhLevelPatrolsRouteCartEditAndTheFirstHasNoCart) {
    BattleMap* seventh = open("scenes/battle_map_7", 7);
    ASSERT_NE(seventh, nullptr);
    const CartEscort* cart = seventh->cart().cart();
    ASSERT_NE(cart, nullptr);
    const auto& holder = found_at<game::RouteHolder>(*seventh, "RouteCartEdit");
    ASSERT_GE(holder.curve()->point_count(), 2u);
    ASSERT_EQ(cart->waypoints.size(), holder.curve()->point_count());
    // The curve's points are relative to their holder, so its position is added to get the
    // waypoints on the map.
    for (size_t i = 0; i < cart->waypoints.size(); ++i)
        EXPECT_EQ(cart->waypoints[i], holder.curve()->point(i).position + holder.position());
    EXPECT_EQ(cart->position(), cart->waypoints.front());
    EXPECT_EQ(seventh->report()["cart"],
              (nlohmann::json{{"health", 40.0}, {"max_health", 40.0}, {"cycle", 1}}));

    BattleMap* first = open("scenes/battle_map", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->cart().cart(), nullptr);
    // Read with at, which throws for a missing key: a map without a cart still has to report the
    // entry, as null.
    EXPECT_TRUE(first->report().at("cart").is_null());
}

}  // namespace
}  // namespace vk_test
