#pragma once

#include <span>
#include <string_view>

#include "game/services/item_def.hpp"

namespace game {

// The eight items, in the order the items page lists them. What each one does is the battle's
// business; this is who they are and what they cost. Fixed data.
class ItemCatalog {
public:
    static std::span<const ItemDef> items();
    // The record of an item id; null for an id outside the catalogue.
    static const ItemDef* find(std::string_view item_id);
    static bool is_known(std::string_view item_id) { return find(item_id) != nullptr; }
};

}  // namespace game
