/*
 * Sells battle items and carries out their effects. A purchase is checked, paid for and handed to
 * a dispatcher keyed by item id, which the random box enters a second time with the id it drew.
 * Ice works on two paths that share one window end: enemies on the roster are slowed at once, and
 * the roster's registration signal slows newcomers while the window is open. attach supplies the
 * map, clock and random source that the timing, the draw and the visible parts rely on.
 */
#include "game/battle/item_effects.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/element.hpp"
#include "engine/core/random_source.hpp"
#include "engine/core/stage.hpp"
#include "game/battle/castle.hpp"
#include "game/battle/enemy_roster.hpp"
#include "game/battle/frost_marks.hpp"
#include "game/battle/item_blast.hpp"
#include "game/battle/item_obtained_notice.hpp"
#include "game/battle/leaf_marks.hpp"
#include "game/battle/plant_buffs.hpp"
#include "game/battle/talents.hpp"
#include "game/battle/wallet.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/services/item_catalog.hpp"

namespace game {

ItemEffects::ItemEffects(Concerns concerns) : concerns_(concerns) {
    // mem_fun on a sigc::trackable object drops the connection when this object dies, so the
    // roster cannot call into a destroyed one.
    concerns_.roster.enemy_registered.connect(
        sigc::mem_fun(*this, &ItemEffects::on_enemy_registered));
}

void ItemEffects::attach(engine::Element& map, engine::RandomSource* random) {
    map_ = &map;
    // The map has to be on its stage by now: with clock_ null, now() stays at 0 and an ice window
    // once opened does not run out.
    if (const engine::Stage* stage = map.stage())
        clock_ = &stage->clock();
    random_ = random;
    // The marks keep references to the buffs and the placement, so both must outlive this child of
    // the map.
    map.add_child(std::make_unique<LeafMarks>(concerns_.buffs, concerns_.placement));
    frost_ = map.emplace_child<FrostMarks>();
}

bool ItemEffects::purchase_item(std::string_view item_id) {
    if (concerns_.talents.block_items) {
        spdlog::warn("[BattleMap] 天赋'生机勃发'禁用道具购买,忽略 '{}'。", item_id);
        return false;
    }
    const ItemDef* item = ItemCatalog::find(item_id);
    if (!item || concerns_.wallet.coins() < item->price)
        return false;
    concerns_.wallet.add_coins(-item->price);
    apply_item_effect(item_id);
    return true;
}

void ItemEffects::apply_item_effect(std::string_view item_id) {
    if (item_id == "ice_mushroom") {
        freeze_enemies();
    } else if (item_id == "explosion_nut") {
        blast_enemies(EXPLOSION_NUT_FRACTION);
    } else if (item_id == "heal_pot") {
        heal_castle();
    } else if (item_id == "shield_aegis") {
        shield_castle();
    } else if (item_id == "speed_leaf") {
        concerns_.buffs.start_speed_leaf();
    } else if (item_id == "screen_bomb") {
        blast_enemies(1.0);
    } else if (item_id == "power_leaf") {
        concerns_.buffs.start_power_leaf();
    } else if (item_id == "random_box") {
        open_random_box();
    } else {
        spdlog::warn("[BattleMap] item '{}' not yet purchasable", item_id);
    }
}

std::string_view ItemEffects::draw_from_pool() {
    if (!random_)
        return RANDOM_BOX_POOL.front();
    const auto last = static_cast<int64_t>(RANDOM_BOX_POOL.size()) - 1;
    return RANDOM_BOX_POOL[static_cast<size_t>(random_->integer(0, last))];
}

bool ItemEffects::ice_window_open() const {
    // Strictly less, so the initial end of 0 counts as closed even while the clock reads 0.
    return now() < ice_window_end_;
}

std::vector<std::string_view> ItemEffects::active() const {
    std::vector<std::string_view> running;
    if (concerns_.buffs.speed_leaf_running())
        running.emplace_back("speed_leaf");
    if (concerns_.buffs.power_leaf_running())
        running.emplace_back("power_leaf");
    if (ice_window_open())
        running.emplace_back("ice_mushroom");
    return running;
}

bool ItemEffects::spared_by_blasts(const EnemyBase& enemy) {
    const std::string_view kind = enemy.kind_name();
    return kind == "Boss" || kind == "BeetleBoss";
}

double ItemEffects::now() const {
    return clock_ ? clock_->seconds() : 0.0;
}

void ItemEffects::on_enemy_registered(EnemyBase* enemy) {
    // A newcomer gets the full slow however late it comes: with a window ending at 15, an enemy
    // registered at 14.9 is still given the 5-second duration.
    if (enemy && ice_window_open())
        freeze(*enemy);
}

void ItemEffects::freeze(EnemyBase& enemy) {
    enemy.apply_slow(ICE_SLOW_MULTIPLIER, ICE_SLOW_DURATION);
    if (FrostMarks* frost = frost_.get())
        frost->add(enemy);
}

void ItemEffects::freeze_enemies() {
    // Windows overlap instead of adding up: ice used at 10 ends at 15, and a second use at 12
    // moves the end to 17, not 20.
    ice_window_end_ = std::max(ice_window_end_, now() + ICE_WINDOW);
    for (const auto& enemy : concerns_.roster.get_enemies())
        if (enemy)
            freeze(*enemy);
}

// The roster hands out a copy, so the kills this causes do not disturb the walk.
void ItemEffects::blast_enemies(double fraction_of_health) {
    // The fraction is of current health, not of the maximum: a nut asks for 40 from an enemy with
    // 80 left, and for 20 from one with 40 left.
    for (const auto& enemy : concerns_.roster.get_enemies())
        if (enemy && !spared_by_blasts(*enemy))
            enemy->apply_damage(enemy->get_current_health() * fraction_of_health);
    show_blast();
}

void ItemEffects::heal_castle() {
    Castle& castle = concerns_.castle;
    castle.set_hit_points(castle.hit_points() + HEAL_POT_AMOUNT);
}

void ItemEffects::shield_castle() {
    concerns_.castle.add_shield(SHIELD_AEGIS_AMOUNT);
    concerns_.castle.update_hud();
}

void ItemEffects::open_random_box() {
    const std::string_view drawn = draw_from_pool();
    if (engine::Element* map = map_.get())
        map->add_child(std::make_unique<ItemObtainedNotice>(drawn));
    // Ends after one extra pass, as the pool holds no random_box.
    apply_item_effect(drawn);
}

void ItemEffects::show_blast() const {
    if (engine::Element* map = map_.get())
        map->add_child(std::make_unique<ItemBlast>());
}

}  // namespace game
