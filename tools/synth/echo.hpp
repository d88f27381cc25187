#pragma once

#include <cstddef>

#include "synth/delay_line.hpp"
#include "synth/one_pole_filter.hpp"
#include "synth/recipe.hpp"

namespace synth {

// Ping-pong echo: each repeat crosses to the other side and comes back a little darker.
class Echo {
public:
    Echo(const EchoSettings& settings, std::size_t delay_samples, int sample_rate);

    void process(float input, float& left, float& right);

private:
    DelayLine left_line_;
    DelayLine right_line_;
    OnePoleFilter left_damper_;
    OnePoleFilter right_damper_;
    float feedback_;
    float level_;
};

}  // namespace synth
