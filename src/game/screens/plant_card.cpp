/*
 * Draws a round card from parts supplied by the layout and keeps their geometry and colours in
 * step with the card's state. The parts are looked up in entered(); before that the handles are
 * empty, so each use of one is checked and a setter can only store its value. Changes of size,
 * style, offer and hover end in refresh_looks, which works out the ring and picture colours afresh
 * from the stored flags. A press leaves through plant_pressed.
 */
#include "game/screens/plant_card.hpp"

#include <string>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/picture.hpp"
#include "game/plants/plant_info.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

constexpr float TAG_BORDER = 2.0f;
constexpr float COIN_SHARE = 0.8f;
constexpr float FONT_SHARE = 0.72f;

}  // namespace

PlantCard::PlantCard() : engine::UiElement("PlantCard", engine::PointerRule::catch_input) {
    set_pointer_shape(engine::PointerShape::hand);
}

void PlantCard::set_plant_id(std::string plant_id) {
    // The same id returns early only once a tooltip exists; while the tooltip is empty, the text
    // is looked up again.
    if (plant_id == plant_id_ && !tooltip().empty())
        return;
    plant_id_ = std::move(plant_id);
    // Reads the member, because the parameter has just been moved from.
    set_tooltip(PlantInfo::text_for(plant_id_));
}

void PlantCard::set_avatar(std::string picture) {
    avatar_texture_ = std::move(picture);
    if (engine::Picture* avatar = avatar_.get())
        avatar->set_picture(avatar_texture_);
}

engine::PanelLook PlantCard::ring_look(float side, bool icon_ring) {
    engine::PanelLook look;
    look.fill = icon_ring ? ICON_RING_FILL : STANDARD_FILL;
    look.border_color = RING_BORDER;
    look.border_width = BORDER_WIDTH;
    look.corner_radius = side * 0.5f;
    return look;
}

void PlantCard::entered() {
    engine::UiElement::entered();
    ring_ = find_as<engine::Panel>("Ring");
    avatar_ = find_as<engine::Picture>("Avatar");
    tag_ = find_as<engine::Panel>("PriceTag");
    price_label_ = find_as<engine::Label>("PriceTag/PriceLabel");
    // The card takes every press on it; its parts only show.
    if (engine::Panel* ring = ring_.get())
        ring->set_pointer_rule(engine::PointerRule::ignore);
    if (engine::Panel* tag = tag_.get()) {
        tag->set_pointer_rule(engine::PointerRule::ignore);
        tag->set_visible(has_offer_);
    }
    if (engine::Picture* avatar = avatar_.get()) {
        avatar->set_fit(engine::PictureFit::keep_aspect);
        // Applies a picture that was set before the card entered. With none set, the layout's own
        // picture stays.
        if (!avatar_texture_.empty())
            avatar->set_picture(avatar_texture_);
    }
    lay_out();
}

void PlantCard::apply_icon_ring_style() {
    icon_ring_ = true;
    lay_out();
}

void PlantCard::show_offer(const Offer& offer) {
    // The wheel repeats its offers on each update while open, so an unchanged one stops here.
    // Testing has_offer_ as well lets an equal offer through after hide_offer, which leaves offer_
    // in place.
    if (has_offer_ && offer_ == offer)
        return;
    has_offer_ = true;
    offer_ = offer;
    if (engine::Panel* tag = tag_.get())
        tag->set_visible(true);
    if (engine::Label* label = price_label_.get()) {
        label->set_text(std::to_string(offer.price));
        // Only affordability colours the price: a plant the cell refuses but the coins reach keeps
        // the normal price colour on a dimmed card.
        label->set_color(offer.affordable ? PRICE_COLOR : SHORT_PRICE_COLOR);
    }
    refresh_looks();
}

void PlantCard::hide_offer() {
    // Clearing the flag is enough to undo the dimming, since available() ignores offer_ without
    // it.
    has_offer_ = false;
    if (engine::Panel* tag = tag_.get())
        tag->set_visible(false);
    refresh_looks();
}

void PlantCard::pointer_entered() {
    hovered_ = true;
    refresh_looks();
}

void PlantCard::pointer_exited() {
    hovered_ = false;
    refresh_looks();
}

void PlantCard::handle_pointer(engine::InputEvent& event) {
    if (!event.is_pointer_press())
        return;
    event.handled = true;
    if (Services* services = stage() ? stage()->service<Services>() : nullptr)
        services->ui_sfx.play_click();
    // A copy: a listener may refill the card while the signal runs.
    const std::string plant_id = plant_id_;
    plant_pressed.emit(plant_id);
}

void PlantCard::lay_out() {
    const engine::Vec2 side = size();
    if (engine::Panel* ring = ring_.get()) {
        ring->set_position({});
        ring->set_size(side);
    }
    if (engine::Picture* avatar = avatar_.get()) {
        // On a 100 by 100 card the standard inset is 10, leaving an 80 by 80 picture; the icon
        // ring uses the full 100.
        const engine::Vec2 inset = icon_ring_ ? engine::Vec2{} : side * AVATAR_INSET;
        avatar->set_position(inset);
        avatar->set_size(side - inset * 2.0f);
    }
    if (engine::Panel* tag = tag_.get())
        lay_out_tag(*tag);
    refresh_looks();
}

void PlantCard::lay_out_tag(engine::Panel& tag) {
    const engine::Vec2 side = size();
    // On a 100 by 100 card the tag is 66 by 30 at (17, 84), so it hangs 14 below the card's bottom
    // edge.
    const engine::Vec2 tag_size{side.x * TAG_WIDTH, side.y * TAG_HEIGHT};
    tag.set_position({(side.x - tag_size.x) * 0.5f, side.y * TAG_TOP});
    tag.set_size(tag_size);
    // Starts from the tag's present look so that its fill and border colour survive.
    engine::PanelLook look = tag.look();
    look.border_width = TAG_BORDER;
    look.corner_radius = tag_size.y * 0.5f;
    tag.set_look(look);
    // For a tag 66 by 30 the coin is 24 with a margin of 3 and starts at x 4.5. The label then
    // runs from 28.5 for a width of 34.5, with a font size of 21.6.
    const float coin = tag_size.y * COIN_SHARE;
    const float margin = (tag_size.y - coin) * 0.5f;
    if (auto* icon = tag.find_as<engine::Picture>("Coin")) {
        icon->set_position({margin * 1.5f, margin});
        icon->set_size({coin, coin});
    }
    if (engine::Label* label = price_label_.get()) {
        const float left = margin * 1.5f + coin;
        label->set_position({left, 0.0f});
        label->set_size({tag_size.x - left - margin, tag_size.y});
        label->set_align(engine::TextAlign::center, engine::TextAlign::center);
        label->set_font_size(tag_size.y * FONT_SHARE);
    }
}

// Being unavailable outranks hover, but hovered_ is kept, so the hover border appears as soon as
// the plant can be planted again.
void PlantCard::refresh_looks() {
    const bool dimmed = !available();
    if (engine::Panel* ring = ring_.get()) {
        engine::PanelLook look = ring_look(size().x, icon_ring_);
        if (dimmed) {
            look.fill = icon_ring_ ? ICON_RING_FILL : UNAVAILABLE_FILL;
            look.border_color = UNAVAILABLE_BORDER;
        } else if (hovered_) {
            look.border_color = HOVER_BORDER;
        }
        ring->set_look(look);
    }
    if (engine::Picture* avatar = avatar_.get())
        avatar->set_tint(dimmed ? UNAVAILABLE_TINT : engine::Rgba::white());
}

}  // namespace game
