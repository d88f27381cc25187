/*
 * Counts down by the frame times that tick() receives and emits timeout when the count runs out.
 * start() sets the count and signs up as a ticker if there is a stage; entered() signs up too, so
 * a timer started before it joined the tree still runs.
 */
#include "engine/anim/timer.hpp"

#include <algorithm>

#include "engine/core/stage.hpp"

namespace engine {

Timer::Timer(double wait_seconds, bool repeating)
    : Element("Timer"), wait_(wait_seconds), repeating_(repeating) {}

Timer* Timer::after(Element& owner, double seconds, std::function<void()> done, TimeBase base) {
    auto* timer = owner.emplace_child<Timer>(seconds, false);
    timer->set_time_base(base);
    timer->timeout.connect([timer, done = std::move(done)] {
        timer->remove_later();
        if (done)
            done();
    });
    timer->start();
    return timer;
}

void Timer::start() {
    start(wait_);
}

void Timer::start(double wait_seconds) {
    wait_ = wait_seconds;
    left_ = std::max(0.0, wait_seconds);
    running_ = true;
    if (stage())
        stage()->add_ticker(this);
}

void Timer::entered() {
    stage()->add_ticker(this);
    if (autostart_ && !running_)
        start();
}

void Timer::tick(double battle_dt, double real_dt) {
    if (!running_)
        return;
    left_ -= base_ == TimeBase::battle ? battle_dt : real_dt;
    if (left_ > 1e-9)
        return;
    // With a wait of 0.10, 0.02 left and a frame of 0.05, the count falls to -0.03 and restarts at
    // 0.07.
    if (repeating_ && wait_ > 0.0) {
        // Keep the rhythm: the overshoot counts toward the next round. One timeout a frame.
        left_ = std::max(left_ + wait_, 0.0);
    } else {
        // Cleared before the signal goes out, so a handler may call start() again.
        running_ = false;
    }
    timeout.emit();
}

}  // namespace engine
