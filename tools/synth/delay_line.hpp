#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// A fixed delay of a whole number of samples, at least one.
class DelayLine {
public:
    explicit DelayLine(std::size_t delay_samples);

    // The sample written `delay` steps ago.
    float front() const { return buffer_[position_]; }

    // Replaces the front sample with a new one and moves on.
    void push(float input);

private:
    std::vector<float> buffer_;
    std::size_t position_ = 0;
};

}  // namespace synth
