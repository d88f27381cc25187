/*
 * Keeps the record of which plant stands on which cell and turns taps, picks and direct calls into
 * planting. A tap stores the pending cell and opens the picker; the choice that follows is checked
 * against the roster, the cell's whitelist and the coins before the plant and its attack are put
 * on the cell. Restoring and seeding use the same last step without payment. The element tree owns
 * cells, plants and attacks, while the lists here hold handles that may run empty, so lookups test
 * them first. The enemy view must be attached before any planting, because each attack receives
 * it.
 */
#include "game/battle/placement.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/random_source.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/layout_loader.hpp"
#include "game/battle/battle_drops.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/wallet.hpp"
#include "game/plants/mushroom_income.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/screens/plant_selector_wheel.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

void log_unknown_plant(const std::string& plant_id) {
    spdlog::warn("[BattleMap] unknown plant id '{}' — no texture to place", plant_id);
}

}  // namespace

Placement::Placement(Events events, Wallet& wallet, BattleDrops& drops)
    : events_(events), wallet_(wallet), drops_(drops) {}

Placement::~Placement() = default;

void Placement::attach(Services* services, EnemyView enemies) {
    services_ = services;
    enemies_ = std::move(enemies);
}

// --- start-up ---

void Placement::collect_cells(const engine::Element* grid_layer) {
    cells_.clear();
    if (!grid_layer)
        return;
    // Looks at the layer's direct children, not deeper; children that are no cells are skipped.
    for (const auto& child : grid_layer->children()) {
        if (auto* cell = dynamic_cast<PlantCell*>(child.get())) {
            cells_.emplace_back(cell);
            cell->cell_clicked.connect(sigc::mem_fun(*this, &Placement::on_cell_clicked));
        }
    }
}

void Placement::create_picker(engine::Element* wheel_layer, bool icon_ring) {
    wheel_layer_ = wheel_layer;
    engine::Stage* stage = wheel_layer ? wheel_layer->stage() : nullptr;
    if (!stage || !stage->layouts())
        return;
    auto built = stage->layouts()->instantiate(PICKER_LAYOUT);
    // The type is checked while the result still owns the element, so a wrong kind is freed on
    // return.
    if (!dynamic_cast<PlantSelectorWheel*>(built.element.get())) {
        spdlog::error("[BattleMap] no plant picker: {}", built.message);
        return;
    }
    // Ownership is released here and handed to the layer on the next line; afterwards picker_ is a
    // handle that does not own it.
    auto* picker = static_cast<PlantSelectorWheel*>(built.element.release());
    wheel_layer->add_child(std::unique_ptr<PlantSelectorWheel>(picker));
    picker_ = picker;
    if (icon_ring) {
        for (size_t i = 0; i < PlantSelectorWheel::CARD_COUNT; ++i) {
            if (PlantCard* card = picker->card(i))
                card->apply_icon_ring_style();
        }
    }
    picker->set_offer_rule(sigc::mem_fun(*this, &Placement::offer_for));
    picker->plant_selected.connect(sigc::mem_fun(*this, &Placement::on_plant_chosen));
    // Slots run in the order they were connected, so the plant has been placed or refused by the
    // time the choice is passed on. It is passed on in both cases.
    picker->plant_selected.connect(sigc::mem_fun(*this, &Placement::pass_on_choice));
    picker->closed.connect(sigc::mem_fun(*this, &Placement::on_picker_closed));
}

// --- looking up ---

std::vector<PlantCell*> Placement::cells() const {
    std::vector<PlantCell*> list;
    list.reserve(cells_.size());
    for (const auto& cell : cells_) {
        if (PlantCell* c = cell.get())
            list.push_back(c);
    }
    return list;
}

PlantCell* Placement::cell_by_name(std::string_view name) const {
    for (const auto& cell : cells_) {
        if (PlantCell* c = cell.get(); c && c->name() == name)
            return c;
    }
    return nullptr;
}

PlantCell* Placement::pending_cell() const {
    return pending_cell_.get();
}

PlantSelectorWheel* Placement::picker() const {
    return picker_.get();
}

// The result points into record_, so it must not be used after an entry is added or dropped.
Placement::Entry* Placement::entry_of(const PlantCell* cell) {
    const auto it = std::find_if(record_.begin(), record_.end(),
                                 [cell](const Entry& entry) { return entry.cell.get() == cell; });
    return it == record_.end() ? nullptr : &*it;
}

void Placement::drop_entry(const PlantCell* cell) {
    std::erase_if(record_, [cell](const Entry& entry) { return entry.cell.get() == cell; });
}

// A plant waiting for removal counts as none. The lookup also drops such a stale entry, so it can
// change record_ and end pointers got from entry_of.
PlacedPlant* Placement::plant_on(PlantCell* cell) {
    const Entry* entry = entry_of(cell);
    if (!entry)
        return nullptr;
    PlacedPlant* plant = entry->plant.get();
    if (plant && !plant->is_removal_pending())
        return plant;
    drop_entry(cell);
    return nullptr;
}

int Placement::price_for(PlantCell* cell) {
    return plant_on(cell) ? REPLANT_COST : PLANT_COST;
}

void Placement::drop_gone_attacks() {
    // The attack's plant is checked as well, because a plant marked for removal makes its attack
    // useless even when the attack itself carries no mark.
    std::erase_if(attacks_, [](const engine::Handle<PlantAttackBase>& handle) {
        const PlantAttackBase* attack = handle.get();
        return !attack || attack->is_removal_pending() ||
               (attack->parent() && attack->parent()->is_removal_pending());
    });
}

std::vector<PlantAttackBase*> Placement::attack_components() {
    drop_gone_attacks();
    std::vector<PlantAttackBase*> list;
    list.reserve(attacks_.size());
    for (const auto& attack : attacks_)
        list.push_back(attack.get());
    return list;
}

// Tests the cell alone, so a cell whose plant has gone is still listed until its entry is dropped;
// plants_by_cell leaves such a cell out.
std::vector<PlantCell*> Placement::recorded_cells() const {
    std::vector<PlantCell*> recorded;
    for (const Entry& entry : record_) {
        if (PlantCell* cell = entry.cell.get())
            recorded.push_back(cell);
    }
    return recorded;
}

std::map<std::string, std::string> Placement::plants_by_cell() const {
    std::map<std::string, std::string> plants;
    for (const Entry& entry : record_) {
        const PlantCell* cell = entry.cell.get();
        const PlacedPlant* plant = entry.plant.get();
        if (cell && plant && !plant->is_removal_pending())
            plants[cell->name()] = plant->plant_id();
    }
    return plants;
}

// --- the tap and the choice ---

void Placement::on_cell_clicked(PlantCell* cell, engine::Vec2 center_global) {
    if (services_)
        services_->ui_sfx.play_click();
    // Stored before the picker opens, because offer_for works out price and permission for this
    // cell.
    pending_cell_ = cell;
    const engine::Element* layer = wheel_layer_.get();
    const engine::Vec2 at = layer ? layer->to_local(center_global) : center_global;
    events_.cell_clicked.emit(at);
    if (PlantSelectorWheel* picker = picker_.get())
        picker->show_at(at);
}

void Placement::on_plant_chosen(const std::string& plant_id) {
    PlantCell* cell = pending_cell_.get();
    if (!cell) {
        spdlog::warn("[BattleMap] plant_selected fired with no pending cell");
        return;
    }
    // An unknown id leaves the pending cell set, so another choice can still follow.
    if (!PlantRoster::is_known(plant_id)) {
        log_unknown_plant(plant_id);
        return;
    }
    // Cleared before planting, so listeners called from choose find no pending cell.
    pending_cell_.reset();
    choose(*cell, plant_id);
}

void Placement::pass_on_choice(const std::string& plant_id) {
    events_.plant_selected.emit(plant_id);
}

// The picker reports `closed` while still shown, so a card press keeps the pending cell for
// the choice that follows it.
void Placement::on_picker_closed() {
    const PlantSelectorWheel* picker = picker_.get();
    if (picker && !picker->is_shown())
        pending_cell_.reset();
}

// The way in for a caller that names the cell itself. It shares the whitelist and payment steps
// with a picked plant and leaves the pending cell alone.
bool Placement::place_plant(PlantCell* cell, const std::string& plant_id) {
    if (!cell)
        return false;
    if (!PlantRoster::is_known(plant_id)) {
        log_unknown_plant(plant_id);
        return false;
    }
    return choose(*cell, plant_id);
}

bool Placement::choose(PlantCell& cell, const std::string& plant_id) {
    // The whitelist comes before the coins, so a forbidden plant is reported as denied even when
    // the player could not pay for it either.
    if (!cell.is_plant_allowed(plant_id)) {
        events_.plant_denied.emit(plant_id, &cell);
        spdlog::info("[BattleMap] denied plant '{}' on cell (whitelist)", plant_id);
        return false;
    }
    const int price = price_for(&cell);
    // The cell exists and both callers have checked the id, so a failure here means too few coins.
    if (!place_plant_at(&cell, plant_id)) {
        events_.plant_funds_rejected.emit(&cell, price);
        spdlog::info("[BattleMap] insufficient funds (need {}) to plant '{}'", price, plant_id);
        return false;
    }
    spdlog::info("[BattleMap] placed plant '{}' on cell", plant_id);
    return true;
}

// No offer without a pending cell or for an unknown id. Otherwise a plant can be affordable but
// not allowed, or the reverse, as the two are reported apart.
std::optional<PlantCard::Offer> Placement::offer_for(const std::string& plant_id) {
    PlantCell* cell = pending_cell_.get();
    if (!cell || !PlantRoster::is_known(plant_id))
        return std::nullopt;
    const int price = price_for(cell);
    return PlantCard::Offer{price, wallet_.coins() >= price, cell->is_plant_allowed(plant_id)};
}

// --- planting and removing ---

bool Placement::place_plant_at(PlantCell* cell, const std::string& plant_id) {
    if (!cell || !PlantRoster::is_known(plant_id))
        return false;
    PlacedPlant* standing = plant_on(cell);
    const int price = standing ? REPLANT_COST : PLANT_COST;
    // Coins equal to the price are enough. All checks are done before the first change, so a
    // refusal leaves wallet and cell as they were.
    if (wallet_.coins() < price)
        return false;
    wallet_.add_coins(-price);
    // The old plant and its entry go before the new one is recorded, which keeps one entry per
    // cell.
    if (standing) {
        take_off_map(*standing);
        drop_entry(cell);
    }
    put_plant(*cell, plant_id);
    plant_placed.emit(*cell, price);
    return true;
}

// Plants without charge, whitelist check or plant_placed signal, and replaces a standing plant.
// attack_attached is still emitted if the plant has an attack.
PlacedPlant* Placement::place_plant_for_restore(PlantCell* cell, const std::string& plant_id) {
    if (!cell)
        return nullptr;
    if (!PlantRoster::is_known(plant_id)) {
        log_unknown_plant(plant_id);
        return nullptr;
    }
    if (PlacedPlant* standing = plant_on(cell)) {
        take_off_map(*standing);
        drop_entry(cell);
    }
    return put_plant(*cell, plant_id);
}

void Placement::remove_plant_from_cell(PlantCell* cell) {
    // Looked up before the entry is dropped, since plant_on finds the plant through that entry.
    PlacedPlant* standing = plant_on(cell);
    drop_entry(cell);
    if (standing)
        take_off_map(*standing);
}

void Placement::take_off_map(PlacedPlant& plant) {
    plant.remove_later();
    // The plant is removed later, so its attack is taken off the list at once. Empty handles are
    // swept out in the same pass.
    std::erase_if(attacks_, [&plant](const engine::Handle<PlantAttackBase>& attack) {
        return !attack || attack->parent() == &plant;
    });
}

PlacedPlant* Placement::put_plant(PlantCell& cell, const std::string& plant_id) {
    auto made = std::make_unique<PlacedPlant>();
    made->set_plant_id(plant_id);
    made->set_plant_texture(std::string(PlantRoster::texture_for(plant_id)));
    PlacedPlant* plant = cell.add_child(std::move(made));
    plant->fit_to_cell(cell.size());
    // Recorded before the attack is attached, so a listener to attack_attached already finds the
    // plant on its cell.
    record_.push_back({&cell, plant});
    plant->destroyed_by_beetle.connect(
        sigc::mem_fun(*this, &Placement::on_plant_destroyed_by_beetle));
    const int level =
        PlantRoster::plant_level(services_ ? &services_->run_state : nullptr, plant_id);
    // A plant for which no attack is built still stands on its cell, just without an entry in
    // attacks_.
    if (auto attack = PlantRoster::build_attack(plant_id, level))
        attach_attack(*plant, cell, std::move(attack), level);
    return plant;
}

void Placement::attach_attack(PlacedPlant& plant, PlantCell& cell,
                              std::unique_ptr<PlantAttackBase> attack, int level) {
    // The level first: the component applies its level row when it enters the map.
    attack->level = level;
    PlantAttackBase* attached = plant.add_child(std::move(attack));
    attached->setup(&cell, enemies_);
    attacks_.emplace_back(attached);
    // Each strike of the attack makes the picture of its own plant squash.
    attached->struck.connect(sigc::mem_fun(plant, &PlacedPlant::squash));
    // A mushroom's income does not go to the wallet here; it is passed to the drops at the place
    // it was produced.
    if (auto* mushroom = dynamic_cast<MushroomIncome*>(attached)) {
        mushroom->coin_produced.connect(sigc::mem_fun(*this, &Placement::on_mushroom_coins));
        mushroom->diamond_produced.connect(sigc::mem_fun(*this, &Placement::on_mushroom_diamonds));
    }
    attack_attached.emit(*attached);
}

void Placement::on_mushroom_coins(engine::Vec2 at_global, int count) {
    drops_.spawn_coins(at_global, count);
}

void Placement::on_mushroom_diamonds(engine::Vec2 at_global, int count) {
    drops_.spawn_diamonds(at_global, count);
}

// The plant emits this before it asks for its own removal, so its entry is found by comparing
// handles and not by a removal mark. Its attack stays in attacks_ until drop_gone_attacks sees
// that the parent is being removed.
void Placement::on_plant_destroyed_by_beetle(PlacedPlant* plant) {
    const engine::Handle<PlacedPlant> gone(plant);
    for (const auto& cell : cells_) {
        const Entry* entry = entry_of(cell.get());
        if (entry && entry->plant == gone) {
            drop_entry(cell.get());
            // The entry pointer is no longer valid once the entry is dropped, so the search ends
            // here.
            return;
        }
    }
}

// --- seeding ---

void Placement::auto_seed_random_plants(int seed_count) {
    if (seeded_)
        return;
    // Set before any work, so a call that finds no empty cell also uses up the one seeding.
    seeded_ = true;
    std::vector<std::string> plants = seed_plants();
    engine::RandomSource* rng = random();
    // Without a random source, plants and cells are paired in their listed order.
    if (rng)
        rng->shuffle(plants);
    std::vector<size_t> empty_cells;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (PlantCell* cell = cells_[i].get(); cell && !plant_on(cell))
            empty_cells.push_back(i);
    }
    if (empty_cells.empty()) {
        spdlog::warn("[BattleMap] vital_vegetable: 没有空 cell 安置种子植物。");
        return;
    }
    if (rng)
        rng->shuffle(empty_cells);
    // The smallest of the three limits wins: 5 seeds asked for, 3 empty cells and 4 plants give 3.
    // A negative request is raised to 0 before the cast, which would otherwise turn it into a huge
    // number.
    const size_t count =
        std::min({static_cast<size_t>(std::max(seed_count, 0)), empty_cells.size(), plants.size()});
    // Uses the restoring path, so seeds cost nothing and pass over the cells' whitelists.
    for (size_t k = 0; k < count; ++k)
        place_plant_for_restore(cells_[empty_cells[k]].get(), plants[k]);
}

// Takes the known plants of the chosen loadout in order, each once: an id listed twice is kept at
// its first place.
std::vector<std::string> Placement::seed_plants() const {
    std::vector<std::string> plants;
    if (services_) {
        for (const std::string& plant_id : services_->run_state.selected_loadout) {
            if (PlantRoster::is_known(plant_id) &&
                std::find(plants.begin(), plants.end(), plant_id) == plants.end())
                plants.push_back(plant_id);
        }
    }
    // Also reached when the loadout holds nothing but unknown ids, or when no services are
    // attached.
    if (plants.empty())
        plants.assign(FALLBACK_SEEDS.begin(), FALLBACK_SEEDS.end());
    return plants;
}

engine::RandomSource* Placement::random() const {
    return services_ ? &services_->random : nullptr;
}

}  // namespace game
