/*
 * Plays a list of steps, each a group of tracks that share a start. The builder methods turn their
 * arguments into tracks and hand them to add_track(), which decides whether a track opens a step
 * or joins the last one. Once the tween is in the tree, tick() spends each frame's time on the
 * steps in order, and apply_step() sets the values and fires the callbacks. After the last pass
 * finish() emits the signal and removes the tween; kill() removes it without the signal.
 */
#include "engine/anim/tween.hpp"

#include <algorithm>

#include "engine/core/stage.hpp"

namespace engine {

Tween::Tween() : Element("Tween") {}

Tween* Tween::on(Element& owner, TimeBase base) {
    auto* tween = owner.emplace_child<Tween>();
    tween->set_time_base(base);
    return tween;
}

Tween& Tween::add_track(Track track) {
    // parallel() ahead of the first track has no step to join, so a new one opens. The flag is
    // cleared below, so each joining track needs its own parallel() call.
    if (join_next_ && !steps_.empty()) {
        steps_.back().tracks.push_back(std::move(track));
    } else {
        steps_.emplace_back();
        steps_.back().tracks.push_back(std::move(track));
    }
    Step& step = steps_.back();
    // The longest track sets the step's length: 0.2 joined by 0.5 gives 0.5.
    step.seconds = std::max(step.seconds, step.tracks.back().seconds);
    join_next_ = false;
    return *this;
}

Tween& Tween::property(std::function<void(float)> set, float from, float to, double seconds,
                       Easing easing) {
    Track track;
    track.apply = [set = std::move(set), from, to](float t) { set(from + (to - from) * t); };
    track.seconds = std::max(0.0, seconds);
    track.easing = easing;
    return add_track(std::move(track));
}

Tween& Tween::property(std::function<void(Vec2)> set, Vec2 from, Vec2 to, double seconds,
                       Easing easing) {
    Track track;
    track.apply = [set = std::move(set), from, to](float t) { set(Vec2::lerp(from, to, t)); };
    track.seconds = std::max(0.0, seconds);
    track.easing = easing;
    return add_track(std::move(track));
}

Tween& Tween::property(std::function<void(Rgba)> set, Rgba from, Rgba to, double seconds,
                       Easing easing) {
    Track track;
    track.apply = [set = std::move(set), from, to](float t) { set(Rgba::lerp(from, to, t)); };
    track.seconds = std::max(0.0, seconds);
    track.easing = easing;
    return add_track(std::move(track));
}

Tween& Tween::wait(double seconds) {
    Track track;
    track.seconds = std::max(0.0, seconds);
    return add_track(std::move(track));
}

Tween& Tween::call(std::function<void()> callback) {
    Track track;
    // The track keeps its length of zero, so a step of callbacks alone uses none of the frame's
    // time.
    track.callback = std::move(callback);
    return add_track(std::move(track));
}

Tween& Tween::parallel() {
    join_next_ = true;
    return *this;
}

Tween& Tween::set_loops(int loops) {
    // A negative count becomes 0 and so repeats for ever.
    loops_ = std::max(0, loops);
    return *this;
}

Tween& Tween::set_time_base(TimeBase base) {
    base_ = base;
    return *this;
}

double Tween::pass_length() const {
    double total = 0.0;
    for (const auto& step : steps_)
        total += step.seconds;
    return total;
}

void Tween::kill() {
    running_ = false;
    remove_later();
}

void Tween::entered() {
    stage()->add_ticker(this);
}

void Tween::apply_step(const Step& step, double elapsed, bool starting) {
    for (const auto& track : step.tracks) {
        if (track.callback) {
            if (starting)
                track.callback();
            continue;
        }
        if (!track.apply)
            continue;
        // A track shorter than its step holds its end value: 0.5 long at 0.75 elapsed gives 1. A
        // track without length jumps straight to the end.
        const double t = track.seconds > 0.0 ? std::min(1.0, elapsed / track.seconds) : 1.0;
        track.apply(Ease::apply(track.easing, static_cast<float>(t)));
    }
}

void Tween::tick(double battle_dt, double real_dt) {
    if (!running_ || is_removal_pending())
        return;
    double budget = base_ == TimeBase::battle ? battle_dt : real_dt;
    // A pass of zero length repeating for ever would never let go of the frame.
    int steps_this_tick = 0;
    // Three steps allow eight in one tick. Time still unspent at the limit is dropped, and the
    // next tick goes on from the current step.
    const int step_limit = static_cast<int>(steps_.size()) * 2 + 2;
    while (running_ && !is_removal_pending()) {
        if (current_ >= steps_.size()) {
            ++passes_done_;
            // A tween without steps finishes on its first tick, even when set to repeat.
            if (steps_.empty() || (loops_ != 0 && passes_done_ >= loops_)) {
                finish();
                return;
            }
            current_ = 0;
            // A pass without length runs once a tick; the next one waits for the next frame.
            if (pass_length() <= 0.0)
                return;
        }
        if (++steps_this_tick > step_limit)
            return;
        const Step& step = steps_[current_];
        // True once per step and pass, so callbacks fire when their step begins and not again on
        // later ticks.
        const bool starting = !step_started_;
        step_started_ = true;
        const double left = step.seconds - elapsed_;
        if (budget < left) {
            elapsed_ += budget;
            apply_step(step, elapsed_, starting);
            return;
        }
        // Time beyond the step's end carries over: with steps of 0.1 and 0.2, a frame of 0.15
        // completes the first and puts the second at 0.05.
        budget -= std::max(0.0, left);
        // Applied at the full length, so every value lands exactly on its end however the frames
        // fell.
        apply_step(step, step.seconds, starting);
        ++current_;
        elapsed_ = 0.0;
        step_started_ = false;
    }
}

void Tween::finish() {
    running_ = false;
    finished.emit();
    remove_later();
}

}  // namespace engine
