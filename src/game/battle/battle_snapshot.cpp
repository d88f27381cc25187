/*
 * Turns a running battle into a Value::Map and rebuilds a battle from such a map. take() gathers
 * the wallet, castle, plants, active enemies, wave and run choices. In the other direction
 * take_handed_over() moves a saved map into pending_, wave_resume() reads the wave from it, and
 * apply_pending_restore() uses it up, so wave_resume() has to be called before that last step. The
 * small readers at the top supply fallbacks, and unusable plants or enemies are skipped one by
 * one, so a damaged entry does not stop the rest of the restore.
 */
#include "game/battle/battle_snapshot.hpp"

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/element.hpp"
#include "engine/core/layout_source.hpp"
#include "engine/core/stage.hpp"
#include "game/battle/castle.hpp"
#include "game/battle/enemy_roster.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/placement.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/wallet.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/snail.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

using engine::Value;

// Null means the key is absent, which lets callers tell that apart from a stored nil. The pointer
// refers into the map and is valid only as long as the entry is.
const Value* find(const Value::Map& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The value of the key; nil when absent.
const Value& at(const Value::Map& map, std::string_view key) {
    // Static because a reference to it is returned, and text() and list() hand on references taken
    // from it.
    static const Value nil;
    const Value* value = find(map, key);
    return value ? *value : nil;
}

// A whole number inside int's range; the fallback when absent or not a whole number.
int whole(const Value::Map& map, std::string_view key, int fallback) {
    const Value* value = find(map, key);
    if (!value)
        return fallback;
    const int64_t number = value->as_int(fallback);
    // Clamped while still 64 bits wide, since a plain cast would not keep the value: 3000000000
    // becomes 2147483647.
    return static_cast<int>(std::clamp<int64_t>(number, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// A hand-edited or damaged file may hold inf or nan; they read as absent.
double real(const Value::Map& map, std::string_view key, double fallback) {
    const Value* value = find(map, key);
    const double number = value ? value->as_real(fallback) : fallback;
    return std::isfinite(number) ? number : fallback;
}

// One bad coordinate rejects the whole point: (5, inf) is not kept as 5 with a repaired y.
bool is_finite_point(const Value& value) {
    if (!value.is_point())
        return false;
    const engine::Vec2 p = value.as_point();
    return std::isfinite(p.x) && std::isfinite(p.y);
}

engine::Vec2 point(const Value::Map& map, std::string_view key, engine::Vec2 fallback) {
    const Value* value = find(map, key);
    return value && is_finite_point(*value) ? value->as_point() : fallback;
}

const std::string& text(const Value::Map& map, std::string_view key) {
    return at(map, key).as_text();
}

const Value::List& list(const Value::Map& map, std::string_view key) {
    return at(map, key).as_list();
}

// Unusable points are left out and the others keep their order, so three saved points with a nan
// in the second come back as two.
std::vector<engine::Vec2> waypoints_of(const Value::Map& entry) {
    std::vector<engine::Vec2> points;
    for (const Value& item : list(entry, BattleSnapshot::WAYPOINTS)) {
        if (is_finite_point(item))
            points.push_back(item.as_point());
    }
    return points;
}

// The wave as the restore line shows it: "?" when the snapshot has none.
std::string wave_text(const Value::Map& snapshot) {
    const Value* wave = find(snapshot, BattleSnapshot::CURRENT_WAVE);
    if (!wave)
        return "?";
    // Whole and real numbers are both accepted: 3 is shown as "3" and 2.5 as "2.5".
    if (wave->is_int())
        return std::to_string(wave->as_int());
    if (wave->is_real())
        return fmt::format("{}", wave->as_real());
    return wave->is_text() ? wave->as_text() : "?";
}

Value::List point_list(const std::vector<engine::Vec2>& points) {
    Value::List list;
    list.reserve(points.size());
    for (const engine::Vec2 p : points)
        list.emplace_back(p);
    return list;
}

// These keys are the ones restore_enemy() reads back, so a field added here needs its counterpart
// there. The parent is stored by its bare name, which parent_named() looks up among the map's
// children. The maximum health is not saved; it comes from the enemy's own layout.
Value::Map enemy_entry(const EnemyBase& enemy) {
    const engine::Element* parent = enemy.parent();
    return {
        {std::string(BattleSnapshot::SCENE), Value(enemy.scene_path())},
        {std::string(BattleSnapshot::PARENT),
         Value(parent ? std::string_view(parent->name()) : BattleSnapshot::DEFAULT_PARENT)},
        {std::string(BattleSnapshot::WAYPOINTS), Value(point_list(enemy.waypoints))},
        {std::string(BattleSnapshot::POSITION), Value(enemy.position())},
        {std::string(BattleSnapshot::TARGET_INDEX), Value(enemy.get_target_index())},
        {std::string(BattleSnapshot::HEALTH), Value(enemy.get_current_health())},
        {std::string(BattleSnapshot::SLOW_MULTIPLIER), Value(enemy.get_slow_multiplier())},
        {std::string(BattleSnapshot::SLOW_TIMER), Value(enemy.get_slow_timer())},
        {std::string(BattleSnapshot::VULNERABILITY_MULTIPLIER),
         Value(enemy.get_vulnerability_multiplier())},
        {std::string(BattleSnapshot::VULNERABILITY_TIMER), Value(enemy.get_vulnerability_timer())},
    };
}

}  // namespace

// Parts holds references to the battle's pieces, so copying it is cheap, but those pieces must
// outlive this object.
BattleSnapshot::BattleSnapshot(Parts parts) : parts_(parts) {}

// Without services or a handed-over save nothing changes and the battle starts fresh.
void BattleSnapshot::take_handed_over(Services* services) {
    if (!services || !services->hand_over.has(HandOverStore::RESTORE_SAVE))
        return;
    // Taken into a local before the entry is removed. The removal comes before the type check, so
    // a value that is no map is not met again by the next battle.
    Value saved = services->hand_over.get(HandOverStore::RESTORE_SAVE);
    services->hand_over.remove(HandOverStore::RESTORE_SAVE);
    if (!saved.is_map()) {
        spdlog::warn("[BattleMap] restore_save is not a saved battle; starting fresh.");
        return;
    }
    pending_ = std::move(saved.edit_map());
    // pending_ is emptied by the restore, so this flag is what still tells afterwards that the
    // battle continues a save.
    continues_save_ = true;
}

// No value means there is no save waiting, either because none was handed over or because it has
// been applied already.
std::optional<WaveResume> BattleSnapshot::wave_resume() const {
    if (!pending_)
        return std::nullopt;
    // The defaults of WaveResume double as the fallbacks for missing or unusable fields.
    WaveResume resume;
    resume.wave = whole(*pending_, CURRENT_WAVE, resume.wave);
    resume.time_left = real(*pending_, WAVE_TIME_LEFT, resume.time_left);
    return resume;
}

void BattleSnapshot::apply_pending_restore() {
    if (!pending_)
        return;
    // Moved out and cleared before the restore begins, so a second call does nothing. The reset is
    // needed because an optional that was moved from still counts as holding a value.
    const Value::Map snapshot = std::move(*pending_);
    pending_.reset();
    restore_from_save(snapshot);
}

Value::Map BattleSnapshot::take(const Services* services) {
    Value::List plants;
    for (PlantCell* cell : parts_.placement.cells()) {
        if (const PlacedPlant* plant = parts_.placement.plant_on(cell)) {
            // A plant is saved as its cell's name and its id; nothing else about it is kept.
            plants.emplace_back(Value::Map{{std::string(CELL), Value(cell->name())},
                                           {std::string(PLANT_ID), Value(plant->plant_id())}});
        }
    }
    Value::List enemies;
    for (const auto& enemy : parts_.roster.get_enemies()) {
        // Handles whose enemy is gone and enemies no longer active are left out, so they do not
        // come back on a restore.
        if (enemy && enemy->is_active())
            enemies.emplace_back(enemy_entry(*enemy));
    }
    Value::Map snapshot{
        {std::string(COINS), Value(parts_.wallet.coins())},
        {std::string(DIAMONDS), Value(parts_.wallet.diamonds())},
        {std::string(CASTLE_HP), Value(parts_.castle.hit_points())},
        {std::string(CASTLE_SHIELD), Value(parts_.castle.shield())},
        {std::string(MAX_CASTLE_HP), Value(parts_.castle.maximum())},
        {std::string(PLACED_PLANTS), Value(std::move(plants))},
        {std::string(ENEMIES), Value(std::move(enemies))},
    };
    // Without a wave manager both keys stay absent. A later restore then falls back to the
    // WaveResume defaults and logs the wave as "?".
    if (const WaveManager* waves = parts_.waves.wave_manager()) {
        snapshot[std::string(CURRENT_WAVE)] = waves->get_current_wave();
        snapshot[std::string(WAVE_TIME_LEFT)] = waves->get_time_left();
    }
    // The run's choices are stored for other readers of the map; restore_from_save() does not read
    // them.
    if (services) {
        const RunState& run = services->run_state;
        Value::List loadout(run.selected_loadout.begin(), run.selected_loadout.end());
        snapshot[std::string(SELECTED_LEVEL)] = run.selected_level;
        snapshot[std::string(SELECTED_DIFFICULTY)] = run.selected_difficulty;
        snapshot[std::string(SELECTED_CHARACTER)] = run.selected_character;
        snapshot[std::string(SELECTED_LOADOUT)] = std::move(loadout);
    }
    return snapshot;
}

void BattleSnapshot::restore_from_save(const Value::Map& snapshot) {
    restore_wallet_and_castle(snapshot);
    // Both are references into the snapshot, which has to stay unchanged until the log line below.
    const Value::List& plants = list(snapshot, PLACED_PLANTS);
    const Value::List& enemies = list(snapshot, ENEMIES);
    restore_plants(plants);
    restore_enemies(enemies);
    // Coins and health are read back from the live objects, while the two counts are the saved
    // entries: with 10 plants saved and 2 of them skipped, the line still says 10.
    spdlog::info("[BattleMap] 已恢复存档: 波次 {}, 金币 {}, 血量 {}, 已放植物 {} 棵, 敌人 {} 只",
                 wave_text(snapshot), parts_.wallet.coins(), parts_.castle.hit_points(),
                 plants.size(), enemies.size());
}

// The maximum stays what the hero set-up made it; the saved one is not read back.
void BattleSnapshot::restore_wallet_and_castle(const Value::Map& snapshot) {
    // A missing amount keeps what the wallet holds now, and a larger one is cut to
    // MAX_WALLET_AMOUNT.
    parts_.wallet.restore(
        std::min(whole(snapshot, COINS, parts_.wallet.coins()), MAX_WALLET_AMOUNT),
        std::min(whole(snapshot, DIAMONDS, parts_.wallet.diamonds()), MAX_WALLET_AMOUNT));
    // A save without castle health gives a full castle, and one without a shield gives none.
    parts_.castle.restore(whole(snapshot, CASTLE_HP, parts_.castle.maximum()),
                          whole(snapshot, CASTLE_SHIELD, 0));
}

void BattleSnapshot::restore_plants(const Value::List& entries) {
    for (const Value& entry : entries) {
        if (entry.is_map())
            restore_plant(entry.as_map());
    }
}

// The entry is checked from cheap to specific: both texts present, the cell in this map, the plant
// in the roster. Each failure gives up this plant alone.
void BattleSnapshot::restore_plant(const Value::Map& entry) {
    const std::string& cell_name = text(entry, CELL);
    const std::string& plant_id = text(entry, PLANT_ID);
    if (cell_name.empty() || plant_id.empty())
        return;
    // Cells are matched by name, so renaming one in the layout makes older saves lose the plant
    // that stood on it.
    PlantCell* cell = parts_.placement.cell_by_name(cell_name);
    if (!cell) {
        spdlog::warn("[BattleMap] restore: 找不到 cell '{}',跳过。", cell_name);
        return;
    }
    if (!PlantRoster::is_known(plant_id)) {
        spdlog::warn("[BattleMap] restore: 未知植物 '{}',跳过。", plant_id);
        return;
    }
    parts_.placement.place_plant_for_restore(cell, plant_id);
}

void BattleSnapshot::restore_enemies(const Value::List& entries) {
    size_t restored = 0;
    for (const Value& entry : entries) {
        if (!entry.is_map())
            continue;
        // Tested before the restore, so exactly MAX_RESTORED_ENEMIES entries are tried. An entry
        // that restore_enemy() skips counts as well, which bounds the loading work a huge list can
        // cause; entries that are no map are not counted.
        if (restored == MAX_RESTORED_ENEMIES) {
            spdlog::warn("[BattleMap] restore: more than {} enemies saved; the rest are skipped.",
                         MAX_RESTORED_ENEMIES);
            return;
        }
        restore_enemy(entry.as_map());
        ++restored;
    }
}

void BattleSnapshot::restore_enemy(const Value::Map& entry) {
    const std::string& scene = text(entry, SCENE);
    // An absent parent key means the default parent.
    const std::string parent_name =
        find(entry, PARENT) ? text(entry, PARENT) : std::string(DEFAULT_PARENT);
    if (scene.empty()) {
        spdlog::warn("[BattleMap] restore: 敌人快照缺 scene 字段,跳过。");
        return;
    }
    engine::Stage* stage = parts_.map.stage();
    engine::LayoutSource* layouts = stage ? stage->layouts() : nullptr;
    // With no stage or no layouts the result is empty, so that case ends in the same warning as a
    // layout that fails to load.
    auto made = layouts ? layouts->instantiate(scene) : engine::LayoutSource::Result{};
    if (!made.element) {
        spdlog::warn("[BattleMap] restore: 无法加载敌人场景 '{}',跳过。", scene);
        return;
    }
    // The element is still owned by the result here, so returning on a wrong type destroys it.
    auto* enemy = dynamic_cast<EnemyBase*>(made.element.get());
    if (!enemy) {
        spdlog::warn("[BattleMap] restore: '{}' 实例不是 EnemyBase,跳过。", scene);
        return;
    }
    // Set before the enemy joins the tree, so its path is there from the start.
    enemy->waypoints = waypoints_of(entry);
    // A restored snail heals its neighbours like one its spawner made.
    if (auto* snail = dynamic_cast<Snail*>(enemy))
        snail->set_enemy_provider(parts_.roster.provider());
    // A unique_ptr to the base class does not convert to one of EnemyBase, so ownership is
    // released and taken up again under the cast type. This may happen only after the last early
    // return, or the element would leak.
    made.element.release();
    parent_named(parent_name).add_child(std::unique_ptr<EnemyBase>(enemy));
    // Applied after the enemy has joined the tree, so the saved values are written last. The
    // fallbacks describe an unharmed enemy: full health, multipliers of 1.0 and timers at 0.0.
    enemy->restore_state(point(entry, POSITION, {}), whole(entry, TARGET_INDEX, 1),
                         real(entry, HEALTH, enemy->max_health), real(entry, SLOW_MULTIPLIER, 1.0),
                         real(entry, SLOW_TIMER, 0.0), real(entry, VULNERABILITY_MULTIPLIER, 1.0),
                         real(entry, VULNERABILITY_TIMER, 0.0));
    // Registered last, so the roster receives an enemy that already has its saved position and
    // health.
    parts_.roster.register_enemy(enemy);
}

// Only a direct child of the map: a saved name is no path to wander the tree with.
engine::Element& BattleSnapshot::parent_named(std::string_view name) const {
    // The first child with the name is taken. If there is none, the map itself becomes the parent,
    // so the enemy is still restored.
    for (const auto& child : parts_.map.children()) {
        if (child->name() == name)
            return *child;
    }
    spdlog::warn("[BattleMap] restore: 找不到挂载节点 '{}',改挂 BattleMap。", name);
    return parts_.map;
}

}  // namespace game
