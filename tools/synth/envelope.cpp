/*
 * Works out a note's level directly from the time, with no state between calls, so moments can be
 * asked for in any order. level tells held from released; held_level covers attack, decay and
 * sustain and also supplies the level a release starts from.
 */
#include "synth/envelope.hpp"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Falls from 1 at x = 0 to 0 at x = 1, steep at first like a natural decay.
double falling_curve(double x) {
    constexpr double steepness = 5.0;
    // exp(-5) is about 0.0067; taking it off and rescaling makes the curve reach exactly 0 at x =
    // 1.
    static const double floor = std::exp(-steepness);
    return (std::exp(-steepness * x) - floor) / (1.0 - floor);
}

}  // namespace

Envelope::Envelope(EnvelopeShape shape) : shape_(shape) {
    shape_.attack = std::max(shape_.attack, 0.0);
    shape_.decay = std::max(shape_.decay, 0.0);
    shape_.sustain = std::clamp(shape_.sustain, 0.0, 1.0);
    shape_.release = std::max(shape_.release, 0.0);
}

double Envelope::level(double time, double gate) const {
    if (time < 0.0) {
        return 0.0;
    }
    if (time < gate) {
        return held_level(time);
    }
    const double since_release = time - gate;
    if (since_release >= shape_.release) {
        return 0.0;
    }
    return held_level(gate) * falling_curve(since_release / shape_.release);
}

double Envelope::held_level(double time) const {
    // With a zero attack no time from 0 on passes this test, so the division by zero is not
    // reached.
    if (time < shape_.attack) {
        return time / shape_.attack;
    }
    const double in_decay = time - shape_.attack;
    if (in_decay < shape_.decay) {
        return shape_.sustain + (1.0 - shape_.sustain) * falling_curve(in_decay / shape_.decay);
    }
    return shape_.sustain;
}

}  // namespace synth
