#pragma once

#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

// How a picture fills the rectangle it is given.
enum class PictureFit {
    stretch,              // over the whole rectangle, aspect ignored
    keep_aspect,          // as large as fits inside, centred
    keep_aspect_covered,  // covering the whole rectangle, centred, the overhang cut off
    centered,             // at its own size, centred (it may reach past the rectangle)
};

// Where a fitted picture lands and which part of it is drawn (an empty source: all of it).
struct FittedPicture {
    Rect dest;
    Rect source;
    bool operator==(const FittedPicture&) const = default;
};

// A picture without a size (not loaded) is stretched: there is no aspect to keep.
FittedPicture fit_picture(PictureFit fit, Vec2 natural_size, const Rect& box);

}  // namespace engine
