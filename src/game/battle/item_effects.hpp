#pragma once

#include <sigc++/trackable.h>

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {
class Clock;
class Element;
class RandomSource;
}  // namespace engine

namespace game {

class Castle;
class EnemyBase;
class EnemyRoster;
class FrostMarks;
class Placement;
class PlantBuffs;
class Talents;
class Wallet;

// The shop's items in a battle: buying one for battle coins and what each does at once. Ice
// slows every enemy and, for a few wall-clock seconds, every newcomer too; the nut and the
// bomb hurt every enemy but the two boss kinds; the pot and the aegis mend and shield the
// castle; the leaves go to the plant buffs; the random box applies another item and names it.
// Wall-clock windows run on while the shop keeps the battle paused.
class ItemEffects : public sigc::trackable {
public:
    static constexpr double ICE_SLOW_MULTIPLIER = 0.5;
    static constexpr double ICE_SLOW_DURATION = 5.0;
    static constexpr double ICE_WINDOW = 5.0;
    static constexpr int HEAL_POT_AMOUNT = 2;
    static constexpr double EXPLOSION_NUT_FRACTION = 0.5;
    static constexpr int SHIELD_AEGIS_AMOUNT = 2;
    // What the random box and the ruin chest draw from: every item but the box.
    static constexpr std::array<std::string_view, 7> RANDOM_BOX_POOL{
        "ice_mushroom", "explosion_nut", "heal_pot",  "shield_aegis",
        "speed_leaf",   "screen_bomb",   "power_leaf"};

    struct Concerns {
        Wallet& wallet;
        Castle& castle;
        EnemyRoster& roster;
        PlantBuffs& buffs;
        Placement& placement;
        const Talents& talents;
    };

    explicit ItemEffects(Concerns concerns);

    // Start-up: wall-clock time from the map's stage; the leaf and frost marks, blasts and
    // notices go on the map; draws from `random` (may be null: the first entry of the pool
    // is drawn).
    void attach(engine::Element& map, engine::RandomSource* random);

    // Pays for the item and applies it; false, and nothing changes, while the talent blocks
    // items (logged), for an id without a price and for too few coins.
    bool purchase_item(std::string_view item_id);
    // The item's effect, free of charge.
    void apply_item_effect(std::string_view item_id);
    // One entry of the random box pool, uniformly.
    std::string_view draw_from_pool();

    bool ice_window_open() const;
    // The running leaves and the open ice window, by item id.
    std::vector<std::string_view> active() const;

    // The kinds the nut and the bomb leave alone; the plant-eating dinosaur is not one.
    static bool spared_by_blasts(const EnemyBase& enemy);

private:
    double now() const;
    void on_enemy_registered(EnemyBase* enemy);
    void freeze(EnemyBase& enemy);
    void freeze_enemies();
    void blast_enemies(double fraction_of_health);
    void heal_castle();
    void shield_castle();
    void open_random_box();
    void show_blast() const;

    Concerns concerns_;
    engine::Handle<engine::Element> map_;
    engine::Handle<FrostMarks> frost_;
    const engine::Clock* clock_ = nullptr;
    engine::RandomSource* random_ = nullptr;
    double ice_window_end_ = 0.0;
};

}  // namespace game
