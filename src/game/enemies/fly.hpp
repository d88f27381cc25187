#pragma once

#include <string_view>

#include "game/enemies/enemy_base.hpp"

namespace game {

// A fly: always flying, so ground-only attacks miss it.
class Fly : public EnemyBase {
public:
    static constexpr double MOVE_SPEED = 150.0;
    static constexpr double MAX_HEALTH = 8.0;

    std::string_view kind_name() const override { return "Fly"; }
    std::string_view scene_path() const override { return "scenes/fly"; }

protected:
    void set_up_kind() override;
};

}  // namespace game
