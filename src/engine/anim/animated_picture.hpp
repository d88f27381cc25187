#pragma once

#include <sigc++/signal.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/element.hpp"
#include "engine/loading/animation_set.hpp"

namespace engine {

// A picture that plays named animations in battle time, mirrored or tinted as asked.
class AnimatedPicture : public Element {
public:
    AnimatedPicture();

    // A sprite-sheet description by data path, loaded when in the tree (shared between all
    // pictures that name it).
    void set_sheet(std::string sheet_path);
    const std::string& sheet() const { return sheet_path_; }
    void set_animations(std::shared_ptr<const AnimationSet> animations);
    const AnimationSet* animations() const { return animations_.get(); }

    // Starts the animation; one already playing goes on unless `restart`.
    void play(const std::string& name, bool restart = false);
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    const std::string& animation() const { return animation_; }
    void set_animation(std::string name) { play(name); }
    int frame() const { return frame_; }
    void set_frame(int frame);
    double speed_scale() const { return speed_scale_; }
    void set_speed_scale(double scale) { speed_scale_ = scale; }
    bool mirrored() const { return mirrored_; }
    void set_mirrored(bool mirrored) { mirrored_ = mirrored; }
    // The current frame drawn a second time over itself, its light added at this strength
    // (0 for none, 1 doubles it): a picture lit up for a moment. Its tint applies as well.
    float flash() const { return flash_; }
    void set_flash(float strength) { flash_ = strength; }
    // Drawn centred on the position, or from its top-left corner.
    void set_centered(bool centered) { centered_ = centered; }
    void set_offset(Vec2 offset) { offset_ = offset; }
    void set_autoplay(std::string name) { autoplay_ = std::move(name); }
    // Seconds the named animation lasts at speed 1; 0 when unknown.
    double animation_length(std::string_view name) const;
    Vec2 frame_size() const;

    // A non-looping animation reached its last frame.
    sigc::signal<void()> animation_finished;

protected:
    void entered() override;
    void update(double dt) override;
    void draw(Canvas& canvas) const override;

private:
    const AnimationSet::Animation* current() const;

    std::string sheet_path_;
    std::shared_ptr<const AnimationSet> animations_;
    std::string animation_;
    std::string autoplay_;
    int frame_ = 0;
    double frame_time_ = 0.0;
    double speed_scale_ = 1.0;
    bool playing_ = false;
    bool mirrored_ = false;
    float flash_ = 0.0f;
    bool centered_ = true;
    Vec2 offset_;
};

}  // namespace engine
