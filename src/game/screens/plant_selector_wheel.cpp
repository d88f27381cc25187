/*
 * Opens a wheel of plant cards around a point and reports the plant that is pressed. show_at
 * places the parts, fills the cards from the run's loadout, applies the offers and starts the
 * opening tween; while the wheel is open, update asks the offer rule again. A card press, a
 * backdrop press or a cancel leads to close, which clears shown_ at once although the closing
 * tween still draws the wheel. So shown_, not visibility, decides whether input and offers count.
 */
#include "game/screens/plant_selector_wheel.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/anim/tween.hpp"
#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/panel.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/screens/wheel_backdrop.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

// Where card k sits around the centre, in orbit radii: north, west, east, south.
constexpr std::array<engine::Vec2, PlantSelectorWheel::CARD_COUNT> CARD_DIRECTIONS{
    engine::Vec2{0.0f, -1.0f}, engine::Vec2{-1.0f, 0.0f}, engine::Vec2{1.0f, 0.0f},
    engine::Vec2{0.0f, 1.0f}};

}  // namespace

PlantSelectorWheel::PlantSelectorWheel()
    : engine::UiElement("PlantSelectorWheel", engine::PointerRule::ignore) {}

// The inner max keeps the upper bound from falling below the margin, which std::clamp requires.
// With margin 100, a point at x 750 on a screen 800 wide moves to 700; on one only 150 wide the
// bounds are both 100.
engine::Vec2 PlantSelectorWheel::clamp_center(engine::Vec2 point, engine::Vec2 screen,
                                              float margin) {
    return {std::clamp(point.x, margin, std::max(margin, screen.x - margin)),
            std::clamp(point.y, margin, std::max(margin, screen.y - margin))};
}

engine::PanelLook PlantSelectorWheel::disc_look(float diameter) {
    engine::PanelLook look;
    look.fill = DISC_FILL;
    look.border_color = DISC_BORDER;
    look.border_width = DISC_BORDER_WIDTH;
    look.corner_radius = diameter * 0.5f;
    return look;
}

// Null for an index past the last card as well as for a card the layout lacks.
PlantCard* PlantSelectorWheel::card(size_t index) const {
    return index < CARD_COUNT ? cards_[index].get() : nullptr;
}

void PlantSelectorWheel::entered() {
    engine::UiElement::entered();
    set_visible(false);
    backdrop_ = find_as<WheelBackdrop>("Backdrop");
    disc_ = find_as<engine::Panel>("Disc");
    if (WheelBackdrop* backdrop = backdrop_.get()) {
        backdrop->set_pointer_rule(engine::PointerRule::catch_input);
        backdrop->pressed.connect(sigc::mem_fun(*this, &PlantSelectorWheel::on_backdrop_pressed));
    }
    for (size_t i = 0; i < CARD_COUNT; ++i) {
        // Index i ties together the card's name, its place in CARD_DIRECTIONS and the loadout
        // entry it shows, so the three must keep the same order.
        cards_[i] = find_as<PlantCard>(CARD_NAMES[i]);
        if (PlantCard* c = cards_[i].get())
            c->plant_pressed.connect(sigc::mem_fun(*this, &PlantSelectorWheel::on_card_pressed));
    }
}

// The centre comes first because both the placing and the zoom use it, and the cards are filled
// before the offers because the rule is asked by plant id. Calling this on an open wheel moves it
// and restarts the opening without emitting closed.
void PlantSelectorWheel::show_at(engine::Vec2 point) {
    center_ = clamp_center(point, screen_size, edge_margin);
    place_parts();
    fill_cards_from_loadout();
    apply_offers();
    opened_at_msec_ = stage() ? stage()->clock().msec() : 0;
    shown_ = true;
    set_visible(true);
    set_parts_take_input(true);
    animate_open();
}

void PlantSelectorWheel::close() {
    // Lets callers close without checking first, and keeps closed from being emitted again while
    // the closing tween runs.
    if (!shown_)
        return;
    closed.emit();
    shown_ = false;
    // Input ends here rather than with the tween, so the fading wheel takes no more presses.
    set_parts_take_input(false);
    animate_close();
}

void PlantSelectorWheel::place_parts() {
    if (engine::Panel* disc = disc_.get()) {
        disc->set_look(disc_look(disc_diameter));
        disc->set_size({disc_diameter, disc_diameter});
        disc->set_position(center_ - engine::Vec2{disc_diameter, disc_diameter} * 0.5f);
    }
    const engine::Vec2 card_size{avatar_size, avatar_size};
    for (size_t i = 0; i < CARD_COUNT; ++i) {
        if (PlantCard* c = cards_[i].get()) {
            c->set_size(card_size);
            // Subtracting half the card turns a centre into a top left corner. With the centre at
            // (400, 300), an orbit of 100 and cards of 80, the north card is centred on (400, 200)
            // and placed at (360, 160).
            c->set_position(center_ + CARD_DIRECTIONS[i] * avatar_orbit_radius - card_size * 0.5f);
        }
    }
    // Bottom to top: backdrop, disc, then the cards, so a card gets its press first.
    size_t index = 0;
    // The index advances only for parts that exist, so a missing one leaves no gap in the order.
    if (WheelBackdrop* backdrop = backdrop_.get())
        move_child(backdrop, index++);
    if (engine::Panel* disc = disc_.get())
        move_child(disc, index++);
    for (const auto& c : cards_) {
        if (c)
            move_child(c.get(), index++);
    }
}

void PlantSelectorWheel::fill_cards_from_loadout() {
    const Services* services = stage() ? stage()->service<Services>() : nullptr;
    if (!services)
        return;
    const auto& loadout = services->run_state.selected_loadout;
    // Guards both ways: a loadout of three entries fills cards 0 to 2, and entries beyond the last
    // card are ignored.
    const size_t slots = std::min(CARD_COUNT, loadout.size());
    for (size_t i = 0; i < slots; ++i) {
        const std::string& plant_id = loadout[i];
        if (plant_id.empty())
            continue;
        const std::string_view picture = PlantRoster::texture_for(plant_id);
        // An empty picture name is how an id the roster does not know shows itself here.
        if (picture.empty()) {
            spdlog::warn("PlantSelectorWheel: loadout slot {} has unknown plant id '{}'.", i,
                         plant_id);
            continue;
        }
        if (PlantCard* c = cards_[i].get()) {
            c->set_plant_id(plant_id);
            c->set_avatar(std::string(picture));
        }
    }
}

void PlantSelectorWheel::update(double /*dt*/) {
    // Coins and the cell may change while the wheel is open, so the offers are asked for again on
    // each update. Cards whose offer is unchanged return early from show_offer.
    if (shown_)
        apply_offers();
}

void PlantSelectorWheel::apply_offers() {
    for (const auto& handle : cards_) {
        PlantCard* c = handle.get();
        if (!c)
            continue;
        // No rule and a rule that returns nothing have the same result: the card loses its price
        // tag and is not dimmed.
        const std::optional<PlantCard::Offer> offer =
            offer_rule_.empty() ? std::nullopt : offer_rule_(c->plant_id());
        if (offer)
            c->show_offer(*offer);
        else
            c->hide_offer();
    }
}

void PlantSelectorWheel::set_parts_take_input(bool take) {
    const engine::PointerRule rule =
        take ? engine::PointerRule::catch_input : engine::PointerRule::ignore;
    if (WheelBackdrop* backdrop = backdrop_.get())
        backdrop->set_pointer_rule(rule);
    // The disc takes input too, so a press between the cards stops there instead of reaching the
    // backdrop and closing the wheel.
    if (engine::Panel* disc = disc_.get())
        disc->set_pointer_rule(rule);
    for (const auto& c : cards_) {
        if (c)
            c->set_pointer_rule(rule);
    }
}

void PlantSelectorWheel::on_card_pressed(const std::string& plant_id) {
    if (!shown_)
        return;
    // Copied because close runs the closed listeners before the id is used. They hear closed first
    // and plant_selected after it.
    const std::string chosen = plant_id;
    close();
    plant_selected.emit(chosen);
}

void PlantSelectorWheel::on_backdrop_pressed() {
    if (!shown_ || !stage())
        return;
    // A press this soon after opening is ignored, so a quick second tap does not close the wheel
    // at once.
    if (stage()->clock().msec() - opened_at_msec_ < BACKDROP_GRACE_MS)
        return;
    close();
}

void PlantSelectorWheel::unhandled_input(engine::InputEvent& event) {
    // A cancel is taken only while the wheel is open; otherwise the event stays unhandled for
    // others.
    if (!shown_ || !event.is_cancel())
        return;
    event.handled = true;
    close();
}

void PlantSelectorWheel::set_zoom(float zoom) {
    set_scale({zoom, zoom});
    // Keeps the centre still while the wheel scales about its origin. With the centre at x 400 and
    // zoom 0.5 the wheel moves to 200, and the centre is drawn at 200 + 400 * 0.5 = 400. At zoom 1
    // the position is back at zero.
    set_position(center_ * (1.0f - zoom));
}

void PlantSelectorWheel::animate_open() {
    // A closing tween left running would hide the newly opened wheel when it reached its last
    // step.
    if (engine::Tween* running = animation_.get())
        running->kill();
    // Sets the starting values at once, so the wheel is not drawn at its earlier size and opacity
    // before the tween's first step.
    set_zoom(OPEN_FROM_SCALE);
    set_opacity(0.0f);
    engine::Tween* tween = engine::Tween::on(*this, engine::TimeBase::wall);
    tween
        ->property([this](float zoom) { set_zoom(zoom); }, OPEN_FROM_SCALE, 1.0f, OPEN_SECONDS,
                   engine::Easing::back_out)
        .parallel()
        .property([this](float alpha) { set_opacity(alpha); }, 0.0f, 1.0f, FADE_IN_SECONDS,
                  engine::Easing::quad_out);
    animation_ = tween;
}

void PlantSelectorWheel::animate_close() {
    if (engine::Tween* running = animation_.get())
        running->kill();
    engine::Tween* tween = engine::Tween::on(*this, engine::TimeBase::wall);
    // The fade starts from the present opacity, so closing during the fade in does not flash to
    // full opacity first.
    tween
        ->property([this](float zoom) { set_zoom(zoom); }, 1.0f, CLOSE_TO_SCALE, CLOSE_SECONDS,
                   engine::Easing::quad_in)
        .parallel()
        .property([this](float alpha) { set_opacity(alpha); }, opacity(), 0.0f, CLOSE_SECONDS,
                  engine::Easing::quad_in)
        .call([this] {
            // Hides the wheel only after the fade. The zoom is reset once it is hidden, so the
            // jump back to full size is not seen.
            set_visible(false);
            set_zoom(1.0f);
        });
    animation_ = tween;
}

}  // namespace game
