#pragma once

#include <string>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "game/battle/figure_motion.hpp"

namespace engine {
class Picture;
class Tween;
}  // namespace engine

namespace game {

// The hero standing on the map, its origin at the hero's feet: the picture, DISPLAY_HEIGHT
// high and centred DISPLAY_HEIGHT / 2 above the feet, breathes while it waits and lunges toward
// its target with a squash when it attacks, as the plants breathe and squash. The breath and
// the squash scale the figure about its feet, so the hero's feet stay on the spot.
class HeroFigure : public engine::Element {
public:
    static constexpr float DISPLAY_HEIGHT = 200.0f;
    // The lunge keeps time with the squash.
    static constexpr double LUNGE_OUT_TIME = FigureMotion::SQUASH_IN_TIME;
    static constexpr double LUNGE_BACK_TIME = FigureMotion::SQUASH_OUT_TIME;
    static constexpr float LUNGE_DISTANCE = 18.0f;

    explicit HeroFigure(std::string picture);

    const std::string& picture_path() const { return picture_path_; }
    engine::Picture* picture() const;

    // A short lunge along `direction` (a unit vector) with a squash, back to the spot after.
    void lunge(engine::Vec2 direction);

    void entered() override;

private:
    void fit_picture();

    std::string picture_path_;
    engine::Handle<engine::Picture> picture_;
    engine::Handle<engine::Tween> lunge_;
    engine::Handle<FigureMotion> motion_;
    // The picture's place when the hero stands still.
    engine::Vec2 rest_;
};

}  // namespace game
