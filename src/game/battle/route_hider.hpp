#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/element.hpp"

namespace game {

// A level-design aid placed beside the spawners: it keeps their embedded routes out of sight
// in the game. The routes themselves stay as they are; a missing spawner or route is skipped.
class RouteHider : public engine::Element {
public:
    // (spawner, its embedded route), looked up beside this element.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> ROUTES{{
        {"CaterpillarDemo", "Route"},
        {"CockroachDemo", "Route2"},
        {"AntDemo", "Route"},
    }};

    RouteHider() : engine::Element("RouteHider") {}

    void entered() override;
};

}  // namespace game
