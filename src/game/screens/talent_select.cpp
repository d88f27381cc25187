/*
 * Deals random talents onto the card pictures on entry, lets one be picked and puts its id in the
 * run state on confirm. Slot numbers tie it together: slot i is a card in cards_, its resting
 * place in card_positions_ and an id in pending_talent_pool, so the three must stay in step. Each
 * pick goes through show_pick(), which restyles the cards and switches the confirm button. An
 * accepted confirm or a back press empties the pool before change_to() asks the stage for the next
 * screen.
 */
#include "game/screens/talent_select.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <utility>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/picture.hpp"
#include "game/services/services.hpp"
#include "game/services/talent_catalog.hpp"

namespace game {
namespace {

std::string card_name(int index) {
    return "Card" + std::to_string(index + 1);
}

}  // namespace

TalentSelect::TalentSelect()
    : engine::UiElement("TalentSelect", engine::PointerRule::catch_input) {}

void TalentSelect::entered() {
    engine::UiElement::entered();
    if (Services* s = services())
        s->bgm.play_background();
    take_back_target();

    // Resting positions are taken here, before show_pick() first moves a card; read later, they
    // could include a picked card's shift. A missing card leaves an empty handle, which the later
    // loops skip.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        auto* card = find_as<engine::Picture>(card_name(i));
        if (!card)
            spdlog::warn("[TalentSelect] the layout has no picture {}", card_name(i));
        const auto slot = static_cast<size_t>(i);
        cards_[slot] = card;
        card_positions_[slot] = card ? card->position() : engine::Vec2{};
    }
    draw_offer();

    confirm_button_ = find_as<engine::Button>("ConfirmButton");
    if (engine::Button* confirm = confirm_button_.get())
        confirm->pressed.connect(sigc::mem_fun(*this, &TalentSelect::on_confirm_pressed));
    if (auto* back = find_as<engine::Button>("BackButton"))
        back->pressed.connect(sigc::mem_fun(*this, &TalentSelect::on_back_pressed));
    // show_pick() also disables the confirm button, so it runs once that button has been looked
    // up.
    picked_index_ = NONE_PICKED;
    show_pick();
}

void TalentSelect::take_back_target() {
    back_target_ = back_scene_path;
    Services* s = services();
    if (!s || s->run_state.talent_back_scene_path.empty())
        return;
    // One visit only: the next visit from the loadout goes back to the loadout.
    back_target_ = std::exchange(s->run_state.talent_back_scene_path, {});
}

void TalentSelect::draw_offer() {
    Services* s = services();
    if (!s)
        return;
    // Shuffling pointers leaves the records where they are, and taking the front of the shuffled
    // list gives each slot a different record.
    std::vector<const TalentDef*> drawn;
    for (const TalentDef& talent : TalentCatalog::talents())
        drawn.push_back(&talent);
    s->random.shuffle(drawn);

    std::vector<std::string>& pool = s->run_state.pending_talent_pool;
    pool.clear();
    for (size_t slot = 0; slot < cards_.size() && slot < drawn.size(); ++slot) {
        // The id is added even when the card is missing, so a pool index stays equal to a slot.
        // With two talents the pool ends at two and the third card keeps its layout picture.
        pool.emplace_back(drawn[slot]->id);
        if (engine::Picture* card = cards_[slot].get())
            card->set_picture(std::string(drawn[slot]->picture));
    }
}

void TalentSelect::handle_pointer(engine::InputEvent& event) {
    // Motion only refreshes the flag that pointer_shape() reads; picking waits for a press.
    if (event.kind == engine::InputEvent::Kind::mouse_motion)
        mouse_on_card_ = card_at(event.position) != NONE_PICKED;
    if (!event.is_pointer_press())
        return;
    const int index = card_at(event.position);
    if (index == NONE_PICKED)
        return;
    event.handled = true;
    if (engine::Stage* on_stage = stage())
        on_stage->control_pressed.emit(cards_[static_cast<size_t>(index)].get());
    pick(index);
}

int TalentSelect::card_at(engine::Vec2 local) const {
    // Goes through global coordinates because each card tests the point in its own. Where cards
    // overlap, the lowest slot wins.
    const engine::Vec2 global = to_global(local);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const engine::Picture* card = cards_[static_cast<size_t>(i)].get();
        if (card && card->is_visible_in_tree() && card->hit_test(card->to_local(global)))
            return i;
    }
    return NONE_PICKED;
}

engine::PointerShape TalentSelect::pointer_shape() const {
    return mouse_on_card_ ? engine::PointerShape::hand : engine::UiElement::pointer_shape();
}

void TalentSelect::pick(int index) {
    picked_index_ = index;
    show_pick();
}

void TalentSelect::show_pick() {
    for (size_t slot = 0; slot < cards_.size(); ++slot) {
        engine::Picture* card = cards_[slot].get();
        if (!card)
            continue;
        const bool picked = static_cast<int>(slot) == picked_index_;
        const float scale = picked ? SELECTED_SCALE : 1.0f;
        card->set_tint(picked ? SELECTED_TINT : UNSELECTED_TINT);
        card->set_scale({scale, scale});
        // Measured from the resting position, not the current one, so repeated picks do not add
        // up. At 1.08 the factor is 0.04: a card 200 wide grows by 16 and moves left by 8, which
        // keeps its centre still. At scale 1 the factor is 0 and the card returns to its place.
        card->set_position(card_positions_[slot] - card->size() * ((scale - 1.0f) * 0.5f));
    }
    set_confirm_enabled(picked_index_ != NONE_PICKED);
}

void TalentSelect::set_confirm_enabled(bool enabled) {
    engine::Button* confirm = confirm_button_.get();
    if (!confirm)
        return;
    confirm->set_disabled(!enabled);
    confirm->set_tint(enabled ? UNSELECTED_TINT : DISABLED_TINT);
}

void TalentSelect::on_confirm_pressed() {
    Services* s = services();
    if (picked_index_ == NONE_PICKED || !s)
        return;
    std::vector<std::string>& pool = s->run_state.pending_talent_pool;
    // The pool is shorter than the row of cards when the catalogue holds fewer than three talents,
    // so a card's index may have no id.
    if (static_cast<size_t>(picked_index_) >= pool.size()) {
        spdlog::warn("[TalentSelect] selected_index {} out of pool size {}", picked_index_,
                     pool.size());
        return;
    }
    // Copied before the pool is cleared, since the id lives in it.
    s->run_state.selected_talent = pool[static_cast<size_t>(picked_index_)];
    pool.clear();
    change_to(next_scene_path.empty() ? s->run_state.battle_scene_path() : next_scene_path);
}

void TalentSelect::on_back_pressed() {
    if (Services* s = services())
        s->run_state.pending_talent_pool.clear();
    change_to(back_target_);
}

void TalentSelect::change_to(const std::string& layout_path) {
    if (!stage())
        return;
    const engine::ScreenError error = stage()->change_screen(layout_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("[TalentSelect] failed to load scene '{}' (error {}).", layout_path,
                      static_cast<int>(error));
}

nlohmann::json TalentSelect::report() const {
    nlohmann::json offered = nlohmann::json::array();
    if (const Services* s = services()) {
        for (const std::string& id : s->run_state.pending_talent_pool)
            offered.push_back(id);
    }
    return {{"offered", offered}};
}

Services* TalentSelect::services() const {
    // Null while the element is on no stage, so callers check the result.
    return stage() ? stage()->service<Services>() : nullptr;
}

}  // namespace game
