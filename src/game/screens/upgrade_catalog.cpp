/*
 * Holds the upgrade page's plant records and step prices as compile-time tables and answers
 * lookups from them. Spans and pointers handed out refer to those tables, so they stay valid for
 * the whole program.
 */
#include "game/screens/upgrade_catalog.hpp"

#include <algorithm>
#include <array>

namespace game {
namespace {

// In both number arrays index 0 is level 1: cucumber's interval falls from 1.5 seconds at level 1
// to 1.0 at level 3. plants() hands the records out in this order.
constexpr std::array<UpgradeInfo, 10> PLANTS{{
    {"corn",
     "玉米投手",
     {1.0, 1.25, 1.5},
     {1.5, 1.5, 1.25},
     "50% 概率让目标原地不动 1 秒",
     "assets/plants/玉米.png"},
    {"pepper",
     "辣椒炸弹",
     {1.0, 1.25, 1.5},
     {0.5, 0.5, 0.25},
     "目标变红，受到伤害提高 10%",
     "assets/plants/辣椒.png"},
    {"pumpkin",
     "南瓜护盾",
     {1.0, 1.0, 1.5},
     {2.0, 1.75, 1.75},
     "增加一个攻击目标",
     "assets/plants/南瓜.png"},
    {"onion",
     "洋葱法师",
     {1.75, 1.75, 2.0},
     {1.0, 0.75, 0.5},
     "对目标周围 2 个目标造成 50% 连锁伤害",
     "assets/plants/洋葱.png"},
    {"tomato",
     "番茄熔岩",
     {1.0, 1.0, 1.25},
     {2.0, 1.75, 1.5},
     "地面持续造成灼烧伤害",
     "assets/plants/tomato.png"},
    {"cucumber",
     "黄瓜飞行者",
     {1.0, 1.25, 1.5},
     {1.5, 1.25, 1.0},
     "发射额外投射物",
     "assets/plants/cucumber.png"},
    {"cactus",
     "仙人掌射手",
     {1.25, 2.0, 1.5},
     {1.0, 0.75, 0.5},
     "子弹可追踪目标并穿透",
     "assets/plants/cactus.png"},
    {"eggplant",
     "茄子狙击手",
     {4.0, 4.25, 4.5},
     {3.0, 3.0, 2.75},
     "有概率进行双发射击",
     "assets/plants/eggplant.png"},
    {"blueberry",
     "蓝莓巫师",
     {1.0, 1.25, 1.5},
     {0.5, 0.5, 0.5},
     "追踪攻击并提高斩杀效果",
     "assets/plants/blueberry.png"},
    {"mushroom",
     "蘑菇伞",
     {0.0, 0.0, 0.0},
     {12.0, 10.0, 8.0},
     "产出金币并有概率掉落钻石",
     "assets/plants/mushroom.png"},
}};

// Row 0 prices the step from level 1 and row 1 the step from level 2; cost_from() takes its upper
// limit from the row count.
constexpr std::array<UpgradeCatalog::Cost, 2> COSTS{{
    {UpgradeCatalog::COINS, 5},
    {UpgradeCatalog::DIAMONDS, 2},
}};

}  // namespace

std::span<const UpgradeInfo> UpgradeCatalog::plants() {
    return PLANTS;
}

const UpgradeInfo* UpgradeCatalog::find(std::string_view plant_id) {
    const auto it = std::find_if(PLANTS.begin(), PLANTS.end(), [plant_id](const UpgradeInfo& info) {
        return info.id == plant_id;
    });
    return it == PLANTS.end() ? nullptr : &*it;
}

UpgradeCatalog::Cost UpgradeCatalog::cost_from(int level) {
    // Levels start at 1 and rows at 0: level 2 gives row 1, level 0 is raised to 1 and gives row
    // 0, level 3 is lowered to 2 and gives row 1.
    const int row = std::clamp(level, 1, static_cast<int>(COSTS.size())) - 1;
    return COSTS[static_cast<size_t>(row)];
}

}  // namespace game
