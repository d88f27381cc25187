#pragma once

#include <sigc++/signal.h>

#include <string>

#include "engine/core/handle.hpp"
#include "engine/ui/panel_look.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {
class Label;
class Panel;
class Picture;
}  // namespace engine

namespace game {

// One round card of the plant picker: the plant's picture in a ring, with the price of
// planting it on the tapped cell on a tag below. A press reports the card's plant id; its
// tooltip tells what the plant does.
//
// Children from the layout: Ring (a panel, the circular frame), Avatar (a picture) and
// PriceTag (a panel) holding Coin (a picture) and PriceLabel (a label). The card places them
// for its size, so the picker may size it freely.
class PlantCard : public engine::UiElement {
public:
    static constexpr float BORDER_WIDTH = 3.0f;
    static constexpr engine::Rgba STANDARD_FILL{0.09f, 0.14f, 0.09f, 0.82f};
    static constexpr engine::Rgba ICON_RING_FILL{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr engine::Rgba RING_BORDER{1.0f, 1.0f, 1.0f, 0.95f};
    // A card the pointer is over wears a gold ring.
    static constexpr engine::Rgba HOVER_BORDER{1.0f, 0.85f, 0.25f, 1.0f};
    // Share of the card's side between the ring and the picture in the standard look.
    static constexpr float AVATAR_INSET = 0.1f;
    // The price tag's size and top edge, as shares of the card's side.
    static constexpr float TAG_WIDTH = 0.66f;
    static constexpr float TAG_HEIGHT = 0.3f;
    static constexpr float TAG_TOP = 0.84f;
    static constexpr engine::Rgba PRICE_COLOR{1.0f, 0.86f, 0.36f, 1.0f};
    static constexpr engine::Rgba SHORT_PRICE_COLOR{1.0f, 0.42f, 0.36f, 1.0f};
    // A plant that cannot be planted now: a dark grey card with its picture dimmed.
    static constexpr engine::Rgba UNAVAILABLE_FILL{0.13f, 0.13f, 0.13f, 0.85f};
    static constexpr engine::Rgba UNAVAILABLE_BORDER{0.62f, 0.62f, 0.62f, 0.8f};
    static constexpr engine::Rgba UNAVAILABLE_TINT{0.42f, 0.42f, 0.42f, 1.0f};

    // What planting the card's plant would take: the price, whether the coins reach it and
    // whether the cell takes the plant.
    struct Offer {
        int price = 0;
        bool affordable = true;
        bool allowed = true;
        bool operator==(const Offer&) const = default;
    };

    PlantCard();

    const std::string& plant_id() const { return plant_id_; }
    // Also the tooltip: the plant's name, role, damage, interval and targets.
    void set_plant_id(std::string plant_id);
    const std::string& avatar_texture() const { return avatar_texture_; }
    // Stores the picture and, once the card is set up, shows it in Avatar.
    void set_avatar(std::string picture);

    // The bare picture in a white ring: no fill, the picture over the whole card.
    void apply_icon_ring_style();
    bool icon_ring_style() const { return icon_ring_; }

    // Shows the price on the tag; a plant that cannot be planted now is dimmed, and a price
    // the coins do not reach is written in red.
    void show_offer(const Offer& offer);
    // No price tag: the card stands for a plant without an offer.
    void hide_offer();
    const Offer* offer() const { return has_offer_ ? &offer_ : nullptr; }
    bool available() const { return !has_offer_ || (offer_.affordable && offer_.allowed); }

    // The ring's look for a card of this side: standard or icon ring, circular at any size.
    static engine::PanelLook ring_look(float side, bool icon_ring);

    void entered() override;
    void pointer_entered() override;
    void pointer_exited() override;

    sigc::signal<void(const std::string&)> plant_pressed;

protected:
    void handle_pointer(engine::InputEvent& event) override;
    void size_changed() override { lay_out(); }

private:
    void lay_out();
    void lay_out_tag(engine::Panel& tag);
    void refresh_looks();

    std::string plant_id_;
    std::string avatar_texture_;
    bool icon_ring_ = false;
    bool hovered_ = false;
    bool has_offer_ = false;
    Offer offer_;
    engine::Handle<engine::Panel> ring_;
    engine::Handle<engine::Picture> avatar_;
    engine::Handle<engine::Panel> tag_;
    engine::Handle<engine::Label> price_label_;
};

}  // namespace game
