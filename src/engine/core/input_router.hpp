#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/pointer_shape.hpp"
#include "engine/math/transform.hpp"

namespace engine {

class Element;
class PointerTarget;

// Sends pointer input to the interface elements under the pointer, topmost first, as they
// were last drawn; keeps a pressed element receiving its pointer until the release, and
// tracks what the mouse hovers.
class InputRouter {
public:
    // The stage lists the pointer targets while it draws, in drawing order. Once they are in,
    // the hover follows what now lies under a mouse that has not moved.
    void begin_collect();
    void collect(Element* element, PointerTarget* target, const Transform& global, int layer,
                 uint32_t sequence);
    void end_collect();

    // Offers a pointer event to the targets; true when one of them caught it.
    bool route(InputEvent& event);
    // The shape the hovered element asks for now.
    PointerShape pointer_shape() const;
    // Where the pointer was last seen, in design coordinates.
    Vec2 pointer_position() const { return pointer_position_; }
    // The element under the mouse, or null.
    Element* hovered() const { return hovered_.get(); }
    // Forget presses and hovering, as when the screen changes.
    void reset();

private:
    struct Target {
        Handle<Element> element;
        PointerTarget* target = nullptr;
        Transform inverse;
        int layer = 0;
        uint32_t sequence = 0;
    };
    struct Capture {
        int pointer_id = 0;
        Handle<Element> element;
        PointerTarget* target = nullptr;
        Transform inverse;
        bool caught = false;
    };

    PointerTarget* live_target(const Handle<Element>& element, PointerTarget* target) const;
    bool deliver_to_capture(InputEvent& event);
    bool offer_to_targets(InputEvent& event);
    void update_hover(Vec2 position);
    void capture(int pointer_id, const Target& target, bool caught);
    bool has_capture(int pointer_id) const;
    void release_capture(int pointer_id);

    std::vector<Target> targets_;
    std::vector<Capture> captures_;
    Vec2 pointer_position_;
    Vec2 mouse_position_;
    bool mouse_seen_ = false;
    Handle<Element> hovered_;
    PointerTarget* hovered_target_ = nullptr;
};

}  // namespace engine
