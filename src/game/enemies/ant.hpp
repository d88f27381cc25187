/*
 * Declares the ant as a kind of EnemyBase, which learns its name, scene and figures through the
 * three overrides.
 */
#pragma once

#include <string_view>

#include "game/enemies/enemy_base.hpp"

namespace game {

// An ant: quick and frail.
class Ant : public EnemyBase {
public:
    static constexpr double MOVE_SPEED = 150.0;
    static constexpr double MAX_HEALTH = 17.0;

    std::string_view kind_name() const override { return "Ant"; }
    std::string_view scene_path() const override { return "scenes/ant"; }

protected:
    void set_up_kind() override;
};

}  // namespace game
