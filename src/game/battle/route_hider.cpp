/*
 * Hides the routes listed in ROUTES on entering, looking under the parent for each spawner and
 * skipping pairs it cannot find.
 */
#include "game/battle/route_hider.hpp"

namespace game {

void RouteHider::entered() {
    const engine::Element* beside = parent();
    if (!beside)
        return;
    for (const auto& [spawner_name, route_name] : ROUTES) {
        const engine::Element* spawner = beside->find(spawner_name);
        if (engine::Element* route = spawner ? spawner->find(route_name) : nullptr)
            route->set_visible(false);
    }
}

}  // namespace game
