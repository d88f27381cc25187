#pragma once

#include <sigc++/signal.h>

#include <string>
#include <string_view>

#include "engine/ui/ui_element.hpp"

namespace game {

// The card of a random event over the paused battle: the event's picture and a select
// button. The title and description labels of the layout are emptied, since the picture
// carries both. Choosing only reports; the battle applies the effect.
class RandomEventOverlay : public engine::UiElement {
public:
    static constexpr std::string_view CARD_PICTURE = "Center/Card/Card";
    static constexpr std::string_view TITLE_LABEL = "Center/Card/Title";
    static constexpr std::string_view DESCRIPTION_LABEL = "Center/Card/Description";
    static constexpr std::string_view SELECT_BUTTON = "Center/Card/SelectButton";

    RandomEventOverlay();

    // Given before the card is set up.
    const std::string& event_id() const { return event_id_; }
    void set_event_id(std::string event_id) { event_id_ = std::move(event_id); }

    void entered() override;

    sigc::signal<void(const std::string& event_id)> event_selected;

private:
    void show_picture();
    void empty_label(std::string_view path);
    void on_select_pressed();

    std::string event_id_;
};

}  // namespace game
