#pragma once

#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "game/enemies/enemy_view.hpp"
#include "game/screens/plant_card.hpp"

namespace engine {
class Element;
class RandomSource;
}  // namespace engine

namespace game {

class BattleDrops;
class PlacedPlant;
class PlantAttackBase;
class PlantCell;
class PlantSelectorWheel;
class Services;
class Wallet;

// The battle's plants: the cells, the record of which plant stands on which cell, the
// plant picker, and the plants' attack components. A tap on a cell opens the picker there;
// the chosen plant is planted for PLANT_COST coins, or REPLANT_COST when it replaces a plant
// still standing. The plant-eating boss removes plants without telling anyone, so an entry
// whose plant is gone is dead: every operation treats it as an empty cell and drops it.
class Placement : public sigc::trackable {
public:
    static constexpr int PLANT_COST = 5;
    static constexpr int REPLANT_COST = 3;
    static constexpr const char* PICKER_LAYOUT = "scenes/plant_selector_wheel";
    // Seeded when the loadout holds no plant.
    static constexpr std::array<std::string_view, 4> FALLBACK_SEEDS{"pepper", "pumpkin", "onion",
                                                                    "corn"};

    // The battle's events this concern emits.
    struct Events {
        // A cell was tapped; its centre in WheelLayer coordinates.
        sigc::signal<void(engine::Vec2)>& cell_clicked;
        // The picker's choice, passed on after the battle handled it.
        sigc::signal<void(const std::string&)>& plant_selected;
        sigc::signal<void(const std::string&, PlantCell*)>& plant_denied;
        // Too few coins; the price that was needed.
        sigc::signal<void(PlantCell*, int)>& plant_funds_rejected;
    };

    Placement(Events events, Wallet& wallet, BattleDrops& drops);
    ~Placement();
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;

    // The services (levels, loadout, click, randomness; may be null) and the enemy list the
    // attack components watch.
    void attach(Services* services, EnemyView enemies);

    // Start-up: the PlantCell children of the grid layer in child order, each tap heard.
    void collect_cells(const engine::Element* grid_layer);
    // Start-up: the picker, made inside the wheel layer; with `icon_ring` its cards wear the
    // icon ring. Without its layout the battle has no picker (logged).
    void create_picker(engine::Element* wheel_layer, bool icon_ring);

    std::vector<PlantCell*> cells() const;
    // The first cell with that element name, or null.
    PlantCell* cell_by_name(std::string_view name) const;
    PlantCell* pending_cell() const;
    PlantSelectorWheel* picker() const;

    // The plant standing on the cell, or null; a dead entry is dropped.
    PlacedPlant* plant_on(PlantCell* cell);
    // The price of planting on the cell now.
    int price_for(PlantCell* cell);
    // Every cell the record holds an entry for, dead entries too, in planting order.
    std::vector<PlantCell*> recorded_cells() const;
    // The attack components of the standing plants, in the order they were attached.
    std::vector<PlantAttackBase*> attack_components();
    // The same components one by one, without making a list: for what runs every frame.
    template <class Visit>
    void for_each_attack(Visit&& visit) {
        drop_gone_attacks();
        for (const auto& attack : attacks_)
            visit(*attack.get());
    }
    // Element name of each cell with a standing plant, to that plant's id.
    std::map<std::string, std::string> plants_by_cell() const;

    // Planting with payment as if the player had chosen the plant on that cell, with the
    // same events and log lines; false for no cell, a plant the cell does not take, an
    // unknown plant id and too few coins.
    bool place_plant(PlantCell* cell, const std::string& plant_id);
    // Pays and plants, replacing a standing plant; false, and nothing changes, when the coins
    // do not reach the price.
    bool place_plant_at(PlantCell* cell, const std::string& plant_id);
    // Planting for free whatever the cell's rules, replacing a standing plant; null for no
    // cell or an unknown plant id.
    PlacedPlant* place_plant_for_restore(PlantCell* cell, const std::string& plant_id);
    // Empties the cell, taking a standing plant and its attack off the map.
    void remove_plant_from_cell(PlantCell* cell);
    // Plants up to `seed_count` different loadout plants for free on random empty cells;
    // once per battle.
    void auto_seed_random_plants(int seed_count);
    // The third beetle strike: the first cell holding the plant becomes empty.
    void on_plant_destroyed_by_beetle(PlacedPlant* plant);

    // A plant's attack component has just been attached, set up and listed.
    sigc::signal<void(PlantAttackBase&)> attack_attached;
    // A paid planting took place on the cell, for that price.
    sigc::signal<void(PlantCell&, int)> plant_placed;

private:
    // Forgets components that are gone or leave with their plant at the end of the frame.
    void drop_gone_attacks();

    struct Entry {
        engine::Handle<PlantCell> cell;
        engine::Handle<PlacedPlant> plant;
    };

    Entry* entry_of(const PlantCell* cell);
    void drop_entry(const PlantCell* cell);
    void on_cell_clicked(PlantCell* cell, engine::Vec2 center_global);
    void on_plant_chosen(const std::string& plant_id);
    void pass_on_choice(const std::string& plant_id);
    void on_picker_closed();
    // The choice on a cell: refusals with their events and log lines, else paid planting.
    bool choose(PlantCell& cell, const std::string& plant_id);
    void take_off_map(PlacedPlant& plant);
    PlacedPlant* put_plant(PlantCell& cell, const std::string& plant_id);
    void attach_attack(PlacedPlant& plant, PlantCell& cell, std::unique_ptr<PlantAttackBase> attack,
                       int level);
    std::optional<PlantCard::Offer> offer_for(const std::string& plant_id);
    std::vector<std::string> seed_plants() const;
    // The game's random source, or null without services: seeding then takes the plants
    // and the empty cells in order.
    engine::RandomSource* random() const;
    void on_mushroom_coins(engine::Vec2 at_global, int count);
    void on_mushroom_diamonds(engine::Vec2 at_global, int count);

    Events events_;
    Wallet& wallet_;
    BattleDrops& drops_;
    Services* services_ = nullptr;
    EnemyView enemies_;
    std::vector<engine::Handle<PlantCell>> cells_;
    std::vector<Entry> record_;
    engine::Handle<PlantCell> pending_cell_;
    engine::Handle<engine::Element> wheel_layer_;
    engine::Handle<PlantSelectorWheel> picker_;
    std::vector<engine::Handle<PlantAttackBase>> attacks_;
    bool seeded_ = false;
};

}  // namespace game
