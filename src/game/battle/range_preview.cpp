/*
 * Follows the mouse and the finger and draws the attack rectangle of one plant. handle_pointer
 * only records the touch; update clears the preview every frame and rebuilds it through
 * preview_in_picker or preview_on_map. These end in show_card_plant or show_standing_plant, which
 * set reach_ and plant_id_ for draw to use. A path that sets nothing therefore shows nothing, with
 * no clean-up of its own.
 */
#include "game/battle/range_preview.hpp"

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/tooltip_presenter.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/plants/plant_info.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/screens/plant_card.hpp"
#include "game/screens/plant_selector_wheel.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

// The hovered element may be a child of the card or cell, so the search starts at the element
// itself and climbs through its parents. Null gives null.
template <class T>
T* self_or_ancestor(engine::Element* element) {
    for (; element; element = element->parent()) {
        if (auto* found = dynamic_cast<T*>(element))
            return found;
    }
    return nullptr;
}

}  // namespace

RangePreview* RangePreview::add_to(BattleMap& map) {
    engine::Element* wheel_layer = map.find("WheelLayer");
    if (!wheel_layer)
        return nullptr;
    auto* preview = wheel_layer->emplace_child<RangePreview>(map);
    // First place among the layer's children keeps it beneath the picker.
    wheel_layer->move_child(preview, 0);
    preview->set_global_position({});
    preview->set_size(engine::Renderer::DESIGN_SIZE);
    return preview;
}

RangePreview::RangePreview(BattleMap& map)
    : engine::UiElement(NAME, engine::PointerRule::pass), map_(map) {
    // A long press held while the battle pauses still counts.
    set_pause_rule(engine::PauseRule::always);
}

double RangePreview::now() const {
    return stage() ? stage()->clock().seconds() : 0.0;
}

void RangePreview::handle_pointer(engine::InputEvent& event) {
    // Touches are kept in global coordinates, because card_at and cell_at compare them with global
    // rectangles.
    const engine::Vec2 at = to_global(event.position);
    if (event.kind == engine::InputEvent::Kind::touch) {
        touch_.down = event.pressed;
        touch_.at = at;
        touch_.still_at = at;
        touch_.still_since = now();
    } else if (event.kind == engine::InputEvent::Kind::touch_drag && touch_.down) {
        touch_.at = at;
        // Travel is measured from where the finger came to rest, not from the last event, so slow
        // drift adds up: three drags of 5 pixels the same way make 15, which is over 12 and
        // restarts the hold.
        if (at.distance_to(touch_.still_at) > HOLD_TOLERANCE) {
            touch_.still_at = at;
            touch_.still_since = now();
        }
    }
}

bool RangePreview::long_pressed() const {
    // Stays true from half a second of stillness until the finger lifts or drifts beyond the
    // tolerance.
    return touch_.down && now() - touch_.still_since >= LONG_PRESS_SECONDS;
}

void RangePreview::update(double /*dt*/) {
    reach_.reset();
    plant_id_.clear();
    const PlantSelectorWheel* picker = map_.placement().picker();
    if (picker && picker->is_shown()) {
        preview_in_picker();
        return;
    }
    // The touched card is forgotten with the picker closed, or the next opening would preview it
    // before any card was touched. The null card also releases a tooltip still held.
    touched_card_.reset();
    show_card_info(nullptr);
    preview_on_map();
}

void RangePreview::preview_in_picker() {
    // The card is remembered after the finger lifts or slides off it, so its reach stays on view.
    // A touch between cards does not clear it.
    if (touch_.down) {
        if (PlantCard* card = card_at(touch_.at))
            touched_card_ = card;
    }
    show_card_info(long_pressed() ? card_at(touch_.at) : nullptr);
    PlantCell* cell = map_.placement().pending_cell();
    if (!cell)
        return;
    // The card under the mouse comes before the last touched one. The plant already standing on
    // the tapped cell shows only when there is neither and that cell itself is pressed long.
    PlantCard* card = card_under_mouse();
    if (!card)
        card = touched_card_.get();
    if (card)
        show_card_plant(*card, *cell);
    else if (long_pressed() && cell_at(touch_.at) == cell)
        show_standing_plant(cell);
}

void RangePreview::preview_on_map() {
    // A finger that is down decides alone: until its press is long enough nothing shows, whatever
    // the mouse hovers over.
    if (touch_.down) {
        if (long_pressed())
            show_standing_plant(cell_at(touch_.at));
        return;
    }
    show_standing_plant(cell_under_mouse());
}

PlantCard* RangePreview::card_under_mouse() const {
    const PlantCard* hovered =
        stage() ? self_or_ancestor<PlantCard>(stage()->input().hovered()) : nullptr;
    const PlantSelectorWheel* picker = map_.placement().picker();
    // Only the picker's own cards count, so a hovered plant card from anywhere else gives null.
    for (size_t i = 0; hovered && picker && i < PlantSelectorWheel::CARD_COUNT; ++i) {
        if (picker->card(i) == hovered)
            return picker->card(i);
    }
    return nullptr;
}

PlantCard* RangePreview::card_at(engine::Vec2 point) const {
    const PlantSelectorWheel* picker = map_.placement().picker();
    if (!picker)
        return nullptr;
    for (size_t i = 0; i < PlantSelectorWheel::CARD_COUNT; ++i) {
        PlantCard* card = picker->card(i);
        if (card && card->is_visible_in_tree() && card->global_rect().contains(point))
            return card;
    }
    return nullptr;
}

PlantCell* RangePreview::cell_under_mouse() const {
    return stage() ? self_or_ancestor<PlantCell>(stage()->input().hovered()) : nullptr;
}

PlantCell* RangePreview::cell_at(engine::Vec2 point) const {
    for (PlantCell* cell : map_.placement().cells()) {
        if (cell->is_visible_in_tree() && cell->global_rect().contains(point))
            return cell;
    }
    return nullptr;
}

void RangePreview::show_standing_plant(PlantCell* cell) {
    PlacedPlant* plant = cell ? map_.placement().plant_on(cell) : nullptr;
    PlantAttackBase* attack = plant ? plant->attack() : nullptr;
    // No cell, no plant, no attack or no reach all end here, with reach_ still cleared by update.
    if (!attack || !PlantInfo::has_reach(*attack))
        return;
    reach_ = attack->get_attack_rect();
    plant_id_ = plant->plant_id();
}

void RangePreview::show_card_plant(const PlantCard& card, PlantCell& cell) {
    const std::string& id = card.plant_id();
    if (!PlantRoster::is_known(id))
        return;
    const Services* services = stage() ? stage()->service<Services>() : nullptr;
    const int level = PlantRoster::plant_level(services ? &services->run_state : nullptr, id);
    // The component is reused from frame to frame while both id and level match, so a level change
    // alone rebuilds it. A build that gave null is tried again on the next call.
    if (!card_attack_ || id != card_attack_id_ || level != card_attack_level_) {
        card_attack_ = PlantRoster::build_attack(id, level);
        card_attack_id_ = id;
        card_attack_level_ = level;
    }
    if (!card_attack_ || !PlantInfo::has_reach(*card_attack_))
        return;
    // What the buffs would give it once planted: fog shortens the reach.
    card_attack_->weather_range_multiplier = map_.buffs().current().range;
    // The kept component may last have been set up for another cell or weather, so multiplier and
    // cell are both given again before the rectangle is read.
    card_attack_->setup(&cell, {});
    reach_ = card_attack_->get_attack_rect();
    plant_id_ = id;
}

void RangePreview::show_card_info(const PlantCard* card) {
    // holding_info_ records that this preview put the tooltip up, so it releases only a hold of
    // its own.
    if (!card && !holding_info_)
        return;
    engine::TooltipPresenter* presenter =
        stage() ? engine::TooltipPresenter::on_stage(*stage()) : nullptr;
    if (!presenter)
        return;
    // A card with an empty tooltip takes the other branch, which removes the text of the card
    // before it.
    if (card && !card->tooltip().empty()) {
        presenter->hold(card->tooltip(), touch_.at);
        holding_info_ = true;
    } else if (holding_info_) {
        presenter->release_hold();
        holding_info_ = false;
    }
}

void RangePreview::draw(engine::Canvas& canvas) const {
    if (!reach_)
        return;
    // The reach is in design coordinates, like the cells' rectangles it grows from.
    canvas.push_transform(global_transform().inverse());
    canvas.fill_rounded_rect(*reach_, CORNER_RADIUS, FILL);
    // With strokes centred on their outlines, the border reaches 2.5 pixels out. Growing the
    // shadow's outline by 0.5 × (5 + 3) = 4 makes it cover 2.5 to 5.5, just touching the border.
    // The corner radius grows by the same 4 to keep the curves parallel.
    const float beside = 0.5f * (BORDER_WIDTH + SHADOW_WIDTH);
    canvas.rounded_rect_outline(reach_->grown(beside), CORNER_RADIUS + beside, SHADOW,
                                SHADOW_WIDTH);
    canvas.rounded_rect_outline(*reach_, CORNER_RADIUS, BORDER, BORDER_WIDTH);
    canvas.pop_transform();
}

}  // namespace game
