#pragma once

#include "engine/core/element.hpp"
#include "engine/math/rgba.hpp"

namespace game {

// The small bar above an enemy (and the escort cart), centred on its own origin: a dark
// background one pixel larger than the bar on every side, then the filled part from the
// left edge, in the low colour at or below the threshold.
class EnemyHealthBar : public engine::Element {
public:
    EnemyHealthBar();

    void set_health(double current, double maximum);
    // The shown ratio, 0 to 1.
    double ratio() const { return ratio_; }
    // The colour the fill is drawn in at the current ratio.
    engine::Rgba fill_color() const;

    float bar_width() const { return bar_width_; }
    void set_bar_width(float width) { bar_width_ = width; }
    float bar_height() const { return bar_height_; }
    void set_bar_height(float height) { bar_height_ = height; }
    engine::Rgba back_color() const { return back_color_; }
    void set_back_color(engine::Rgba color) { back_color_ = color; }
    engine::Rgba high_color() const { return high_color_; }
    void set_high_color(engine::Rgba color) { high_color_ = color; }
    engine::Rgba low_color() const { return low_color_; }
    void set_low_color(engine::Rgba color) { low_color_ = color; }
    double low_threshold() const { return low_threshold_; }
    void set_low_threshold(double threshold) { low_threshold_ = threshold; }

    void draw(engine::Canvas& canvas) const override;

private:
    float bar_width_ = 80.0f;
    float bar_height_ = 8.0f;
    engine::Rgba back_color_{0.0f, 0.0f, 0.0f, 0.55f};
    engine::Rgba high_color_{0.9f, 0.2f, 0.15f, 1.0f};
    engine::Rgba low_color_{1.0f, 0.45f, 0.15f, 1.0f};
    double low_threshold_ = 0.3;
    double ratio_ = 1.0;
};

}  // namespace game
