/*
 * Ties the type and property names that layouts use to the element classes and their setters. The
 * interface types are registered first through UiTypes, then the engine's own, one block for each.
 * The names are a contract with the layouts: renaming a string here breaks each layout that uses
 * it, while a setter can be renamed freely.
 */
#include "engine/app/engine_types.hpp"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/anim/animated_picture.hpp"
#include "engine/anim/timer.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/shapes/line_shape.hpp"
#include "engine/shapes/polygon_shape.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

namespace {

// Filling is quadratic in the points: more than a shape may hold would stall every frame.
bool set_polygon_points(PolygonShape& shape, const nlohmann::json& value) {
    std::vector<Vec2> points;
    // False is returned only for a value that cannot be read as points. Too many points are
    // reported here and count as handled, and the shape is left as it was. Exactly MAX_POINTS is
    // still accepted.
    if (!PropertyValue::read(value, points))
        return false;
    if (points.size() > PolygonShape::MAX_POINTS) {
        spdlog::warn("PolygonShape: {} has {} points, more than {}; it stays empty", shape.name(),
                     points.size(), PolygonShape::MAX_POINTS);
        return true;
    }
    shape.set_points(std::move(points));
    return true;
}

}  // namespace

void EngineTypes::register_types(TypeRegistry& types) {
    UiTypes::register_types(types);

    types.add<AnimatedPicture>("AnimatedPicture")
        .property("sheet", &AnimatedPicture::set_sheet)
        .property("autoplay", &AnimatedPicture::set_autoplay)
        .property("mirrored", &AnimatedPicture::set_mirrored)
        .property("centered", &AnimatedPicture::set_centered)
        .property("offset", &AnimatedPicture::set_offset)
        .property("speed_scale", &AnimatedPicture::set_speed_scale);

    // Points go through the checking function above; the other properties go straight to their
    // setters.
    types.add<PolygonShape>("PolygonShape")
        .property("points", set_polygon_points)
        .property("color", &PolygonShape::set_color)
        .property("outline_color", &PolygonShape::set_outline_color)
        .property("outline_width", &PolygonShape::set_outline_width);

    types.add<LineShape>("LineShape")
        .property("points", &LineShape::set_points)
        .property("color", &LineShape::set_color)
        .property("width", &LineShape::set_width)
        .property("closed", &LineShape::set_closed);

    // autostart is looked at when the timer enters the tree, so it must be set before then. The
    // time base is not a layout property: a timer from a layout counts battle time unless code
    // changes it.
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
