/*
 * Runs the screen on which plants are put into the slots for a battle. Slots hold pointers into
 * the plant roster, and cards_ runs parallel to that roster, so one index serves both. On entry
 * the plants are set up before the slots, because a slot's first plant is recognised by comparing
 * its picture with theirs. From then on picks and slot presses change slots through fill_slot,
 * which also updates the preview and the lineup marks. Starting the battle copies the slot ids
 * into the run state and then changes the screen.
 */
#include "game/screens/plant_loadout.hpp"

#include <sigc++/adaptors/bind.h>
#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/stage.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

// The part of a plant's element names that stands for the plant: its id capitalised.
std::string element_part(const PlantDef& plant) {
    // Turns "pepper" into "Pepper". An empty id, or one that does not begin with a to z, is
    // returned unchanged.
    std::string part(plant.id);
    if (!part.empty() && part.front() >= 'a' && part.front() <= 'z')
        part.front() = static_cast<char>(part.front() - 'a' + 'A');
    return part;
}

// The roster must not be empty, as front() has no element to refer to then.
const PlantDef& first_plant() {
    return PlantRoster::plants().front();
}

}  // namespace

PlantLoadout::PlantLoadout()
    : engine::UiElement("PlantLoadout", engine::PointerRule::catch_input) {}

// Null when the name is absent or the element has another type; both give the same warning.
// Optional elements are looked up with find_descendant instead, so their absence is not logged.
template <class T>
T* PlantLoadout::child(std::string_view name) const {
    T* found = dynamic_cast<T*>(find_descendant(name));
    if (!found)
        spdlog::warn("PlantLoadout: the layout has no {}", name);
    return found;
}

std::vector<std::string> PlantLoadout::loadout() const {
    std::vector<std::string> ids;
    ids.reserve(SLOT_COUNT);
    // Empty slots keep their place in the list, so entry i is always slot i. The selector wheel
    // relies on this when it matches entries to its cards.
    for (const PlantSlot& slot : slots_)
        ids.emplace_back(slot.plant ? slot.plant->id : std::string_view{});
    return ids;
}

nlohmann::json PlantLoadout::report() const {
    return {{"slots", loadout()}};
}

void PlantLoadout::entered() {
    engine::UiElement::entered();
    if (Services* s = services())
        s->bgm.play_background();
    connect_button("BackButton", &PlantLoadout::go_back);
    connect_button("StartBattleButton", &PlantLoadout::start_battle);

    // Sized before the loop, because set_up_plant writes to cards_ by roster index. The loop must
    // finish before the slots are set up: they read the plants' pictures and visibility.
    cards_.assign(PlantRoster::plants().size(), {});
    for (size_t index = 0; index < cards_.size(); ++index)
        set_up_plant(index);
    for (size_t slot = 0; slot < SLOT_COUNT; ++slot)
        set_up_slot(slot);

    detail_image_ = child<engine::Picture>("DetailImage");
    detail_name_ = child<engine::Label>("DetailNameLabel");
    attack_label_ = child<engine::Label>("AttackStatLabel");
    interval_label_ = child<engine::Label>("IntervalStatLabel");
    range_label_ = child<engine::Label>("RangeStatLabel");
    description_label_ = child<engine::Label>("DetailDescLabel");
    // The picture before the first pick is the layout's.
    show_details(first_plant(), false);
}

void PlantLoadout::connect_button(std::string_view name, void (PlantLoadout::*on_press)()) {
    if (auto* button = child<engine::Button>(name))
        button->pressed.connect(sigc::mem_fun(*this, on_press));
}

void PlantLoadout::set_up_plant(size_t index) {
    const PlantDef& plant = PlantRoster::plants()[index];
    const std::string part = element_part(plant);
    // Indices 0 to 3 are open without asking the save game. From index 4 on a plant needs an
    // unlock there, and stays locked when the services cannot be reached.
    const bool available = index < AVAILABLE_PLANT_COUNT ||
                           (services() && services()->save_game().is_plant_unlocked(plant.id));

    auto* picture = child<engine::Picture>("Plant" + part);
    cards_[index].picture = picture;
    cards_[index].lineup_mark = find_descendant("InLineupMark_" + part);
    auto* button = child<engine::Button>("PlantBtn_" + part);
    // The casts give the braced list a single pointer type. Elements the layout lacks are null and
    // skipped.
    for (engine::Element* shown :
         {static_cast<engine::Element*>(picture), static_cast<engine::Element*>(button),
          child<engine::Element>(part + "NamePanel"),
          child<engine::Element>("PriceLabel_" + part)}) {
        if (shown)
            shown->set_visible(available);
    }
    if (engine::Element* locked = find_descendant("Locked" + part))
        locked->set_visible(!available);
    if (!button)
        return;
    button->set_disabled(!available);
    // Only an available plant's button is connected, so pick is not called for a locked one. The
    // bound index lets one handler serve the whole roster.
    if (available)
        button->pressed.connect(sigc::bind(sigc::mem_fun(*this, &PlantLoadout::pick), index));
}

void PlantLoadout::set_up_slot(size_t slot) {
    // Layout names count from 1 and slots from 0: slot 0 uses MyLineupPreview1 and SlotBtn1.
    const std::string number = std::to_string(slot + 1);
    PlantSlot& entry = slots_[slot];
    entry = {};
    if (auto* preview = child<engine::Picture>("MyLineupPreview" + number)) {
        entry.preview = preview;
        // A plant goes into one slot only, however often the layout shows it.
        const PlantDef* shown = plant_shown_by(*preview);
        // If two previews show the same plant, the earlier slot keeps it and the later one is
        // emptied. A picture that matches no visible plant is cleared in the same way.
        fill_slot(slot, shown && !is_in_a_slot(*shown) ? shown : nullptr);
    }
    if (auto* button = child<engine::Button>("SlotBtn" + number))
        button->pressed.connect(sigc::bind(sigc::mem_fun(*this, &PlantLoadout::press_slot), slot));
}

const PlantDef* PlantLoadout::plant_shown_by(const engine::Picture& preview) const {
    if (preview.picture().empty())
        return nullptr;
    // Locked plants were hidden by set_up_plant, so the visibility test keeps the layout from
    // putting one into a slot. If plants share a picture, the first in roster order is taken.
    for (size_t index = 0; index < cards_.size(); ++index) {
        const engine::Picture* picture = cards_[index].picture.get();
        if (picture && picture->visible() && picture->picture() == preview.picture())
            return &PlantRoster::plants()[index];
    }
    return nullptr;
}

void PlantLoadout::pick(size_t index) {
    const PlantDef& plant = PlantRoster::plants()[index];
    if (picture_of(plant).empty() || is_in_a_slot(plant))
        return;
    // Comes before the search for a slot, so a pick still shows its details when the slots are
    // full.
    show_details(plant, true);
    const auto empty = std::find_if(slots_.begin(), slots_.end(),
                                    [](const PlantSlot& slot) { return !slot.plant; });
    // Takes the leftmost gap: if slots 0 and 2 are filled, the plant goes into slot 1.
    if (empty != slots_.end())
        fill_slot(static_cast<size_t>(empty - slots_.begin()), &plant);
}

// The other slots do not move up. The details then turn to the leftmost plant still in a slot, or
// to the roster's first plant when none is left.
void PlantLoadout::press_slot(size_t slot) {
    fill_slot(slot, nullptr);
    const auto filled = std::find_if(slots_.begin(), slots_.end(),
                                     [](const PlantSlot& entry) { return entry.plant; });
    show_details(filled != slots_.end() ? *filled->plant : first_plant(), true);
}

// A null plant empties the slot. The marks of the whole roster are refreshed, because the plant
// that leaves a slot must lose its mark as well as the new one gain it.
void PlantLoadout::fill_slot(size_t slot, const PlantDef* plant) {
    PlantSlot& entry = slots_[slot];
    entry.plant = plant;
    if (engine::Picture* preview = entry.preview.get())
        preview->set_picture(plant ? picture_of(*plant) : std::string{});
    show_lineup_marks();
}

bool PlantLoadout::is_in_a_slot(const PlantDef& plant) const {
    // Compares addresses, which works because slots point at the roster's own elements; a copy of
    // a PlantDef would never match.
    return std::any_of(slots_.begin(), slots_.end(),
                       [&plant](const PlantSlot& slot) { return slot.plant == &plant; });
}

void PlantLoadout::show_lineup_marks() {
    for (size_t index = 0; index < cards_.size(); ++index) {
        if (engine::Element* mark = cards_[index].lineup_mark.get())
            mark->set_visible(is_in_a_slot(PlantRoster::plants()[index]));
    }
}

std::string PlantLoadout::picture_of(const PlantDef& plant) const {
    // The plant's distance from the roster's start is its index, so the third element gives 2. The
    // argument must therefore be a reference into the roster itself. The bounds check covers calls
    // made before cards_ is filled.
    const auto index = static_cast<size_t>(&plant - PlantRoster::plants().data());
    const engine::Picture* picture = index < cards_.size() ? cards_[index].picture.get() : nullptr;
    return picture ? picture->picture() : std::string{};
}

// Needs a plant from the roster when with_picture is set, as picture_of does. If the plant has no
// name label, the earlier name stays while the figures change.
void PlantLoadout::show_details(const PlantDef& plant, bool with_picture) {
    if (engine::Picture* image = detail_image_.get(); image && with_picture)
        image->set_picture(picture_of(plant));
    // The name is the one its name panel shows.
    if (const auto* name =
            dynamic_cast<const engine::Label*>(find_descendant(element_part(plant) + "NameLabel")))
        set_label(detail_name_, name->text());
    set_label(attack_label_, plant.details.attack);
    set_label(interval_label_, plant.details.interval);
    set_label(range_label_, plant.details.range);
    set_label(description_label_, plant.details.description);
}

void PlantLoadout::set_label(const engine::Handle<engine::Label>& label, std::string_view text) {
    if (engine::Label* shown = label.get())
        shown->set_text(std::string(text));
}

void PlantLoadout::start_battle() {
    const std::vector<std::string> ids = loadout();
    // Stored before the signal and the screen change, so listeners and the next screen can already
    // read the new loadout. This happens even when next_scene_path turns out to be empty.
    if (Services* s = services())
        s->run_state.selected_loadout = ids;
    loadout_confirmed.emit(ids);
    if (next_scene_path.empty()) {
        spdlog::warn("PlantLoadout: next_scene_path is empty; nowhere to start.");
        return;
    }
    change_screen(next_scene_path, "start battle via");
}

void PlantLoadout::go_back() {
    // Listeners hear of the request before the path is checked, so an empty path does not silence
    // the signal.
    back_requested.emit();
    if (back_scene_path.empty()) {
        spdlog::warn("PlantLoadout: back_scene_path is empty; nowhere to go.");
        return;
    }
    change_screen(back_scene_path, "go back to");
}

bool PlantLoadout::change_screen(const std::string& path, std::string_view failure) {
    // Off the stage there is no screen to change, and this returns without logging.
    if (!stage())
        return false;
    const engine::ScreenError error = stage()->change_screen(path);
    if (error == engine::ScreenError::ok)
        return true;
    // The failure text completes "failed to": the start button gives "failed to start battle via"
    // followed by the path.
    spdlog::error("PlantLoadout: failed to {} '{}' (error {}).", failure, path,
                  static_cast<int>(error));
    return false;
}

// Null while the screen is off the stage, so callers check the result before using it.
Services* PlantLoadout::services() const {
    return stage() ? stage()->service<Services>() : nullptr;
}

}  // namespace game
