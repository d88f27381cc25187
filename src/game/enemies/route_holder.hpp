#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/element.hpp"
#include "engine/data/route_curve.hpp"

namespace game {

// A route curve with a placement of its own: a spawner's embedded "Route" ("Route2") and the
// battle map's per-level route holders. Its points are in the holder's own coordinates.
// Never drawn in the game.
//
// The curve is shared, not copied: a spawner given curve() walks this very object, so an
// edit of the holder's points shows from the next enemy on.
class RouteHolder : public engine::Element {
public:
    RouteHolder();

    const std::shared_ptr<engine::RouteCurve>& curve() const { return curve_; }
    // The layout property "points": the point list of a route file ([x, y] or
    // {"position", "in", "out"} per point). False when it does not read.
    bool set_points_json(const nlohmann::json& points);

    // Hidden, whatever the layout says: a route is only drawn while laying out a level.
    void entered() override { set_visible(false); }

private:
    std::shared_ptr<engine::RouteCurve> curve_;
};

}  // namespace game
