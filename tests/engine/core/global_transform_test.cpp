/*
 * Checks that the global transforms elements keep between calls never go stale. fresh_global()
 * recomputes the answer from local transforms alone, and expect_same() compares it with what
 * global_transform() returns. The first test asks for answers, applies one change to a new Chain,
 * and asks again at three levels. The second test moves a child and checks that its parent and
 * sibling still give their earlier answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/element.hpp"

using namespace engine;

namespace {

// Global transforms are kept between calls; whatever moves an element or one above it, or
// hangs it elsewhere, must show in the next answer of everything below.
struct Chain {
    // Root and Other are separate trees. The raw pointers below stay valid when a subtree changes
    // hands, because ownership moves while the elements stay where they are in memory. By default
    // Leaf lies at (10 + 5 + 2 * 3, 20 + 5 - 2 * 4) = (21, 17).
    std::unique_ptr<Element> root = std::make_unique<Element>("Root");
    std::unique_ptr<Element> other = std::make_unique<Element>("Other");
    Element* middle = nullptr;
    Element* leaf = nullptr;
    Element* below_leaf = nullptr;
    // Holds a subtree taken off its tree, so that middle, leaf and below_leaf can still be asked
    // afterwards.
    std::unique_ptr<Element> detached;

    Chain() {
        root->set_position({10, 20});
        other->set_position({-300, 40});
        other->set_rotation(0.5f);
        middle = root->add_child(std::make_unique<Element>("Middle"));
        middle->set_position({5, 5});
        middle->set_scale({2, 2});
        leaf = middle->add_child(std::make_unique<Element>("Leaf"));
        leaf->set_position({3, -4});
        below_leaf = leaf->add_child(std::make_unique<Element>("BelowLeaf"));
        below_leaf->set_position({1, 1});
    }
};

// Composed from the local transforms up the parents, without any kept answer.
Transform fresh_global(const Element& element) {
    Transform t = element.local_transform();
    // The parent goes on the left, so a point passes through the element's own transform first and
    // the root's last.
    for (const Element* at = element.parent(); at; at = at->parent())
        t = at->local_transform() * t;
    return t;
}

void expect_same(const Transform& actual, const Transform& expected, const std::string& where) {
    // Compares with a tolerance of a few float steps, since the kept and the fresh answer may
    // round differently.
    EXPECT_FLOAT_EQ(actual.a, expected.a) << where;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << where;
    EXPECT_FLOAT_EQ(actual.c, expected.c) << where;
    EXPECT_FLOAT_EQ(actual.d, expected.d) << where;
    EXPECT_FLOAT_EQ(actual.tx, expected.tx) << where;
    EXPECT_FLOAT_EQ(actual.ty, expected.ty) << where;
}

struct Change {
    const char* name;
    std::function<void(Chain&)> apply;
};

TEST(GlobalTransformTest, EveryChangeAboveOrAtAnElementReachesItsNextAnswer) {
    const std::vector<Change> changes{
        {"root moved",
         [](Chain& c) {
             c.root->set_position({-7, 13});
         }},
        {"root turned", [](Chain& c) { c.root->set_rotation(1.2f); }},
        {"middle scaled",
         [](Chain& c) {
             c.middle->set_scale({0.5f, 3.0f});
         }},
        {"middle placed on the map",
         [](Chain& c) {
             // The global place has to be turned into a local one: with the root at (10, 20),
             // (400, 250) becomes (390, 230).
             c.middle->set_global_position({400, 250});
         }},
        {"leaf placed on the map",
         [](Chain& c) {
             c.leaf->set_global_position({-20, 90});
         }},
        {"leaf moved then its parent moved",
         [](Chain& c) {
             // Two changes with no question between them: the leaf's answer is already out of date
             // when its parent moves.
             c.leaf->set_position({8, 8});
             c.middle->set_position({1, 2});
         }},
        {"middle hung under another parent",
         [](Chain& c) { c.other->add_child(c.root->take_child(c.middle)); }},
        {"middle taken off the tree", [](Chain& c) { c.detached = c.root->take_child(c.middle); }},
    };
    for (const Change& change : changes) {
        // A new chain for each change, so that no change hides behind an earlier one.
        Chain chain;
        // Asked first, so that every level keeps an answer.
        (void)chain.below_leaf->global_transform();
        (void)chain.leaf->global_transform();
        change.apply(chain);
        // The deepest element is asked first, so it can't profit from a question that has already
        // refreshed the levels above it.
        expect_same(chain.below_leaf->global_transform(), fresh_global(*chain.below_leaf),
                    change.name);
        expect_same(chain.leaf->global_transform(), fresh_global(*chain.leaf), change.name);
        expect_same(chain.middle->global_transform(), fresh_global(*chain.middle), change.name);
    }
}

TEST(GlobalTransformTest, AMovingChildLeavesItsParentAndSiblingsAsTheyWere) {
    Chain chain;
    auto* sibling = chain.middle->add_child(std::make_unique<Element>("Sibling"));
    sibling->set_position({-6, 2});
    const Transform middle_before = chain.middle->global_transform();
    const Transform sibling_before = sibling->global_transform();
    chain.leaf->set_position({50, 60});
    expect_same(chain.middle->global_transform(), middle_before, "parent");
    expect_same(sibling->global_transform(), sibling_before, "sibling");
    // The other direction must still work: what hangs below the moved leaf follows it.
    expect_same(chain.below_leaf->global_transform(), fresh_global(*chain.below_leaf), "child");
}

}  // namespace
