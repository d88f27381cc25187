#pragma once

#include <stdexcept>

namespace synth {

// A recipe that cannot be played; the message names the field or token at fault.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace synth
