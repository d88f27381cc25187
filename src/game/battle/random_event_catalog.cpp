/*
 * Finds an event card by scanning the fixed table for its id and builds the picture path from its
 * title.
 */
#include "game/battle/random_event_catalog.hpp"

#include <algorithm>

namespace game {

const RandomEventCatalog::Event* RandomEventCatalog::find(std::string_view event_id) {
    const auto it = std::find_if(EVENTS.begin(), EVENTS.end(),
                                 [event_id](const Event& event) { return event.id == event_id; });
    // Points into the static table, so it stays valid and is not freed.
    return it == EVENTS.end() ? nullptr : &*it;
}

std::string RandomEventCatalog::picture_of(std::string_view event_id) {
    const Event* event = find(event_id);
    if (!event)
        return {};
    return "assets/events/" + std::string(event->title) + ".png";
}

}  // namespace game
