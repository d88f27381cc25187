#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

// The eleven event cards, in the order a draw picks from. Each card's picture is named by its
// title and carries the title and a drawing of the effect; the overlay shows only the picture.
class RandomEventCatalog {
public:
    struct Event {
        std::string_view id;
        std::string_view title;
        std::string_view description;
    };

    static constexpr std::array<Event, 11> EVENTS{{
        {"poison_fog", "毒雾区域", "每回合失去1点生命"},
        {"dark_curse", "黑暗诅咒", "随机获得一种负面效果"},
        {"dark_trade", "黑暗交易", "失去一半生命，植物伤害+0.5"},
        {"black_altar", "黑魔法祭坛", "清除场上一个随机植物"},
        {"stolen_gold", "金币失窃", "损失一半金币"},
        {"dragon_treasure", "龙之宝藏", "召唤甲虫Boss，击败后获得奖励"},
        {"life_spring", "生命泉水", "恢复全部生命"},
        {"wishing_well", "许愿泉", "花费5金币再次抽取事件"},
        {"hidden_trap", "隐藏陷阱", "失去4点生命"},
        {"ruin_chest", "遗迹宝箱", "随机获得一个商店道具"},
        {"curse_bond", "诅咒缠身", "所有植物攻击力-0.25"},
    }};

    // The record of an event id; null for an id outside the catalogue.
    static const Event* find(std::string_view event_id);
    // assets/events/<title>.png; empty for an id outside the catalogue.
    static std::string picture_of(std::string_view event_id);
};

}  // namespace game
