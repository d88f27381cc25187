/*
 * Serves the fixed item table as a span and by id; results point into the table and stay valid for
 * the whole program.
 */
#include "game/services/item_catalog.hpp"

#include <algorithm>
#include <array>

namespace game {
namespace {

// The row order is the order items() hands out.
constexpr std::array<ItemDef, 8> TABLE{{
    {"ice_mushroom", "寒冰蘑菇", "减缓敌人移动速度持续5秒。", 5},
    {"heal_pot", "治疗花盆", "给城堡恢复2点生命值(不能超过上限)。", 5},
    {"explosion_nut", "爆炸坚果", "扣除所有敌人一半的生命(boss除外)。", 10},
    {"shield_aegis", "防御护盾", "为城堡提供2点护盾(护盾可以一直存在)。", 5},
    {"speed_leaf", "加速绿叶", "提升植物20%的攻击速度(持续10秒)。", 5},
    {"random_box", "随机礼盒", "随机生效一种道具效果。", 5},
    {"screen_bomb", "全屏炸弹", "清除全屏敌人（对Boss无效）。", 20},
    {"power_leaf", "能量叶片", "提升所有植物0.5的攻击力(持续10秒)。", 5},
}};

}  // namespace

std::span<const ItemDef> ItemCatalog::items() {
    return TABLE;
}

const ItemDef* ItemCatalog::find(std::string_view item_id) {
    // Compares each record's id with item_id through the projection; the first match wins.
    const auto it = std::ranges::find(TABLE, item_id, &ItemDef::id);
    return it == TABLE.end() ? nullptr : &*it;
}

}  // namespace game
