#pragma once

namespace game {

// The moment an enemy lights up when hit: full strength at the hit, fading to nothing over
// DURATION of battle time. A new hit starts it over; nothing is made per hit.
class HitFlash {
public:
    static constexpr double DURATION = 0.1;
    // The added light at the hit: the picture drawn over itself at this share.
    static constexpr float PEAK = 0.8f;

    void start() { left_ = DURATION; }
    void stop() { left_ = 0.0; }
    void advance(double dt);
    bool is_lit() const { return left_ > 0.0; }
    // PEAK at the hit, 0 once over.
    float strength() const;

private:
    double left_ = 0.0;
};

}  // namespace game
