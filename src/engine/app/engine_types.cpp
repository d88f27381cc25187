#include "engine/app/engine_types.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/animated_picture.hpp"
#include "engine/anim/timer.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/shapes/line_shape.hpp"
#include "engine/shapes/polygon_shape.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

void EngineTypes::register_types(TypeRegistry& types) {
    UiTypes::register_types(types);

    types.add<AnimatedPicture>("AnimatedPicture")
        .property("sheet", &AnimatedPicture::set_sheet)
        .property("autoplay", &AnimatedPicture::set_autoplay)
        .property("mirrored", &AnimatedPicture::set_mirrored)
        .property("centered", &AnimatedPicture::set_centered)
        .property("offset", &AnimatedPicture::set_offset)
        .property("speed_scale", &AnimatedPicture::set_speed_scale);

    types.add<PolygonShape>("PolygonShape")
        .property("points", &PolygonShape::set_points)
        .property("color", &PolygonShape::set_color)
        .property("outline_color", &PolygonShape::set_outline_color)
        .property("outline_width", &PolygonShape::set_outline_width);

    types.add<LineShape>("LineShape")
        .property("points", &LineShape::set_points)
        .property("color", &LineShape::set_color)
        .property("width", &LineShape::set_width)
        .property("closed", &LineShape::set_closed);

    types.add<Timer>("Timer")
        .property("wait_time", &Timer::set_wait_time)
        .property("repeating", &Timer::set_repeating)
        .property("autostart", &Timer::set_autostart);

    types.add<SoundPlayer>("SoundPlayer")
        .property("stream", &SoundPlayer::set_stream)
        .property("volume_db", &SoundPlayer::set_volume_db)
        .property("bus", &SoundPlayer::set_bus)
        .property("looping", &SoundPlayer::set_looping)
        .property("autoplay", &SoundPlayer::set_autoplay);
}

}  // namespace engine
