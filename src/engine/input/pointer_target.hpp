#pragma once

#include <string>

#include "engine/input/pointer_rule.hpp"
#include "engine/input/pointer_shape.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

struct InputEvent;

// What the stage asks of an element that can sit under the pointer.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;

    virtual PointerRule pointer_rule() const = 0;
    // Whether a point in the element's local coordinates is on it.
    virtual bool hit_test(Vec2 local) const = 0;
    // Pointer input over it (or, for a press it took, until the release).
    virtual void pointer_input(InputEvent& event) = 0;
    virtual void pointer_entered() {}
    virtual void pointer_exited() {}
    virtual PointerShape pointer_shape() const { return PointerShape::arrow; }
    virtual const std::string& tooltip() const = 0;
};

}  // namespace engine
