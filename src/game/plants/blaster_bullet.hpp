#pragma once

#include <vector>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

class BlasterAttack;
class MistCloud;

// One shot of a BlasterAttack, a child of it: flies homing or straight, or out and back as a
// boomerang, and hits what it passes. It moves in map coordinates and reads its owner's
// settings live; its picture is fixed at launch.
class BlasterBullet : public engine::Element {
public:
    static constexpr float HIT_DISTANCE = 24.0f;
    static constexpr double LIFETIME = 3.0;
    static constexpr int LAYER = 15;

    enum class Look { orb, needle, boomerang, mist };

    BlasterBullet();

    // Before it is added: who fired it, at whom, along which unit vector, and how far a
    // boomerang goes out.
    void launch(BlasterAttack* owner, EnemyBase* target, engine::Vec2 direction,
                double boomerang_range);

    engine::Vec2 direction() const { return direction_; }
    double lifetime_left() const { return lifetime_left_; }
    bool is_returning() const { return returning_; }
    double distance_travelled() const { return travelled_; }
    double boomerang_range() const { return boomerang_range_; }
    EnemyBase* target() const { return target_.get(); }
    Look look() const { return look_; }

    void entered() override;
    void step(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void fly_boomerang(BlasterAttack& owner, float step);
    void fly_homing(BlasterAttack& owner, EnemyBase& target, float step);
    void sweep_point(BlasterAttack& owner);
    void sweep_segment(BlasterAttack& owner, engine::Vec2 from, engine::Vec2 to);
    void hit(BlasterAttack& owner, EnemyBase* enemy);
    // The enemy of a sweep entry when it may still be hit on this leg, else null.
    EnemyBase* swept(const engine::Handle<EnemyBase>& handle) const;
    bool has_hit(const EnemyBase* enemy) const;
    bool used_up(const BlasterAttack& owner) const;
    void move_by(engine::Vec2 offset) { set_global_position(global_position() + offset); }
    void face(engine::Vec2 direction);
    void draw_orb(engine::Canvas& canvas) const;
    void draw_needle(engine::Canvas& canvas) const;
    void draw_boomerang(engine::Canvas& canvas) const;

    engine::Handle<BlasterAttack> owner_;
    engine::Handle<EnemyBase> target_;
    engine::Vec2 direction_{1.0f, 0.0f};
    double lifetime_left_ = LIFETIME;
    std::vector<engine::Handle<EnemyBase>> hits_;
    double boomerang_range_ = 0.0;
    double travelled_ = 0.0;
    bool returning_ = false;
    bool boomerang_ = false;
    float spin_ = 0.0f;

    Look look_ = Look::orb;
    float radius_ = 9.0f;
    engine::Rgba color_;
    engine::Handle<MistCloud> mist_cloud_;
};

}  // namespace game
