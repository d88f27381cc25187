/*
 * Looks an item up in the catalogue to fill a notice panel with a title and description, then
 * plays the panel for a fixed time on the wall clock.
 */
#include "game/battle/item_obtained_notice.hpp"

#include <string>

#include "game/services/item_catalog.hpp"

namespace game {
namespace {

constexpr float TITLE_SIZE = 40.0f;
constexpr float TEXT_SIZE = 26.0f;

NoticePanel::Content content_for(std::string_view item_id) {
    const ItemDef* item = ItemCatalog::find(item_id);
    // A catalogue entry with an empty name is titled by its id, the same as an item the catalogue
    // does not know.
    const std::string_view name = item && !item->name.empty() ? item->name : item_id;
    return {.title = "获得道具：" + std::string(name),
            .title_size = TITLE_SIZE,
            .text = item ? std::string(item->description) : std::string{},
            .text_size = TEXT_SIZE};
}

}  // namespace

ItemObtainedNotice::ItemObtainedNotice(std::string_view item_id)
    : NoticePanel("ItemObtainedNotice", RECT, content_for(item_id)) {
    set_layer(LAYER);
    set_pause_rule(engine::PauseRule::always);
}

void ItemObtainedNotice::entered() {
    NoticePanel::entered();
    play(ITEM_NOTICE_DURATION, engine::TimeBase::wall);
}

}  // namespace game
