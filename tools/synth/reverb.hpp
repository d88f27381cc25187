#pragma once

#include <array>
#include <vector>

#include "synth/delay_line.hpp"
#include "synth/one_pole_filter.hpp"
#include "synth/recipe.hpp"

namespace synth {

// A small room: eight damped feedback combs in parallel and four allpasses in series per
// side, the right side slightly longer than the left for width.
class Reverb {
public:
    Reverb(const ReverbSettings& settings, int sample_rate);

    void process(float input, float& left, float& right);

private:
    struct Side {
        std::vector<DelayLine> combs;
        std::vector<OnePoleFilter> dampers;
        std::vector<DelayLine> allpasses;
    };

    static Side make_side(int spread, double scale, double damping_hz, int sample_rate);
    float process_side(Side& side, float input) const;

    double feedback_;
    double wet_direct_;
    double wet_cross_;
    Side left_;
    Side right_;
};

}  // namespace synth
