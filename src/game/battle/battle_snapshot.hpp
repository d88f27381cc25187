#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/data/value.hpp"
#include "game/battle/battle_waves.hpp"
#include "game/services/saved_battle.hpp"

namespace engine {
class Element;
}

namespace game {

class Castle;
class EnemyRoster;
class Placement;
class Services;
class Wallet;

// The battle's share of saving and continuing. The snapshot holds what a continued battle
// needs: the run state's four choices, the wave and its clock, the wallet, the castle, the
// plants by cell and every live enemy with its place on its route and its timed slow and
// vulnerability. Everything else (talent, weather, items, attack cooldowns, burns, stuns,
// the hero's charge) starts fresh in a continued battle.
//
// A snapshot handed over to the battle is kept from start-up step 2 and applied at step 18,
// once; restored enemies join their spawner again, so a later snapshot names the same parent
// and their coordinates mean the same map points.
class BattleSnapshot {
public:
    static constexpr std::string_view SELECTED_LEVEL = SavedBattle::SELECTED_LEVEL;
    static constexpr std::string_view SELECTED_DIFFICULTY = SavedBattle::SELECTED_DIFFICULTY;
    static constexpr std::string_view SELECTED_CHARACTER = SavedBattle::SELECTED_CHARACTER;
    static constexpr std::string_view SELECTED_LOADOUT = SavedBattle::SELECTED_LOADOUT;
    static constexpr std::string_view CURRENT_WAVE = "current_wave";
    static constexpr std::string_view WAVE_TIME_LEFT = "wave_time_left";
    static constexpr std::string_view COINS = "coins";
    static constexpr std::string_view DIAMONDS = "diamonds";
    static constexpr std::string_view CASTLE_HP = "castle_hp";
    static constexpr std::string_view CASTLE_SHIELD = "castle_shield";
    static constexpr std::string_view MAX_CASTLE_HP = "max_castle_hp";
    static constexpr std::string_view PLACED_PLANTS = "placed_plants";
    static constexpr std::string_view ENEMIES = "enemies";
    // Keys of a plant entry.
    static constexpr std::string_view CELL = "cell";
    static constexpr std::string_view PLANT_ID = "plant_id";
    // Keys of an enemy entry.
    static constexpr std::string_view SCENE = "scene";
    static constexpr std::string_view PARENT = "parent";
    static constexpr std::string_view WAYPOINTS = "waypoints";
    static constexpr std::string_view POSITION = "position";
    static constexpr std::string_view TARGET_INDEX = "target_index";
    static constexpr std::string_view HEALTH = "health";
    static constexpr std::string_view SLOW_MULTIPLIER = "slow_multiplier";
    static constexpr std::string_view SLOW_TIMER = "slow_timer";
    static constexpr std::string_view VULNERABILITY_MULTIPLIER = "vulnerability_multiplier";
    static constexpr std::string_view VULNERABILITY_TIMER = "vulnerability_timer";
    // The parent an enemy entry without one is put under.
    static constexpr std::string_view DEFAULT_PARENT = "CaterpillarDemo";
    // A saved wallet holds at most this much of each, so that drops on top cannot overflow.
    static constexpr int MAX_WALLET_AMOUNT = 1'000'000'000;
    // Far beyond any battle's crowd; a file listing more would only stall the start-up.
    static constexpr size_t MAX_RESTORED_ENEMIES = 2000;

    // What the snapshot reads and restores; all of it belongs to the battle map.
    struct Parts {
        engine::Element& map;
        Wallet& wallet;
        Castle& castle;
        Placement& placement;
        EnemyRoster& roster;
        BattleWaves& waves;
    };

    explicit BattleSnapshot(Parts parts);

    // Start-up step 2: the handed-over restore_save becomes the pending snapshot when it is a
    // map; it leaves the store in every case.
    void take_handed_over(Services* services);
    // A snapshot was handed over at start-up, whether or not it has been applied yet.
    bool continues_save() const { return continues_save_; }
    // Start-up step 13: where the pending snapshot's wave resumes; nothing for a fresh battle.
    std::optional<WaveResume> wave_resume() const;
    // Start-up step 18: restores from the pending snapshot, which is emptied first.
    void apply_pending_restore();

    // The battle as it stands, for the settings overlay's save. Dead plant entries are
    // dropped from the placement record on the way.
    engine::Value::Map take(const Services* services);
    void restore_from_save(const engine::Value::Map& snapshot);
    void restore_enemy(const engine::Value::Map& entry);

private:
    void restore_wallet_and_castle(const engine::Value::Map& snapshot);
    void restore_plants(const engine::Value::List& entries);
    void restore_enemies(const engine::Value::List& entries);
    void restore_plant(const engine::Value::Map& entry);
    engine::Element& parent_named(std::string_view name) const;

    Parts parts_;
    std::optional<engine::Value::Map> pending_;
    bool continues_save_ = false;
};

}  // namespace game
