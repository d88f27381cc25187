/*
 * Builds the hero's picture as a child element and moves it in two separate ways: the motion child
 * scales the whole figure through a callback, while a tween shifts only the picture inside it.
 * Both children are created on entering, and a lunge asked for before that does nothing.
 */
#include "game/heroes/hero_figure.hpp"

#include <memory>
#include <utility>

#include "engine/anim/tween.hpp"
#include "engine/ui/picture.hpp"

namespace game {

HeroFigure::HeroFigure(std::string picture)
    : engine::Element("HeroFigure"), picture_path_(std::move(picture)) {}

engine::Picture* HeroFigure::picture() const {
    return picture_.get();
}

void HeroFigure::entered() {
    if (picture_)
        return;
    picture_ = emplace_child<engine::Picture>("HeroPicture", picture_path_);
    fit_picture();
    motion_ = emplace_child<FigureMotion>([this](engine::Vec2 s) { set_scale(s); });
}

// Scaled uniformly to DISPLAY_HEIGHT; a picture that did not load keeps a square place.
void HeroFigure::fit_picture() {
    engine::Picture* shown = picture_.get();
    const engine::Vec2 natural = shown->natural_size();
    // A 300 by 400 picture gets the width 300 * 200 / 400 = 150, and rest_ becomes (-75, -200),
    // which puts the middle of its bottom edge on the origin.
    const float width = natural.y > 0.0f ? natural.x * DISPLAY_HEIGHT / natural.y : DISPLAY_HEIGHT;
    shown->set_size({width, DISPLAY_HEIGHT});
    rest_ = {-width / 2.0f, -DISPLAY_HEIGHT};
    shown->set_position(rest_);
}

void HeroFigure::lunge(engine::Vec2 direction) {
    engine::Picture* shown = picture_.get();
    if (!shown)
        return;
    if (engine::Tween* running = lunge_.get())
        running->kill();
    if (FigureMotion* motion = motion_.get())
        motion->squash();
    auto move = [shown](engine::Vec2 p) { shown->set_position(p); };
    const engine::Vec2 out = rest_ + direction * LUNGE_DISTANCE;
    lunge_ = engine::Tween::on(*shown);
    // A lunge that cuts off another starts from where the picture is now, so it does not jump. The
    // way back ends at rest_, not at the starting point, so quick repeats cannot add up to a
    // drift.
    lunge_->property(move, shown->position(), out, LUNGE_OUT_TIME, engine::Easing::quad_out)
        .property(move, out, rest_, LUNGE_BACK_TIME, engine::Easing::quad_in_out);
}

}  // namespace game
