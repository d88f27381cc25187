#pragma once

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/picture.hpp"

namespace engine {
class Panel;
}

namespace game {

// The weather's picture on the heads-up display. Outside edit mode it lets the pointer
// through; in edit mode it catches it: a drag moves it, and a drag from its bottom-right
// corner square resizes it as a square between MIN_SIDE and MAX_SIDE.
class WeatherIcon : public engine::Picture {
public:
    static constexpr float CORNER = 28.0f;
    static constexpr float MIN_SIDE = 48.0f;
    static constexpr float MAX_SIDE = 320.0f;

    WeatherIcon();

    bool editable() const { return editable_; }
    void set_editable(bool editable);

    void entered() override;

protected:
    void handle_pointer(engine::InputEvent& event) override;
    void size_changed() override;

private:
    bool owns(const engine::InputEvent& event) const;
    void drag_to(engine::Vec2 at);

    bool editable_ = false;
    bool dragging_ = false;
    bool resizing_ = false;
    int pointer_id_ = -1;
    engine::Vec2 press_point_;
    engine::Vec2 position_at_press_;
    engine::Vec2 size_at_press_;
    engine::Handle<engine::Panel> grip_;
};

}  // namespace game
