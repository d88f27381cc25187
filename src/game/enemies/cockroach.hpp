/*
 * Describes a quick, frail enemy by overriding EnemyBase hooks: set_up_kind() supplies speed 175
 * and health 10, and two names identify kind and scene.
 */
#pragma once

#include <string_view>

#include "game/enemies/enemy_base.hpp"

namespace game {

// A cockroach: the fastest walker.
class Cockroach : public EnemyBase {
public:
    static constexpr double MOVE_SPEED = 175.0;
    static constexpr double MAX_HEALTH = 10.0;

    std::string_view kind_name() const override { return "Cockroach"; }
    std::string_view scene_path() const override { return "scenes/cockroach"; }

protected:
    void set_up_kind() override;
};

}  // namespace game
