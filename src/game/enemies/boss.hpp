/*
 * Describes a slow, sturdy enemy by overriding EnemyBase hooks: set_up_kind() supplies speed 70
 * and health 80, and is_boss() answers true.
 */
#pragma once

#include <string_view>

#include "game/enemies/enemy_base.hpp"

namespace game {

// The caterpillars' boss.
class Boss : public EnemyBase {
public:
    static constexpr double MOVE_SPEED = 70.0;
    static constexpr double MAX_HEALTH = 80.0;

    std::string_view kind_name() const override { return "Boss"; }
    std::string_view scene_path() const override { return "scenes/boss"; }
    bool is_boss() const override { return true; }

protected:
    void set_up_kind() override;
};

}  // namespace game
