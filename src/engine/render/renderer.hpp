#pragma once

#include <filesystem>

#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/text_measurer.hpp"
#include "engine/render/texture_id.hpp"

namespace engine {

class Canvas;

// Turns a recorded canvas into pixels. The design space (2560 x 1440) is letterboxed and
// scaled onto the output.
class Renderer : public TextMeasurer {
public:
    static constexpr Vec2 DESIGN_SIZE{2560.0f, 1440.0f};

    // NO_TEXTURE when the file is missing or unreadable (the caller logs the warning).
    virtual TextureId load_texture(const std::filesystem::path& file) = 0;
    virtual Vec2 texture_size(TextureId texture) const = 0;
    // Output size in pixels and design units per output pixel.
    virtual Vec2 output_size() const = 0;
    virtual float units_per_pixel() const = 0;
    // Draws the whole canvas over a cleared frame and shows it.
    virtual void render(Canvas& canvas, Rgba clear_color) = 0;
    // Writes the last rendered frame as a PNG at design resolution where it can.
    virtual bool save_screenshot(const std::filesystem::path& file) = 0;

    struct PictureProgress {
        // Pictures became ready: a frame drawn before lacks them.
        bool arrived = false;
        // Every picture asked for is ready.
        bool complete = true;
    };
    // A renderer that decodes pictures off the main thread has them ready for drawing here, a
    // few milliseconds' worth a call, or all of them when `wait` is set; until then they draw
    // as nothing. Others have every picture ready once loaded.
    virtual PictureProgress take_decoded_pictures(bool /*wait*/) { return {}; }
    // Makes, within a few milliseconds, what drawing `canvas` will need that is slow to make
    // the first time (text pictures, picture copies), so that a new screen's first frame can
    // be made ready over several frames; true when nothing is left to make.
    virtual bool prepare(Canvas& /*canvas*/) { return true; }
};

}  // namespace engine
