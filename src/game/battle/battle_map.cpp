/*
 * Runs one battle by wiring its parts together and leaving the detailed rules to them. entered()
 * goes through the whole start-up, and after it the roster's signals drive the play: a death goes
 * to the random events and the drops, an arrival damages the castle, and a castle at 0 hit points
 * emits `defeated`. The services come from the stage and may be absent, in which case the parts
 * that need them are skipped or handed null.
 */
#include "game/battle/battle_map.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <map>

#include "engine/core/stage.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/castle_shake.hpp"
#include "game/battle/level_assets.hpp"
#include "game/battle/levels.hpp"
#include "game/battle/range_preview.hpp"
#include "game/battle/starting_funds.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/enemies/enemy_spawner.hpp"
#include "game/services/services.hpp"

namespace game {

BattleMap::BattleMap() : engine::Element("BattleMap") {
    // Connected at construction, ahead of the start-up, so the handlers are in place before the
    // first wave can start.
    roster_.enemy_died.connect(sigc::mem_fun(*this, &BattleMap::_on_enemy_died));
    roster_.enemy_reached_castle.connect(sigc::mem_fun(*this, &BattleMap::_on_enemy_left));
}

void BattleMap::entered() {
    // The start-up waits for this call because services() goes through the stage, and an element
    // still being constructed is not on one.
    set_up_battle();
}

// Leaving the battle lifts what its overlays and the speed switch left behind.
void BattleMap::exiting() {
    overlays_.leave();
}

// The start-up, once the layout and all its elements (spawners too) are set up. Later
// steps rely on the earlier ones: wave 1 starts before the hero and the talent exist, and
// the saved values replace those shown at step 15. Steps not built yet are named where
// they belong.
void BattleMap::set_up_battle() {
    // Comes first so that the labels are attached before step 15 shows the castle and the wallet.
    attach_concerns();
    start_battle_music();                                                             // 1
    // Settles whether this is a fresh or a continued battle. reset_owned_plants(),
    // hook_wave_system() and apply_talent() ask the snapshot about it, so it has to run before
    // them.
    take_restore_save();                                                              // 2
    reset_owned_plants();                                                             // 3
    _apply_level_assets();                                                            // 4
    cart_.attach(*this);                                                              // 5
    placement_.collect_cells(find("GridLayer"));                                      // 6
    // Is handed the cells that collect_cells() gathers, so it has to follow that call.
    night_.set_up(level_def(), placement_.cells(), roster_);                          // 6
    hazards_.set_up(*this, level_def(), services() ? &services()->random : nullptr);  // 7
    weather_.set_up(*this, services());                                               // 8
    layout_editor_.set_up(*this, services(), _current_level());  // 9, and 11's edit buttons
    placement_.create_picker(find("WheelLayer"), level_def().icon_ring_picker);  // 10
    RangePreview::add_to(*this);
    overlays_.attach(*this, waves_, wallet_);
    events_.attach(*this, services() ? &services()->random : nullptr);
    sounds_.attach(*this);
    hud_cues_.attach(*this, level_def());
    CastleShake::add_to(*this, castle_);
    waves_.hook_spawners(*this, roster_);  // 12
    next_wave_.attach(*this);              // 12: follows the waves from the first
    hook_wave_system();                    // 13
    // From here on a castle_hp_changed is heard, also one emitted while a later step fills or
    // restores the castle.
    watch_for_defeat();                    // 14
    show_castle_and_wallet();              // 15
    buffs_.start(*this);                   // 16
    attach_items();                        // 16
    set_up_hero();                         // 17
    _apply_pending_restore();              // 18
    apply_talent();                        // 19
    warn_of_missing_parts();
}

// The enemies that ran into the escort cart this step, if the map has one.
void BattleMap::step(double /*dt*/) {
    // The roster is asked by the stage's step count, so without a stage there is nothing to ask
    // for.
    if (stage())
        cart_.detect(roster_.enemies_in_step(stage()->step_count()));
}

// Null when the map is off the stage; callers test the result or pass it on as it is.
Services* BattleMap::services() const {
    return stage() ? stage()->service<Services>() : nullptr;
}

void BattleMap::attach_concerns() {
    wallet_.attach_readouts(find_as<engine::Label>("CoinLabel"),
                            find_as<engine::Label>("DiamondLabel"));
    castle_.attach_readout(find_as<engine::Label>("HpLabel"),
                           find_as<engine::UiElement>("HeartIcon"));
    Services* s = services();
    // With a null random source the battle still runs, but no kill drops anything.
    drops_.attach(find("CoinLayer"), s ? &s->random : nullptr);
    placement_.attach(s, roster_.view());
}

void BattleMap::start_battle_music() {
    if (Services* s = services())
        s->bgm.play_battle();
}

void BattleMap::take_restore_save() {
    snapshot_.take_handed_over(services());
}

// A fresh battle plants every owned plant at level 1 again; a restored one keeps the levels.
void BattleMap::reset_owned_plants() {
    Services* s = services();
    if (!s || snapshot_.continues_save())
        return;
    // Bound by reference, so the 1 is written into the run state itself. That state belongs to the
    // services and not to this map, so higher levels left in it would otherwise carry over into
    // the fresh battle.
    for (auto& [plant, level] : s->run_state.owned_plants)
        level = 1;
}

int BattleMap::_current_level() const {
    // Zero and negative numbers both count as unset: fixed_level 0 with selected_level 3 gives 3,
    // and 0 with -1 gives 1.
    if (fixed_level > 0)
        return fixed_level;
    const Services* s = services();
    if (s && s->run_state.selected_level > 0)
        return s->run_state.selected_level;
    return 1;
}

const LevelDef& BattleMap::level_def() const {
    // The first call settles the record for the life of this map, so fixed_level and the run
    // state's level must be in place before it. _current_level(), by contrast, is worked out
    // afresh at each call.
    if (!level_def_)
        level_def_ = &Levels::of(_current_level());
    return *level_def_;
}

void BattleMap::_apply_level_assets() {
    LevelAssets::apply(*this, level_def());
}

void BattleMap::hook_wave_system() {
    // Hands over the snapshot's resume data while hooking the waves, well before step 18 applies
    // the rest of the save.
    waves_.hook_wave_system(*this, roster_, level_def(), snapshot_.wave_resume());
}

void BattleMap::watch_for_defeat() {
    castle_hp_changed.connect(sigc::mem_fun(*this, &BattleMap::on_castle_hp_changed));
}

void BattleMap::show_castle_and_wallet() {
    // Filled before the HUD is updated, so that the first reading shown is that of the filled
    // castle.
    castle_.fill();
    castle_.update_hud();
    castle_.remember_rest_position();
    wallet_.show();
    // The other end of StartingFunds::leave() in QuickBattle::choose(): the coins and diamonds
    // asked for on the command line reach the wallet here.
    if (Services* s = services())
        StartingFunds::take(s->hand_over, wallet_);
}

void BattleMap::attach_items() {
    Services* s = services();
    items_.attach(*this, s ? &s->random : nullptr);
}

void BattleMap::set_up_hero() {
    hero_.set_up(*this, services(), roster_.view());
}

void BattleMap::apply_talent() {
    // The second argument is true for a fresh battle and false for a continued one, whose saved
    // values were put back one step earlier.
    if (Services* s = services())
        talents_.apply_selected(s->run_state, !snapshot_.continues_save());
}

// A layout without one of these still gives a battle, only a poorer one; the log says why.
void BattleMap::warn_of_missing_parts() const {
    // The missing layer and the layer without cells exclude each other, so one cause logs one
    // line.
    if (!find("GridLayer"))
        spdlog::warn("[BattleMap] the layout has no GridLayer: there are no cells to plant on.");
    else if (placement_.cells().empty())
        spdlog::warn("[BattleMap] GridLayer holds no PlantCell: there are no cells to plant on.");
    if (!find("WheelLayer"))
        spdlog::warn("[BattleMap] the layout has no WheelLayer: there is no plant picker.");
    if (!find_as<EnemySpawner>("CaterpillarDemo"))
        spdlog::warn("[BattleMap] the layout has no CaterpillarDemo spawner: no enemies come.");
}

int BattleMap::_castle_damage_for(const EnemyBase& enemy) const {
    // Depends on the hero as well as the enemy kind, so it is worked out at each arrival and not
    // stored per enemy.
    return Castle::damage_for(enemy.kind_name(), hero_.hero_id());
}

void BattleMap::_on_enemy_died(EnemyBase* enemy) {
    ++kills_;
    // The events hear of the kill before the drops are rolled, so a coin_drop_multiplier changed
    // during on_kill() already counts for this enemy.
    events_.on_kill(*enemy);
    drops_.roll(*enemy);
}

void BattleMap::_on_enemy_left(EnemyBase* enemy) {
    // Counted whatever the damage comes to, even 0. An arrival adds no kill and rolls no drops
    // here.
    ++arrivals_;
    apply_castle_damage(_castle_damage_for(*enemy));
}

void BattleMap::on_castle_hp_changed(int new_hp) {
    // Emits again for each later change that still leaves 0 or less, so a listener must cope with
    // repeats.
    if (new_hp <= 0)
        defeated.emit();
}

nlohmann::json BattleMap::buffs_report() const {
    const PlantBuffs::Buffs now = buffs_.current();
    return {{"attack_speed", now.attack_speed},
            {"bonus_damage", now.bonus_damage},
            {"range", now.range}};
}

nlohmann::json BattleMap::report() const {
    // Looked up by name at each report; a layout without a WaveManager reports zeros for the wave
    // figures.
    const auto* waves = find_as<WaveManager>("WaveManager");
    std::map<std::string, int> enemies;
    for (const auto& enemy : roster_.get_enemies()) {
        // Null entries in the list are skipped. A kind's count starts at 0 on first sight, so two
        // enemies of one kind and one of another give the counts 2 and 1.
        if (enemy)
            ++enemies[std::string(enemy->kind_name())];
    }
    // The braces become a JSON object only because each inner list is a pair that starts with a
    // string; one entry of another shape would turn the whole into an array. Off the stage,
    // "paused" is false and "time_scale" 1.0.
    return {
        {"level", _current_level()},
        {"wave", waves ? waves->get_current_wave() : 0},
        {"total_waves", waves ? waves->total_waves() : 0},
        {"wave_time_left", waves ? waves->get_time_left() : 0.0},
        {"coins", get_coins()},
        {"diamonds", get_diamonds()},
        {"castle_hp", get_castle_hp()},
        {"castle_shield", get_castle_shield()},
        {"max_castle_hp", get_max_castle_hp()},
        {"hero", hero_.hero_id()},
        {"weather", weather_.id()},
        {"enemies", enemies},
        {"plants", placement_.plants_by_cell()},
        {"kills", kills_},
        {"arrivals", arrivals_},
        {"overlays", overlays_.open_kinds()},
        {"skill_charge", hero_.skill_charge()},
        {"talent", talents_.applied()},
        {"paused", stage() && stage()->paused()},
        {"time_scale", stage() ? stage()->time_scale() : 1.0},
        {"result", overlays_.result()},
        {"buffs", buffs_report()},
        {"event", events_.open_event()},
        {"items_active", items_.active()},
        {"sleeping", hazards_.sleeping_cells()},
        {"beetle_hits", hazards_.beetle_hits()},
        {"cart", cart_.report()},
        {"next_wave", next_wave_.report()},
    };
}

}  // namespace game
