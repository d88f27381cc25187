/*
 * Turns pointer positions into a value from 0 to 1 and shows it with three pictures. Presses and
 * drags go through value_at() into set_value(), which stores the value, lays out the parts, sets
 * the bus and only then emits value_changed, so listeners find the slider up to date. The parts
 * are looked up in entered().
 */
#include "game/screens/volume_slider.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/picture.hpp"
#include "game/services/volume.hpp"

namespace game {

VolumeSlider::VolumeSlider() : engine::UiElement("VolumeSlider", engine::PointerRule::catch_input) {
    set_pointer_shape(engine::PointerShape::hand);
}

void VolumeSlider::set_value(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Stops here for a value that is practically the same, so a drag held past the end of the
    // track does not emit again and again.
    if (std::fabs(clamped - value_) < SAME_VALUE)
        return;
    value_ = clamped;
    place_parts();
    apply_to_bus();
    value_changed.emit(value_);
}

float VolumeSlider::value_at(float x) const {
    const float span = track_width();
    // Avoids a division by zero and a reversed clamp range when the slider is narrower than its
    // two insets. At width 600 and inset 90 the span is 420, so x 300 gives 210 / 420 = 0.5 and x
    // 50 gives 0.
    if (span <= 0.0f)
        return 0.0f;
    return (std::clamp(x, track_inset_x, track_inset_x + span) - track_inset_x) / span;
}

float VolumeSlider::track_width() const {
    return size().x - 2.0f * track_inset_x;
}

void VolumeSlider::entered() {
    engine::UiElement::entered();
    track_empty_ = find_as<engine::Picture>("TrackEmpty");
    track_filled_ = find_as<engine::Picture>("TrackFilled");
    handle_ = find_as<engine::Picture>("Handle");
    // The pictures lie on the slider; ignoring the pointer lets presses on them reach
    // handle_pointer().
    for (engine::Picture* part : {track_empty_.get(), track_filled_.get(), handle_.get()}) {
        if (part)
            part->set_pointer_rule(engine::PointerRule::ignore);
    }
    // Called directly because set_value() would return early for the value already held.
    place_parts();
    apply_to_bus();
}

void VolumeSlider::handle_pointer(engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    if (event.is_pointer_press()) {
        if (!rect().contains(event.position))
            return;
        dragging_ = true;
        drag_pointer_ = event.pointer_id();
        set_value(value_at(event.position.x));
        event.handled = true;
        return;
    }
    // Only the pointer that began the drag may move or end it, so a second finger's motion is
    // ignored.
    if (!dragging_ || event.pointer_id() != drag_pointer_)
        return;
    if (event.kind == Kind::mouse_motion || event.kind == Kind::touch_drag) {
        set_value(value_at(event.position.x));
    } else if (event.is_pointer_release()) {
        dragging_ = false;
        event.handled = true;
    }
}

void VolumeSlider::place_parts() {
    const float width = std::max(0.0f, track_width());
    const engine::Vec2 track_top_left{track_inset_x, center_y_offset - track_height * 0.5f};
    if (engine::Picture* empty = track_empty_.get()) {
        empty->set_position(track_top_left);
        empty->set_size({width, track_height});
    }
    if (engine::Picture* filled = track_filled_.get()) {
        filled->set_position(track_top_left);
        filled->set_size({width * value_, track_height});
    }
    if (engine::Picture* handle = handle_.get()) {
        handle->set_size(handle_size);
        // Subtracting half the handle's size puts its centre on the value: with width 420, inset
        // 90 and value 0.5 the centre is at x 300 and a 180 wide handle starts at 210.
        handle->set_position(engine::Vec2{track_inset_x + width * value_, center_y_offset} -
                             handle_size * 0.5f);
    }
}

void VolumeSlider::apply_to_bus() const {
    if (bus_name.empty() || !stage() || !stage()->mixer())
        return;
    engine::Mixer& mixer = *stage()->mixer();
    if (!mixer.has_bus(bus_name)) {
        spdlog::warn("VolumeSlider: {} names no audio bus '{}'", path(), bus_name);
        return;
    }
    mixer.set_bus_volume_db(bus_name, linear_to_db(value_));
}

}  // namespace game
