#pragma once

#include <sigc++/signal.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/element.hpp"
#include "engine/data/value.hpp"
#include "engine/math/vec2.hpp"
#include "game/app/run_report.hpp"
#include "game/battle/battle_drops.hpp"
#include "game/battle/battle_overlays.hpp"
#include "game/battle/battle_snapshot.hpp"
#include "game/battle/battle_sounds.hpp"
#include "game/battle/battle_waves.hpp"
#include "game/battle/cart_collisions.hpp"
#include "game/battle/castle.hpp"
#include "game/battle/cell_layout_editor.hpp"
#include "game/battle/enemy_roster.hpp"
#include "game/battle/hero_skill.hpp"
#include "game/battle/hit_flash_limit.hpp"
#include "game/battle/hud_cues.hpp"
#include "game/battle/item_effects.hpp"
#include "game/battle/level_def.hpp"
#include "game/battle/next_wave_preview.hpp"
#include "game/battle/night_light.hpp"
#include "game/battle/placement.hpp"
#include "game/battle/plant_buffs.hpp"
#include "game/battle/plant_hazards.hpp"
#include "game/battle/random_events.hpp"
#include "game/battle/talents.hpp"
#include "game/battle/wallet.hpp"
#include "game/battle/weather.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

class Services;

// The controller of one battle: the root of every battle map layout. It runs the start-up in
// a fixed order once the layout and all its elements are set up, and from then on owns
// everything on the map. Each concern lives in its own member: the wallet, the castle, the
// kill drops, the live enemy list, the waves, the plants, the hero, the talent, the weather,
// the plant hazards, the overlays and the random event cards.
//
// Direct children by name: Background, GridLayer, WheelLayer, CoinLayer, HeroLayer, the
// readouts CoinLabel, DiamondLabel, HpLabel, WaveLabel, TimerLabel, the buttons EditToggle,
// SaveButton, SettingsButton, PauseButton, ShopButton, SpeedButton, the WaveManager, the
// spawners CaterpillarDemo, CockroachDemo, AntDemo (SnailDemo, BeetleDemo) and the route
// holders a level asks for (RouteCatEdit, RouteRoachEdit, RouteSnailEdit, RouteCartEdit);
// a CartEscort when the map has an escort cart.
class BattleMap : public engine::Element, public RunReport::Reporting {
public:
    BattleMap();

    // --- settings (the layout may set them) ---
    // Above 0: the level played whatever the run state says.
    int fixed_level = 0;
    std::string settings_scene_path = "scenes/settings";
    std::string pause_menu_scene_path = "scenes/pause_menu";
    std::string shop_scene_path = "scenes/shop";
    std::string victory_scene_path = "scenes/victory";
    std::string defeat_scene_path = "scenes/defeat";
    std::string random_event_scene_path = "scenes/random_event_overlay";

    // fixed_level when above 0, else the run state's selected_level when above 0, else 1.
    int _current_level() const;
    // The record of the current level, looked up once; a level that is not playable plays
    // by the first level's record (logged).
    const LevelDef& level_def() const;
    void _apply_level_assets();

    // --- wallet and castle ---
    int get_coins() const { return wallet_.coins(); }
    int get_diamonds() const { return wallet_.diamonds(); }
    int get_castle_hp() const { return castle_.hit_points(); }
    int get_castle_shield() const { return castle_.shield(); }
    int get_max_castle_hp() const { return castle_.maximum(); }
    void apply_castle_damage(int amount) { castle_.apply_damage(amount); }
    int _castle_damage_for(const EnemyBase& enemy) const;
    void _spawn_coins(engine::Vec2 at_global, int count) { drops_.spawn_coins(at_global, count); }
    void _spawn_diamonds(engine::Vec2 at_global, int count) {
        drops_.spawn_diamonds(at_global, count);
    }
    void _update_hp_hud() const { castle_.update_hud(); }

    // --- live enemies ---
    void register_enemy(EnemyBase* enemy) { roster_.register_enemy(enemy); }
    void unregister_enemy(EnemyBase* enemy) { roster_.unregister_enemy(enemy); }
    EnemyList get_enemies() const { return roster_.get_enemies(); }

    // --- plants ---
    static constexpr int PLANT_COST = Placement::PLANT_COST;
    static constexpr int REPLANT_COST = Placement::REPLANT_COST;
    std::vector<PlantCell*> get_cells() const { return placement_.cells(); }
    // Planting with payment, as if the player had chosen the plant on that cell.
    bool place_plant(PlantCell* cell, const std::string& plant_id) {
        return placement_.place_plant(cell, plant_id);
    }
    bool _place_plant_at(PlantCell* cell, const std::string& plant_id) {
        return placement_.place_plant_at(cell, plant_id);
    }
    PlacedPlant* _place_plant_for_restore(PlantCell* cell, const std::string& plant_id) {
        return placement_.place_plant_for_restore(cell, plant_id);
    }
    void _remove_plant_from_cell(PlantCell* cell) { placement_.remove_plant_from_cell(cell); }
    void _auto_seed_random_plants(int seed_count) {
        placement_.auto_seed_random_plants(seed_count);
    }
    PlantCell* _cells_by_name(std::string_view cell_name) const {
        return placement_.cell_by_name(cell_name);
    }
    void _on_plant_destroyed_by_beetle(PlacedPlant* plant) {
        placement_.on_plant_destroyed_by_beetle(plant);
    }

    // --- saving and continuing ---
    engine::Value::Map get_save_snapshot() { return snapshot_.take(services()); }
    void _apply_pending_restore() { snapshot_.apply_pending_restore(); }
    void _restore_from_save(const engine::Value::Map& snapshot) {
        snapshot_.restore_from_save(snapshot);
    }
    void _restore_enemy(const engine::Value::Map& entry) { snapshot_.restore_enemy(entry); }

    Wallet& wallet() { return wallet_; }
    Castle& castle() { return castle_; }
    Placement& placement() { return placement_; }
    BattleDrops& drops() { return drops_; }
    HeroSkill& hero() { return hero_; }
    Talents& talents() { return talents_; }
    PlantBuffs& buffs() { return buffs_; }
    ItemEffects& items() { return items_; }
    // The shop's purchase: paid and applied, or refused without a change.
    bool purchase_item(std::string_view item_id) { return items_.purchase_item(item_id); }
    BattleOverlays& overlays() { return overlays_; }
    RandomEvents& events() { return events_; }
    Weather& weather() { return weather_; }
    PlantHazards& hazards() { return hazards_; }
    CartCollisions& cart() { return cart_; }
    // Writes the current level's cell layout file (the save button's press).
    bool save_layout() { return layout_editor_.save_layout(); }

    // --- report ---
    std::string report_key() const override { return "battle"; }
    nlohmann::json report() const override;
    nlohmann::json buffs_report() const;

    void entered() override;
    void exiting() override;
    void step(double dt) override;

    sigc::signal<void(int coins)> coins_changed;
    sigc::signal<void(int diamonds)> diamonds_changed;
    sigc::signal<void(int new_hp)> castle_hp_changed;
    // A change left the castle at 0 hit points: the defeat overlay opens unless an ending
    // is already shown.
    sigc::signal<void()> defeated;
    // A cell was tapped; its centre in WheelLayer coordinates.
    sigc::signal<void(engine::Vec2 at)> cell_clicked;
    // The picker's choice, after the battle handled it.
    sigc::signal<void(const std::string& plant_id)> plant_selected;
    // The cell does not take that plant.
    sigc::signal<void(const std::string& plant_id, PlantCell* cell)> plant_denied;
    // Too few coins; `cost` is the price that was needed.
    sigc::signal<void(PlantCell* cell, int cost)> plant_funds_rejected;

private:
    void set_up_battle();
    Services* services() const;
    void attach_concerns();
    void start_battle_music();
    void take_restore_save();
    void reset_owned_plants();
    void hook_wave_system();
    void watch_for_defeat();
    void show_castle_and_wallet();
    void attach_items();
    void set_up_hero();
    void apply_talent();
    void warn_of_missing_parts() const;

    void _on_enemy_died(EnemyBase* enemy);
    void _on_enemy_left(EnemyBase* enemy);
    void on_castle_hp_changed(int new_hp);

    Wallet wallet_{coins_changed, diamonds_changed};
    Castle castle_{castle_hp_changed};
    BattleDrops drops_{wallet_};
    EnemyRoster roster_;
    HitFlashLimit flash_limit_{roster_};
    Placement placement_{
        {cell_clicked, plant_selected, plant_denied, plant_funds_rejected}, wallet_, drops_};
    BattleWaves waves_;
    NextWavePreview next_wave_{waves_};
    BattleSnapshot snapshot_{{*this, wallet_, castle_, placement_, roster_, waves_}};
    HeroSkill hero_{castle_};
    PlantBuffs buffs_{placement_};
    Talents talents_{{wallet_, castle_, drops_, placement_, waves_, buffs_}};
    ItemEffects items_{{wallet_, castle_, roster_, buffs_, placement_, talents_}};
    BattleOverlays overlays_;
    RandomEvents events_{{wallet_, castle_, placement_, buffs_, drops_, waves_, overlays_, items_}};
    Weather weather_{roster_, placement_, buffs_};
    PlantHazards hazards_{placement_};
    CartCollisions cart_{hero_};
    CellLayoutEditor layout_editor_{placement_, weather_};
    BattleSounds sounds_{{placement_, drops_, roster_, castle_, waves_, overlays_}};
    HudCues hud_cues_{wallet_, placement_, waves_};
    NightLight night_;
    mutable const LevelDef* level_def_ = nullptr;
    int kills_ = 0;
    int arrivals_ = 0;
};

}  // namespace game
