#pragma once

#include "engine/core/element.hpp"

namespace game {

// Where a beetle shell struck: glowing shell shards spray out, and when the strike destroyed
// the plant, leaves and a puff of soil fly from where it stood, with a crunch. It plays in
// battle time and leaves.
class BeetleImpact : public engine::Element {
public:
    enum class Kind { crack, wreck };
    static constexpr double CRACK_SECONDS = 0.35;
    static constexpr double WRECK_SECONDS = 0.8;
    static constexpr int LAYER = 19;
    static constexpr const char* WRECK_SOUND = "assets/sounds/plant_wreck.wav";
    static constexpr float WRECK_VOLUME_DB = -4.0f;

    explicit BeetleImpact(Kind kind);

    Kind kind() const { return kind_; }
    double seconds() const { return kind_ == Kind::wreck ? WRECK_SECONDS : CRACK_SECONDS; }

    void entered() override;
    void draw(engine::Canvas& canvas) const override;

private:
    void draw_shards(engine::Canvas& canvas) const;
    void draw_wreck(engine::Canvas& canvas) const;

    Kind kind_;
    float progress_ = 0.0f;
};

}  // namespace game
