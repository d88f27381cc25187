/*
 * Keeps the castle's hit points, maximum and shield, and passes changes on to the label, its
 * readout and two signals. Damage runs through the shield into the hit points, then redraws, emits
 * and shakes. The label and readout are optional: without them the numbers and signals work just
 * the same.
 */
#include "game/battle/castle.hpp"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/label.hpp"
#include "game/battle/castle_readout.hpp"
#include "game/enemies/enemy_kinds.hpp"

namespace game {

Castle::Castle(sigc::signal<void(int)>& castle_hp_changed)
    : castle_hp_changed_(castle_hp_changed) {}

void Castle::attach_readout(engine::Label* hp_label, engine::UiElement* heart_icon) {
    hp_label_ = hp_label;
    if (hp_label)
        readout_ = hp_label->add_child(std::make_unique<CastleReadout>(heart_icon));
}

// Needed once the label has its final place and before the first hit, since shake() moves the
// label to positions counted from here.
void Castle::remember_rest_position() {
    if (hp_label_)
        rest_position_ = hp_label_->position();
}

void Castle::restore(int hit_points, int shield) {
    // Limited by the maximum in force now, so a larger maximum has to be set before this: with 10,
    // restoring 15 gives 10.
    hit_points_ = std::clamp(hit_points, 0, maximum_);
    shield_ = std::max(shield, 0);
    update_hud();
}

void Castle::set_maximum(int maximum) {
    maximum_ = std::max(maximum, 1);
    hit_points_ = std::min(hit_points_, maximum_);
}

void Castle::set_hit_points(int hit_points) {
    hit_points_ = std::clamp(hit_points, 0, maximum_);
    update_hud();
    castle_hp_changed_.emit(hit_points_);
}

void Castle::add_shield(int points) {
    // Nothing is redrawn here; the label shows the new shield at the next update_hud().
    shield_ = std::max(shield_ + points, 0);
}

void Castle::apply_damage(int amount) {
    // With a shield of 2 and 10 hit points, a hit of 5 has 2 absorbed, leaves 7 hit points and
    // reports 3 lost.
    const int absorbed = std::clamp(amount, 0, shield_);
    shield_ -= absorbed;
    // Kept because the clamp can make the loss smaller than the damage: 2 hit points hit for 5
    // lose 2.
    const int before = hit_points_;
    hit_points_ = std::clamp(hit_points_ - (amount - absorbed), 0, maximum_);
    update_hud();
    castle_hp_changed_.emit(hit_points_);
    if (hit_points_ < before)
        hit_points_lost.emit(before - hit_points_);
    shake();
    if (CastleReadout* readout = readout_.get())
        readout->flash();
}

void Castle::update_hud() const {
    if (!hp_label_)
        return;
    hp_label_->set_text(shield_ > 0 ? fmt::format("{}(+{})", hit_points_, shield_)
                                    : std::to_string(hit_points_));
    if (CastleReadout* readout = readout_.get())
        readout->show(hit_points_, maximum_);
}

int Castle::damage_for(std::string_view enemy_kind, std::string_view hero_id) {
    const EnemyKindDef& kind = EnemyKinds::get(enemy_kind);
    return hero_id == CABBAGE_HERO ? kind.castle_damage_with_cabbage : kind.castle_damage;
}

void Castle::shake() {
    engine::Label* label = hp_label_.get();
    if (!label)
        return;
    // A shake still running would go on writing the label's position against the new one.
    if (shake_)
        shake_->kill();
    const engine::Vec2 rest = rest_position_;
    auto move = [label](engine::Vec2 p) { label->set_position(p); };
    engine::Tween* tween = engine::Tween::on(*label);
    engine::Vec2 from = rest;
    // Each move starts where the last one ended. Eight steps of 0.035 s and the return of 0.03 s
    // make 0.31 s.
    for (const engine::Vec2 offset : SHAKE_OFFSETS) {
        tween->property(move, from, rest + offset, SHAKE_STEP_TIME);
        from = rest + offset;
    }
    tween->property(move, from, rest, SHAKE_RETURN_TIME);
    shake_ = tween;
}

}  // namespace game
