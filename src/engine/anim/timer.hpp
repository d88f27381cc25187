#pragma once

#include <sigc++/signal.h>

#include <functional>

#include "engine/anim/time_base.hpp"
#include "engine/core/element.hpp"

namespace engine {

// A one-shot or repeating countdown, owned by the element it serves and paused with it.
class Timer : public Element {
public:
    explicit Timer(double wait_seconds = 1.0, bool repeating = false);

    // A one-shot timer under `owner` that calls `done` once and then leaves.
    static Timer* after(Element& owner, double seconds, std::function<void()> done,
                        TimeBase base = TimeBase::battle);

    void start();
    void start(double wait_seconds);
    void stop() { running_ = false; }
    bool is_running() const { return running_; }
    double time_left() const { return running_ ? left_ : 0.0; }
    double wait_time() const { return wait_; }
    void set_wait_time(double seconds) { wait_ = seconds; }
    bool repeating() const { return repeating_; }
    void set_repeating(bool repeating) { repeating_ = repeating; }
    TimeBase time_base() const { return base_; }
    void set_time_base(TimeBase base) { base_ = base; }
    // Starts on its own once in the tree.
    void set_autostart(bool autostart) { autostart_ = autostart; }

    sigc::signal<void()> timeout;

protected:
    void entered() override;
    void tick(double battle_dt, double real_dt) override;

private:
    double wait_;
    double left_ = 0.0;
    bool repeating_;
    bool running_ = false;
    bool autostart_ = false;
    TimeBase base_ = TimeBase::battle;
};

}  // namespace engine
