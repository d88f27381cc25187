/*
 * Keeps one curve object for life and replaces only its contents, so everyone sharing the pointer
 * sees new points.
 */
#include "game/enemies/route_holder.hpp"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/route_file.hpp"

namespace game {

RouteHolder::RouteHolder()
    : engine::Element("Route"), curve_(std::make_shared<engine::RouteCurve>()) {}

bool RouteHolder::set_points_json(const nlohmann::json& points) {
    std::string error;
    auto curve = engine::RouteFile::from_json(points, error);
    if (!curve) {
        spdlog::warn("RouteHolder '{}': {}", name(), error);
        // Returns before the assignment, so the old points stay.
        return false;
    }
    *curve_ = std::move(*curve);
    return true;
}

}  // namespace game
