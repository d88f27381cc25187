/*
 * Steps through the frames of a named animation and draws the current one. play() picks the name
 * and rewinds, update() turns elapsed time into frame steps, and draw() shows the frame at frame_.
 * The animation is looked up by name on each use, so a name may be set before its sheet is there;
 * until then nothing advances or is drawn.
 */
#include "engine/anim/animated_picture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/stage.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/render/canvas.hpp"

namespace engine {

AnimatedPicture::AnimatedPicture() : Element("AnimatedPicture") {}

void AnimatedPicture::set_sheet(std::string sheet_path) {
    sheet_path_ = std::move(sheet_path);
    // Outside a stage only the path is kept, and entered() loads it later.
    if (stage() && stage()->resources()) {
        set_animations(stage()->resources()->animations(sheet_path_));
    }
}

void AnimatedPicture::set_animations(std::shared_ptr<const AnimationSet> animations) {
    animations_ = std::move(animations);
    // Clamps the frame again, since the new set may hold fewer frames and draw() indexes without a
    // check.
    set_frame(frame_);
}

void AnimatedPicture::entered() {
    if (!animations_ && !sheet_path_.empty())
        set_sheet(sheet_path_);
    if (!autoplay_.empty() && !playing_)
        play(autoplay_);
}

void AnimatedPicture::play(const std::string& name, bool restart) {
    // Callers can therefore ask for the same animation repeatedly without freezing it on its first
    // frame.
    if (!restart && playing_ && animation_ == name)
        return;
    animation_ = name;
    frame_ = 0;
    frame_time_ = 0.0;
    playing_ = true;
}

void AnimatedPicture::set_frame(int frame) {
    const auto* animation = current();
    const int count = animation ? static_cast<int>(animation->frames.size()) : 0;
    frame_ = count > 0 ? std::clamp(frame, 0, count - 1) : 0;
}

const AnimationSet::Animation* AnimatedPicture::current() const {
    return animations_ ? animations_->find(animation_) : nullptr;
}

double AnimatedPicture::animation_length(std::string_view name) const {
    return animations_ ? animations_->length(name) : 0.0;
}

Vec2 AnimatedPicture::frame_size() const {
    return animations_ ? animations_->frame_size() : Vec2{};
}

void AnimatedPicture::update(double dt) {
    const auto* animation = current();
    if (!playing_ || !animation || animation->frames.empty())
        return;
    const int count = static_cast<int>(animation->frames.size());
    frame_time_ += dt * speed_scale_;
    const double frame_length = 1.0 / animation->fps;
    // A long step (a high rate or speed, a stalled frame) skips whole passes at once, so the
    // frames below are never more than one pass.
    const double pass = frame_length * count;
    if (animation->loop && frame_time_ >= pass)
        frame_time_ = std::fmod(frame_time_, pass);
    // At 10 fps a step of 0.25 s from a fresh start moves two frames and keeps 0.05 s for the next
    // update.
    while (frame_time_ >= frame_length && playing_) {
        frame_time_ -= frame_length;
        if (frame_ + 1 < count) {
            ++frame_;
        } else if (animation->loop) {
            frame_ = 0;
        } else {
            // Cleared before the signal so that a handler may call play(), which also zeroes
            // frame_time_ and so ends this loop. Otherwise the last frame stays shown.
            playing_ = false;
            animation_finished.emit();
        }
    }
}

void AnimatedPicture::draw(Canvas& canvas) const {
    const auto* animation = current();
    if (!animation || animation->frames.empty())
        return;
    const auto& frame = animation->frames[static_cast<size_t>(frame_)];
    // A source without width stands for the whole texture.
    const Vec2 size = frame.source.size.x > 0 ? frame.source.size : frame.texture_size;
    const Vec2 corner = (centered_ ? size * -0.5f : Vec2{}) + offset_;
    canvas.picture(frame.texture, frame.texture_size, Rect{corner, size}, Rgba::white(),
                   frame.source, mirrored_);
    if (flash_ > 0.0f) {
        canvas.set_additive(true);
        canvas.picture(frame.texture, frame.texture_size, Rect{corner, size},
                       Rgba::white().with_alpha(std::min(flash_, 1.0f)), frame.source, mirrored_);
        // Additive mode is switched off again so it does not carry over to what is drawn next.
        canvas.set_additive(false);
    }
}

}  // namespace engine
