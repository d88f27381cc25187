#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/data/route_curve.hpp"
#include "engine/math/vec2.hpp"
#include "game/battle/level_def.hpp"

namespace engine {
class Element;
}

namespace game {

// Puts a level's record onto its battle map: the background picture, the routes the
// caterpillar, cockroach, ant and snail spawners walk (from the level's route files or from
// the route holders placed on the map) and the boss.
class LevelAssets {
public:
    static constexpr std::string_view ROUTE_FOLDER = "assets/level_routes";
    static constexpr std::string_view ROUTE_FILE_SUFFIX = ".json";
    static constexpr std::string_view SNAIL_HOLDER_MISSING =
        "BattleMap: RouteSnailEdit not found; snail route is disabled.";

    // Applies `level`'s assets to the elements of the battle map root `map`.
    static void apply(engine::Element& map, const LevelDef& level);

    // "assets/战斗地图.png" and the like.
    static std::string background_of(const LevelDef& level);
    // The game's name of a level's route file: "assets/level_routes/level_3/route_cat".
    static std::string route_name(const LevelDef& level, std::string_view route);

    // A copy of `source` whose point positions are where `holder` shows them, in `spawner`'s
    // coordinates; handles are copied unchanged. The source itself when there is none.
    static std::shared_ptr<engine::RouteCurve> _route_curve_in_demo_space(
        const std::shared_ptr<engine::RouteCurve>& source, const engine::Element& holder,
        const engine::Element& spawner);
    // A copy of `source` with positions and handles multiplied by `scale` component by
    // component. The source itself when there is none.
    static std::shared_ptr<engine::RouteCurve> _route_curve_with_scale(
        const std::shared_ptr<engine::RouteCurve>& source, engine::Vec2 scale);
};

}  // namespace game
