/*
 * Shows the picture of one event and reports the player's choice through event_selected. The id
 * must be set before entered runs: the picture is looked up there once, so a later id would be
 * reported under the old picture. Missing layout elements are logged or skipped.
 */
#include "game/battle/random_event_overlay.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/battle/random_event_catalog.hpp"

namespace game {

RandomEventOverlay::RandomEventOverlay()
    : engine::UiElement("RandomEventOverlay", engine::PointerRule::catch_input) {}

void RandomEventOverlay::entered() {
    if (auto* select = find_as<engine::Button>(SELECT_BUTTON))
        select->pressed.connect(sigc::mem_fun(*this, &RandomEventOverlay::on_select_pressed));
    else
        spdlog::warn("RandomEventOverlay: no button at {}.", SELECT_BUTTON);
    show_picture();
    empty_label(TITLE_LABEL);
    empty_label(DESCRIPTION_LABEL);
}

void RandomEventOverlay::show_picture() {
    const std::string picture = RandomEventCatalog::picture_of(event_id_);
    auto* card = find_as<engine::Picture>(CARD_PICTURE);
    if (!card) {
        spdlog::warn("RandomEventOverlay: no picture at {}.", CARD_PICTURE);
        return;
    }
    // An event without a picture leaves the card as the layout made it, and entered still empties
    // both labels afterwards.
    if (picture.empty())
        spdlog::warn("RandomEventOverlay: event '{}' has no card picture.", event_id_);
    else
        card->set_picture(picture);
}

void RandomEventOverlay::empty_label(std::string_view path) {
    if (auto* label = find_as<engine::Label>(path))
        label->set_text({});
}

void RandomEventOverlay::on_select_pressed() {
    event_selected.emit(event_id_);
}

}  // namespace game
