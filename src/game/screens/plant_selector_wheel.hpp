#pragma once

#include <sigc++/functors/slot.h>
#include <sigc++/signal.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/panel_look.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/screens/plant_card.hpp"

namespace engine {
class Panel;
class Tween;
}  // namespace engine

namespace game {

class WheelBackdrop;

// The round plant picker that opens over a tapped cell: a disc with four plant cards on an
// orbit around its centre (north, west, east, south), showing the loadout's plants. A card
// press closes it and reports that plant; a press beside the cards or the cancel action
// closes it without a choice. The battle makes one, hidden, and reuses it for every tap.
//
// Children from the layout: Backdrop (a WheelBackdrop under everything), Disc (a panel) and
// the cards NorthCard, WestCard, EastCard, SouthCard. The cards' plants in the layout show
// wherever the loadout leaves a slot empty.
class PlantSelectorWheel : public engine::UiElement {
public:
    // Presses on the backdrop this soon after opening are the opening tap's own.
    static constexpr uint64_t BACKDROP_GRACE_MS = 300;
    static constexpr size_t CARD_COUNT = 4;
    static constexpr std::array<const char*, CARD_COUNT> CARD_NAMES{"NorthCard", "WestCard",
                                                                    "EastCard", "SouthCard"};
    static constexpr engine::Rgba DISC_FILL{0.1f, 0.18f, 0.1f, 0.82f};
    static constexpr engine::Rgba DISC_BORDER{1.0f, 0.85f, 0.25f, 0.95f};
    static constexpr float DISC_BORDER_WIDTH = 4.0f;
    // Opening grows the picker out of the cell, closing shrinks and fades it.
    static constexpr double OPEN_SECONDS = 0.22;
    static constexpr double FADE_IN_SECONDS = 0.12;
    static constexpr double CLOSE_SECONDS = 0.12;
    static constexpr float OPEN_FROM_SCALE = 0.6f;
    static constexpr float CLOSE_TO_SCALE = 0.85f;

    // What planting a plant on the tapped cell would take; no offer shows no price. A slot,
    // so it lapses with a trackable owner.
    using OfferRule = sigc::slot<std::optional<PlantCard::Offer>(const std::string& plant_id)>;

    PlantSelectorWheel();

    // --- settings ---
    // From the picker's centre to each card's centre, in pixels.
    float avatar_orbit_radius = 110.0f;
    // Width and height of each card.
    float avatar_size = 96.0f;
    // Width and height of the disc.
    float disc_diameter = 240.0f;
    // How far the centre stays from the edges of the visible area.
    float edge_margin = 175.0f;
    // The visible area the picker stays inside.
    engine::Vec2 screen_size = engine::Renderer::DESIGN_SIZE;

    // Opens the picker centred at `point` (in its parent's coordinates, clamped to the
    // screen) with the loadout's plants; when it is already open, moves and refills it.
    void show_at(engine::Vec2 point);
    // Emits `closed` first, then hides; nothing happens when it is hidden.
    void close();
    bool is_shown() const { return shown_; }
    engine::Vec2 center() const { return center_; }
    // The clock reading of the last opening in milliseconds, 0 before the first.
    uint64_t opened_at_msec() const { return opened_at_msec_; }
    // Card 0 to 3: north, west, east, south; null when the layout lacks it.
    PlantCard* card(size_t index) const;

    // Asked for every card whenever the cards change and on every frame while shown, so the
    // prices follow the coins.
    void set_offer_rule(OfferRule rule) { offer_rule_ = std::move(rule); }

    // The centre kept `margin` pixels inside a visible area of `screen` pixels.
    static engine::Vec2 clamp_center(engine::Vec2 point, engine::Vec2 screen, float margin);
    // The gold-rimmed disc, circular at any diameter.
    static engine::PanelLook disc_look(float diameter);

    // Starts hidden; the cards and the backdrop report to it.
    void entered() override;
    void update(double dt) override;
    // The cancel action closes an open picker.
    void unhandled_input(engine::InputEvent& event) override;

    sigc::signal<void(const std::string&)> plant_selected;
    sigc::signal<void()> closed;

private:
    void place_parts();
    void fill_cards_from_loadout();
    void apply_offers();
    void set_parts_take_input(bool take);
    void on_card_pressed(const std::string& plant_id);
    void on_backdrop_pressed();
    void animate_open();
    void animate_close();
    // Scales the picker about its centre; at 1 its origin is its parent's.
    void set_zoom(float zoom);

    bool shown_ = false;
    engine::Vec2 center_;
    uint64_t opened_at_msec_ = 0;
    std::array<engine::Handle<PlantCard>, CARD_COUNT> cards_;
    engine::Handle<WheelBackdrop> backdrop_;
    engine::Handle<engine::Panel> disc_;
    engine::Handle<engine::Tween> animation_;
    OfferRule offer_rule_;
};

}  // namespace game
