/*
 * Keeps values by name until they are removed; a second put() under a name replaces the first, and
 * get() returns a copy, leaving the entry stored.
 */
#include "game/services/hand_over_store.hpp"

namespace game {

void HandOverStore::put(std::string_view name, engine::Value value) {
    values_.insert_or_assign(std::string(name), std::move(value));
}

bool HandOverStore::has(std::string_view name) const {
    return values_.find(name) != values_.end();
}

engine::Value HandOverStore::get(std::string_view name, engine::Value fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? std::move(fallback) : it->second;
}

void HandOverStore::remove(std::string_view name) {
    // Erases by iterator because the map's keys are std::string and the name is a string_view.
    if (const auto it = values_.find(name); it != values_.end())
        values_.erase(it);
}

}  // namespace game
