#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <vector>

#include "engine/anim/time_base.hpp"
#include "engine/core/element.hpp"
#include "engine/math/easing.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

// Animates values over time: steps run one after another, tracks added with parallel() run
// together with the step before. It lives under the element it animates, so its setters may
// use that element freely, and it leaves when done.
class Tween : public Element {
public:
    Tween();

    // A tween under `owner`, started at once.
    static Tween* on(Element& owner, TimeBase base = TimeBase::battle);

    Tween& property(std::function<void(float)> set, float from, float to, double seconds,
                    Easing easing = Easing::linear);
    Tween& property(std::function<void(Vec2)> set, Vec2 from, Vec2 to, double seconds,
                    Easing easing = Easing::linear);
    Tween& property(std::function<void(Rgba)> set, Rgba from, Rgba to, double seconds,
                    Easing easing = Easing::linear);
    Tween& wait(double seconds);
    Tween& call(std::function<void()> callback);
    // The next track joins the step before it instead of following it.
    Tween& parallel();
    // Passes through the steps; 0 repeats for ever.
    Tween& set_loops(int loops);
    Tween& set_time_base(TimeBase base);

    void kill();
    bool is_running() const { return running_; }
    // Length of one pass in seconds.
    double pass_length() const;

    sigc::signal<void()> finished;

protected:
    void entered() override;
    void tick(double battle_dt, double real_dt) override;

private:
    struct Track {
        std::function<void(float)> apply;  // eased progress 0..1
        std::function<void()> callback;
        double seconds = 0.0;
        Easing easing = Easing::linear;
    };
    struct Step {
        std::vector<Track> tracks;
        double seconds = 0.0;
    };

    Tween& add_track(Track track);
    void apply_step(const Step& step, double elapsed, bool starting);
    void finish();

    std::vector<Step> steps_;
    bool join_next_ = false;
    int loops_ = 1;
    int passes_done_ = 0;
    size_t current_ = 0;
    double elapsed_ = 0.0;
    bool step_started_ = false;
    bool running_ = true;
    TimeBase base_ = TimeBase::battle;
};

}  // namespace engine
