#pragma once

#include <string_view>

#include "game/enemies/enemy_base.hpp"

namespace game {

// The green caterpillar, the bulk of every wave; its speed is the yardstick of the snail's.
class GreenCaterpillar : public EnemyBase {
public:
    static constexpr double MOVE_SPEED = 120.0;
    static constexpr double MAX_HEALTH = 10.0;

    std::string_view kind_name() const override { return "GreenCaterpillar"; }
    std::string_view scene_path() const override { return "scenes/green_caterpillar"; }

protected:
    void set_up_kind() override;
};

}  // namespace game
