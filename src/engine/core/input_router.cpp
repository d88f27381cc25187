/*
 * Routes each pointer event against a list of targets rebuilt at every draw and sorted so the
 * topmost is last; lookups walk it backwards. A press is offered down the list, and every target
 * that hears it is captured, so later events of that pointer go to those targets alone until the
 * release. Hovering runs beside this, refreshed by mouse motion and again when a new list is
 * finished. Elements are held by handle, and the raw target pointers are used only after
 * live_target has resolved the element.
 */
#include "engine/core/input_router.hpp"

#include <algorithm>

#include "engine/core/element.hpp"
#include "engine/input/pointer_target.hpp"

namespace engine {
namespace {

bool is_press(const InputEvent& e) {
    return (e.kind == InputEvent::Kind::mouse_button || e.kind == InputEvent::Kind::touch) &&
           e.pressed;
}

bool is_release(const InputEvent& e) {
    return (e.kind == InputEvent::Kind::mouse_button || e.kind == InputEvent::Kind::touch) &&
           !e.pressed;
}

}  // namespace

void InputRouter::begin_collect() {
    targets_.clear();
}

// Stores the inverse transform so that each later hit test only has to map the pointer into the
// element's own coordinates.
void InputRouter::collect(Element* element, PointerTarget* target, const Transform& global,
                          int layer, uint32_t sequence) {
    targets_.push_back({Handle<Element>(element), target, global.inverse(), layer, sequence});
}

void InputRouter::end_collect() {
    // Ascending by layer, then by drawing sequence: layer 1000 with sequence 2 lands after layer 0
    // with sequence 5, so a backward walk meets it first.
    std::stable_sort(targets_.begin(), targets_.end(), [](const Target& a, const Target& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.sequence < b.sequence;
    });
    // An overlay opening over a still mouse takes the hover, and the tooltip with it.
    if (mouse_seen_)
        update_hover(mouse_position_);
}

// Resolve the element before touching the target pointer, which dangles once the element is
// destroyed. Elements out of the tree, awaiting removal or stopped by their pause rule get no
// input either.
PointerTarget* InputRouter::live_target(const Handle<Element>& element,
                                        PointerTarget* target) const {
    Element* e = element.get();
    if (!e || !e->is_in_tree() || e->is_removal_pending() || !e->can_process())
        return nullptr;
    return target;
}

bool InputRouter::route(InputEvent& event) {
    if (!event.is_pointer())
        return false;
    pointer_position_ = event.position;
    if (event.kind == InputEvent::Kind::mouse_motion) {
        mouse_position_ = event.position;
        mouse_seen_ = true;
        update_hover(event.position);
    }
    // A press skips the captures even if an old one remains, because offer_to_targets must drop it
    // and start afresh.
    if (has_capture(event.pointer_id()) && !is_press(event))
        return deliver_to_capture(event);
    return offer_to_targets(event);
}

bool InputRouter::deliver_to_capture(InputEvent& event) {
    if (is_press(event))
        return false;
    const int id = event.pointer_id();
    bool delivered = false;
    bool caught = false;
    // Everyone that took the press hears the rest of it, the elements it passed through too.
    for (const Capture& capture : captures_) {
        if (capture.pointer_id != id)
            continue;
        PointerTarget* target = live_target(capture.element, capture.target);
        if (!target)
            continue;
        InputEvent local = event;
        // This is the inverse from the moment of the press, so a drag keeps one coordinate frame
        // even if the element moves under the pointer.
        local.position = capture.inverse.apply(event.position);
        target->pointer_input(local);
        delivered = true;
        // A target that caught the press keeps catching; a pass-through one counts only when it
        // marks its own copy of the event handled.
        caught = caught || capture.caught || local.handled;
    }
    // Done after the loop so all captured targets hear the release, and done even when none of
    // them is live any more.
    if (is_release(event))
        release_capture(id);
    if (caught)
        event.handled = true;
    // Motion that only pass-through elements held goes on to the tree as well.
    return delivered && caught;
}

bool InputRouter::offer_to_targets(InputEvent& event) {
    const bool press = is_press(event);
    // Clears captures left by an earlier press of this pointer whose release never arrived.
    if (press)
        release_capture(event.pointer_id());
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        PointerTarget* target = live_target(it->element, it->target);
        if (!target)
            continue;
        // The rule the event found decides: a target that stops catching while it handles
        // the event (a picker closing on a tap beside it) still stops that event.
        const PointerRule rule = target->pointer_rule();
        if (rule == PointerRule::ignore)
            continue;
        const Vec2 local_position = it->inverse.apply(event.position);
        if (!target->hit_test(local_position))
            continue;
        InputEvent local = event;
        local.position = local_position;
        target->pointer_input(local);
        const bool caught = rule == PointerRule::catch_input || local.handled;
        // Pass-through targets are captured too, with caught false, and the walk then goes on to
        // whatever lies beneath.
        if (press)
            capture(event.pointer_id(), *it, caught);
        if (caught) {
            event.handled = true;
            return true;
        }
    }
    return false;
}

// Each hit replaces the one before until a catching target ends the walk. A pass-through label
// above a catching button therefore leaves the hover on the button; with no catching target, the
// lowest one hit gets it.
void InputRouter::update_hover(Vec2 position) {
    Handle<Element> now;
    PointerTarget* now_target = nullptr;
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        PointerTarget* target = live_target(it->element, it->target);
        if (!target || target->pointer_rule() == PointerRule::ignore)
            continue;
        if (!target->hit_test(it->inverse.apply(position)))
            continue;
        now = it->element;
        now_target = target;
        if (target->pointer_rule() == PointerRule::catch_input)
            break;
    }
    if (now != hovered_) {
        if (live_target(hovered_, hovered_target_))
            hovered_target_->pointer_exited();
        // Updated between the two callbacks, so pointer_entered already sees the new element as
        // hovered.
        hovered_ = now;
        hovered_target_ = now_target;
        if (now_target)
            now_target->pointer_entered();
    }
}

PointerShape InputRouter::pointer_shape() const {
    PointerTarget* target = live_target(hovered_, hovered_target_);
    return target ? target->pointer_shape() : PointerShape::arrow;
}

void InputRouter::capture(int pointer_id, const Target& target, bool caught) {
    captures_.push_back({pointer_id, target.element, target.target, target.inverse, caught});
}

bool InputRouter::has_capture(int pointer_id) const {
    return std::any_of(captures_.begin(), captures_.end(),
                       [pointer_id](const Capture& c) { return c.pointer_id == pointer_id; });
}

void InputRouter::release_capture(int pointer_id) {
    std::erase_if(captures_, [pointer_id](const Capture& c) { return c.pointer_id == pointer_id; });
}

// Sends no pointer_exited. With mouse_seen_ cleared, end_collect leaves the hover empty until the
// mouse next moves.
void InputRouter::reset() {
    captures_.clear();
    targets_.clear();
    hovered_.reset();
    hovered_target_ = nullptr;
    mouse_seen_ = false;
}

}  // namespace engine
