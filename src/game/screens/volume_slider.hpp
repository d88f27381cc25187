#pragma once

#include <sigc++/signal.h>

#include <string>

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {
class Picture;
}

namespace game {

// A horizontal slider for a value from 0 to 1: an empty track, its filled part up to the
// value and a handle on the value, all placed and sized by the slider. A left press or a
// touch inside it starts a drag that follows the pointer wherever it goes until the release.
// It may also set a named audio bus to the value, in decibels.
//
// Children from the layout (pictures the pointer passes through): TrackEmpty, TrackFilled,
// Handle.
class VolumeSlider : public engine::UiElement {
public:
    // Values closer than this to the current one change nothing.
    static constexpr float SAME_VALUE = 0.0001f;

    VolumeSlider();

    // --- settings ---
    // The bus the value drives; empty for none.
    std::string bus_name;
    // From each side of the slider to the nearer end of the track.
    float track_inset_x = 90.0f;
    engine::Vec2 handle_size{180.0f, 180.0f};
    float track_height = 80.0f;
    // From the slider's top to the centre line of the track and the handle.
    float center_y_offset = 110.0f;

    float value() const { return value_; }
    // Clamps to [0, 1]; a real change redraws, sets the bus and emits value_changed.
    void set_value(float value);
    // The value a pointer at x (in the slider's coordinates) points at.
    float value_at(float x) const;
    bool is_dragging() const { return dragging_; }

    void entered() override;

    sigc::signal<void(float)> value_changed;

protected:
    void handle_pointer(engine::InputEvent& event) override;
    void size_changed() override { place_parts(); }

private:
    float track_width() const;
    void place_parts();
    void apply_to_bus() const;

    float value_ = 1.0f;
    bool dragging_ = false;
    int drag_pointer_ = 0;
    engine::Handle<engine::Picture> track_empty_;
    engine::Handle<engine::Picture> track_filled_;
    engine::Handle<engine::Picture> handle_;
};

}  // namespace game
