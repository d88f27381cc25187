#pragma once

#include <string>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class Picture;
class Tween;
}  // namespace engine

namespace game {

// The hero standing on the map, its origin at the hero's feet: the picture, DISPLAY_HEIGHT
// high and centred DISPLAY_HEIGHT / 2 above the feet, breathes gently while it waits and
// lunges toward its target when it attacks. Both move the figure, never the picture's size,
// so the hero's feet stay on the spot.
class HeroFigure : public engine::Element {
public:
    static constexpr float DISPLAY_HEIGHT = 200.0f;
    static constexpr double BREATH_TIME = 1.6;
    static constexpr float BREATH_STRETCH = 0.03f;
    static constexpr double LUNGE_OUT_TIME = 0.08;
    static constexpr double LUNGE_BACK_TIME = 0.16;
    static constexpr float LUNGE_DISTANCE = 18.0f;

    explicit HeroFigure(std::string picture);

    const std::string& picture_path() const { return picture_path_; }
    engine::Picture* picture() const;

    // A short lunge along `direction` (a unit vector), back to the spot after.
    void lunge(engine::Vec2 direction);

    void entered() override;

private:
    void fit_picture();
    void start_breathing();

    std::string picture_path_;
    engine::Handle<engine::Picture> picture_;
    engine::Handle<engine::Tween> lunge_;
    // The picture's place when the hero stands still.
    engine::Vec2 rest_;
};

}  // namespace game
