/*
 * Declares the beetle as a kind of EnemyBase, with its figures as constants that set_up_kind
 * copies into the base's fields.
 */
#pragma once

#include <string_view>

#include "game/enemies/enemy_base.hpp"

namespace game {

// A small beetle.
class Beetle : public EnemyBase {
public:
    static constexpr double MOVE_SPEED = 150.0;
    static constexpr double MAX_HEALTH = 25.0;

    std::string_view kind_name() const override { return "Beetle"; }
    std::string_view scene_path() const override { return "scenes/beetle"; }

protected:
    void set_up_kind() override;
};

}  // namespace game
