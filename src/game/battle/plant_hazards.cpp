/*
 * Runs up to two repeating timers, one putting plants to sleep and one sending shells at them.
 * Each tick gathers the standing plants through the placement and picks one victim. Sleep is
 * marked both on the plant and on its attack components, and sleepers_ holds the connection that
 * hears the waking tap. set_up() has to run before a shell can fly, because shells are made as
 * children of the map it stores.
 */
#include "game/battle/plant_hazards.hpp"

#include <sigc++/functors/mem_fun.h>

#include <algorithm>

#include "engine/anim/timer.hpp"
#include "engine/core/random_source.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/battle/beetle_projectile.hpp"
#include "game/battle/hazard_marks.hpp"
#include "game/battle/level_def.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/placement.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/plants/plant_attack_base.hpp"

namespace game {

PlantHazards::PlantHazards(Placement& placement) : placement_(placement) {}

void PlantHazards::set_up(engine::Element& map, const LevelDef& level,
                          engine::RandomSource* random) {
    map_ = &map;
    random_ = random;
    if (level.sleeping_plants)
        start_timer(map, "PlantSleepTimer", SLEEP_INTERVAL, &PlantHazards::sleep_tick);
    if (level.beetle_strikes)
        start_timer(map, "BeetleAttackTimer", BEETLE_ATTACK_INTERVAL, &PlantHazards::beetle_tick);
    // A level with neither hazard needs no marks. The map and the random source are stored by now,
    // so the public ticks still work when called directly.
    if (!level.sleeping_plants && !level.beetle_strikes)
        return;
    const auto* top_bar = map.find_as<engine::UiElement>("TopBar");
    map.emplace_child<HazardMarks>(*this, top_bar ? top_bar->global_rect().bottom() : 0.0f);
}

void PlantHazards::start_timer(engine::Element& map, const char* name, double interval,
                               void (PlantHazards::*tick)()) {
    auto* timer = map.emplace_child<engine::Timer>(interval, true);
    timer->set_name(name);
    timer->timeout.connect(sigc::mem_fun(*this, tick));
    timer->start();
}

const std::vector<PlacedPlant*>& PlantHazards::standing_plants() const {
    // One vector serves every call, so an earlier result changes with the next call. A caller that
    // filters or keeps the list must copy it, as sleep_tick() does.
    standing_.clear();
    for (PlantCell* cell : placement_.cells()) {
        if (PlacedPlant* plant = placement_.plant_on(cell))
            standing_.push_back(plant);
    }
    return standing_;
}

PlacedPlant* PlantHazards::pick(const std::vector<PlacedPlant*>& candidates) {
    if (candidates.empty())
        return nullptr;
    // The upper bound is the last index: three candidates ask for 0 to 2. The empty check above
    // keeps it from becoming -1.
    const auto last = static_cast<int64_t>(candidates.size()) - 1;
    return candidates[static_cast<size_t>(random_ ? random_->integer(0, last) : 0)];
}

void PlantHazards::sleep_tick() {
    std::vector<PlacedPlant*> awake = standing_plants();
    std::erase_if(awake, [](const PlacedPlant* plant) { return plant->is_sleeping(); });
    PlacedPlant* plant = pick(awake);
    if (!plant)
        return;
    // A plant can leave the map while asleep, without a tap to remove its entry, so dead entries
    // are cleared before a new one is added.
    std::erase_if(sleepers_, [](const Sleeper& sleeper) { return !sleeper.plant; });
    // The connection is kept so that waking can cut it; otherwise a plant that falls asleep twice
    // would be heard twice.
    sleepers_.push_back({plant, plant->sleep_clicked.connect(
                                    sigc::mem_fun(*this, &PlantHazards::on_sleep_clicked))});
    plant->set_sleeping(true);
    set_attack_sleeping(*plant, true);
}

void PlantHazards::on_sleep_clicked(PlacedPlant* plant) {
    const engine::Handle<PlacedPlant> woken(plant);
    std::erase_if(sleepers_, [&woken](Sleeper& sleeper) {
        if (sleeper.plant != woken)
            return false;
        // Erasing the entry alone would leave the slot connected, since destroying a
        // sigc::connection does not disconnect it.
        sleeper.woken.disconnect();
        return true;
    });
    set_attack_sleeping(*plant, false);
}

void PlantHazards::set_attack_sleeping(const PlacedPlant& plant, bool sleeping) {
    for (PlantAttackBase* attack : placement_.attack_components()) {
        // An attack component belongs to the plant it is a direct child of; a plant with several
        // gets the flag on each.
        if (attack->parent() == &plant)
            attack->is_sleeping = sleeping;
    }
}

void PlantHazards::beetle_tick() {
    engine::Element* map = map_.get();
    PlacedPlant* plant = pick(standing_plants());
    if (!map || !plant)
        return;
    auto* shell = map->emplace_child<BeetleProjectile>();
    shell->set_global_position(shell_start(*map));
    shell->setup(plant);
}

engine::Vec2 PlantHazards::shell_start(const engine::Element& map) const {
    const engine::Element* beetle = map.find_descendant(BEETLE_NAME);
    // The fallback point is in the map's coordinates and is converted, because the shell is placed
    // by its global position.
    return beetle ? beetle->global_position() : map.to_global(FALLBACK_SHELL_START);
}

std::vector<std::string> PlantHazards::sleeping_cells() const {
    std::vector<std::string> cells;
    for (const PlacedPlant* plant : standing_plants()) {
        // The cell's name is read from the plant's parent, so a plant without a parent is left
        // out.
        if (plant->is_sleeping() && plant->parent())
            cells.push_back(plant->parent()->name());
    }
    return cells;
}

std::map<std::string, int> PlantHazards::beetle_hits() const {
    std::map<std::string, int> hits;
    for (const PlacedPlant* plant : standing_plants()) {
        // Plants without hits are left out: two hits on the plant in Cell3 and none elsewhere give
        // only Cell3 with 2.
        if (plant->get_beetle_hit_count() > 0 && plant->parent())
            hits[plant->parent()->name()] = plant->get_beetle_hit_count();
    }
    return hits;
}

}  // namespace game
