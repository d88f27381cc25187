/*
 * Holds the plant table and the functions that build each plant's component. Lookups by id go
 * through find(), a scan of the table; build_attack() then calls the function pointer stored in
 * the record. A builder hands over the full level table and reads its level argument only for
 * extras the table has no column for. The component picks its own row later from its `level`
 * field, so the two levels have to agree.
 */
#include "game/plants/plant_roster.hpp"

#include <algorithm>
#include <array>

#include "game/plants/area_attack.hpp"
#include "game/plants/blaster_attack.hpp"
#include "game/plants/corn_attack.hpp"
#include "game/plants/mushroom_income.hpp"
#include "game/plants/onion_attack.hpp"
#include "game/plants/pepper_attack.hpp"
#include "game/plants/pumpkin_attack.hpp"
#include "game/services/run_state.hpp"

namespace game {
namespace {

using Attack = std::unique_ptr<PlantAttackBase>;

struct Reach {
    double left, right, top, bottom;
};

// Extents are map pixels from the cell's edges, in the order left, right, top, bottom, so {200,
// 200, 150, 150} reaches farther sideways than up or down.
void set_reach(PlantAttackBase& attack, Reach reach) {
    attack.range_left_px = reach.left;
    attack.range_right_px = reach.right;
    attack.range_top_px = reach.top;
    attack.range_bottom_px = reach.bottom;
}

Attack cucumber(int level) {
    auto blaster = std::make_unique<BlasterAttack>();
    set_reach(*blaster, {200, 200, 150, 150});
    // One {damage, seconds} pair for each level from 1 to 3: level 2 deals 2.25 every 1.05 seconds
    // before buffs. All three rows are stored whatever level is being built.
    blaster->level_stats = {{{2.0, 1.2}, {2.25, 1.05}, {2.5, 1.05}}};
    blaster->homing = true;
    blaster->boomerang = true;
    blaster->boomerang_range = 600.0;
    blaster->ground_only = true;
    blaster->bullet_color = {0.4f, 0.8f, 0.35f, 1.0f};
    // LevelStats has no column for this, so the level is read here: 0 at levels 1 and 2, 1 at
    // level 3.
    blaster->extra_projectiles = level >= 3 ? 1 : 0;
    return blaster;
}

Attack blueberry(int /*level*/) {
    auto blaster = std::make_unique<BlasterAttack>();
    set_reach(*blaster, {200, 200, 150, 150});
    // Level 3 gains mostly from its interval: 1.25 / 0.5 is 2.5 damage per second at level 2,
    // while 1.5 / 0.25 is 6.
    blaster->level_stats = {{{1.0, 0.5}, {1.25, 0.5}, {1.5, 0.25}}};
    blaster->homing = true;
    blaster->ground_only = true;
    blaster->mist = true;
    blaster->execute_hp = 1.5;
    blaster->bullet_color = {0.62f, 0.35f, 0.95f, 0.8f};
    blaster->bullet_radius = 16.0;
    return blaster;
}

Attack cactus(int /*level*/) {
    auto blaster = std::make_unique<BlasterAttack>();
    set_reach(*blaster, {160, 160, 120, 120});
    blaster->level_stats = {{{1.25, 1.0}, {1.25, 0.75}, {1.5, 0.5}}};
    blaster->homing = true;
    blaster->piercing = 1;
    blaster->needle = true;
    blaster->bullet_color = {0.2f, 0.85f, 0.7f, 1.0f};
    blaster->bullet_speed = 720.0;
    return blaster;
}

Attack tomato(int level) {
    auto area = std::make_unique<AreaAttack>();
    set_reach(*area, {120, 120, 100, 100});
    area->level_stats = {{{1.0, 2.0}, {1.0, 1.75}, {1.25, 1.5}}};
    area->effect_color = {1.0f, 0.4f, 0.15f, 0.9f};
    area->effect_radius = 75.0;
    area->ground_only = true;
    area->ground_tick_interval = 0.5;
    // With a tick interval of 0.5 the lifetime spans 4 intervals at levels 1 and 2, and 5 at level
    // 3.
    area->ground_lifetime = level >= 3 ? 2.5 : 2.0;
    if (level >= 3) {
        area->burn_dps = 1.0;
        area->burn_duration = 2.0;
    }
    return area;
}

Attack eggplant(int level) {
    auto area = std::make_unique<AreaAttack>();
    // Far larger than the other reaches here, but still scaled by weather_range_multiplier: at 0.5
    // it is 2000 to each side and 1000 up and down.
    set_reach(*area, {4000, 4000, 2000, 2000});
    area->level_stats = {{{4.0, 3.0}, {4.25, 3.0}, {4.5, 2.75}}};
    area->effect_color = {0.6f, 0.3f, 0.9f, 0.85f};
    area->single_target = true;
    area->sniper_icon = PlantRoster::SNIPER_ICON;
    area->double_shot_chance = level >= 3 ? 0.25 : 0.0;
    return area;
}

Attack mushroom(int /*level*/) {
    auto income = std::make_unique<MushroomIncome>();
    // These rows have four columns instead of the damage and interval pair. No reach is set, since
    // PlantInfo::has_reach() counts this kind as having none.
    income->level_stats = {{{1, 12.0, 0.01, 0.0}, {1, 10.0, 0.05, 0.0}, {1, 8.0, 0.1, 0.05}}};
    return income;
}

// For kinds that need no settings from the roster, such as PumpkinAttack with its own LEVEL_STATS.
// The unused parameter keeps the signature that PlantDef::build_attack points to.
template <class Kind>
Attack own_kind(int /*level*/) {
    return std::make_unique<Kind>();
}

// The count must move with the records: one record too many does not compile, while a count one
// too high adds a record with an empty id and a null build_attack, which ids_unique() lets
// through. The detail texts are separate strings, so a change to a builder's level rows does not
// reach them.
constexpr std::array<PlantDef, 10> PLANTS{{
    {"pepper",
     "辣椒炸弹",
     "assets/plants/body/pepper.png",
     own_kind<PepperAttack>,
     {"1", "0.5秒", "远", "会发射激光持续攻击敌人", "持续激光输出"}},
    {"pumpkin",
     "南瓜护盾",
     "assets/plants/body/pumpkin.png",
     own_kind<PumpkinAttack>,
     {"1", "2秒", "远", "甩出藤曼控制敌人并造成伤害", "缠绕控制"}},
    {"onion",
     "洋葱法师",
     "assets/plants/body/onion.png",
     own_kind<OnionAttack>,
     {"1.75", "1秒", "远", "释放电流电击敌人", "闪电电击"}},
    {"corn",
     "玉米投手",
     "assets/plants/body/corn.png",
     own_kind<CornAttack>,
     {"1", "1.5秒", "远", "发射黄油减速敌人", "黄油减速"}},
    {"cucumber",
     "黄瓜飞行者",
     "assets/plants/body/cucumber.png",
     cucumber,
     {"2", "无", "远", "投掷往返飞镖攻击敌人", "往返飞镖"}},
    {"tomato",
     "番茄熔岩",
     "assets/plants/body/tomato.png",
     tomato,
     {"1", "2秒", "近", "在敌人脚下生成岩浆地块灼烧路过的敌人", "岩浆范围灼烧"}},
    {"blueberry",
     "蓝莓巫师",
     "assets/plants/body/blueberry.png",
     blueberry,
     {"1", "0.5秒", "远", "吐出紫色毒雾，斩杀残血敌人", "毒雾斩杀"}},
    {"mushroom",
     "蘑菇伞",
     "assets/plants/body/mushroom.png",
     mushroom,
     {"0", "无", "无", "可以生产金币", "生产金币"}},
    {"eggplant",
     "茄子狙击手",
     "assets/plants/body/eggplant.png",
     eggplant,
     {"4", "3秒", "超远", "可以对全图的敌人造成伤害", "全图狙击"}},
    {"cactus",
     "仙人掌射手",
     "assets/plants/body/cactus.png",
     cactus,
     {"1.25", "1秒", "超远", "可以发射穿透敌人的子弹", "穿透射击"}},
}};

// Compares each pair once, 45 comparisons for 10 records with distinct ids, and runs while
// compiling.
constexpr bool ids_unique() {
    for (size_t i = 0; i < PLANTS.size(); ++i) {
        for (size_t j = i + 1; j < PLANTS.size(); ++j) {
            if (PLANTS[i].id == PLANTS[j].id)
                return false;
        }
    }
    return true;
}
// find() stops at the first match, so a second record with the same id could never be reached
// through it.
static_assert(ids_unique(), "each plant id has one record");

}  // namespace

std::span<const PlantDef> PlantRoster::plants() {
    return PLANTS;
}

// The pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const PlantDef* PlantRoster::find(std::string_view plant_id) {
    for (const PlantDef& plant : PLANTS) {
        if (plant.id == plant_id)
            return &plant;
    }
    return nullptr;
}

std::string_view PlantRoster::texture_for(std::string_view plant_id) {
    const PlantDef* plant = find(plant_id);
    return plant ? plant->picture : std::string_view{};
}

int PlantRoster::plant_level(const RunState* run_state, const std::string& plant_id) {
    if (!run_state)
        return 1;
    // A stored level of 0 becomes 1, and one above the maximum becomes the maximum.
    return std::clamp(run_state->plant_level(plant_id), 1, RunState::MAX_PLANT_LEVEL);
}

std::unique_ptr<PlantAttackBase> PlantRoster::build_attack(std::string_view plant_id,
                                                           int plant_level) {
    const PlantDef* plant = find(plant_id);
    if (!plant)
        return nullptr;
    // The level only selects the builder's extras. A cucumber built for level 3 whose `level`
    // field stayed 1 would carry the extra projectile with the first row's damage and interval.
    return plant->build_attack(std::clamp(plant_level, 1, RunState::MAX_PLANT_LEVEL));
}

}  // namespace game
