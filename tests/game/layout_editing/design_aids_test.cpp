/*
 * Checks that the aids used to draw levels stay out of sight in play. One test walks the whole
 * tree of each battle map looking for route holders; the other builds a small screen by hand and
 * adds the hiding elements to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/battle/route_hider.hpp"
#include "game/battle/tracing_picture.hpp"
#include "game/enemies/route_holder.hpp"
#include "layout_editing_fixture.hpp"

namespace {

class DesignAidsTest : public vk_test::LayoutEditingFixture {};

// Every route holder under `from`, the spawners' own routes and the level's overrides alike.
void expect_hidden_routes(const engine::Element& from, int& seen) {
    for (const auto& child : from.children()) {
        if (dynamic_cast<const game::RouteHolder*>(child.get())) {
            ++seen;
            EXPECT_FALSE(child->visible()) << child->path();
        }
        // Goes down through holders as well, since one may lie at any depth; seen runs on through
        // the whole walk.
        expect_hidden_routes(*child, seen);
    }
}

}  // namespace

TEST_F(DesignAidsTest, NoBattleMapShowsARouteCurve) {
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        open(level, "none");
        int seen = 0;
        expect_hidden_routes(*map, seen);
        // Without a least count, a map where no holder was found would pass unchecked.
        EXPECT_GE(seen, 3);
    }
}

TEST_F(DesignAidsTest, TheRouteHiderHidesTheSpawnersRoutesBesideItAndTheTracingPictureItself) {
    engine::Element& screen = game.screen();
    auto* caterpillars = screen.emplace_child<engine::Element>("CaterpillarDemo");
    auto* route = caterpillars->emplace_child<engine::Element>("Route");
    auto* roaches = screen.emplace_child<engine::Element>("CockroachDemo");
    auto* roach_route = roaches->emplace_child<engine::Element>("Route2");
    auto* other = roaches->emplace_child<engine::Element>("Route");  // not the roaches' route

    // Comes after the routes it has to find. No frame runs before the checks, so hiding cannot
    // wait for one.
    screen.emplace_child<game::RouteHider>();  // AntDemo is missing: skipped
    auto* tracing = screen.emplace_child<game::TracingPicture>();

    EXPECT_FALSE(route->visible());
    EXPECT_FALSE(roach_route->visible());
    EXPECT_TRUE(other->visible());
    EXPECT_FALSE(tracing->visible());
}
