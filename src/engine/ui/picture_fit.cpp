/*
 * Computes where a picture lands in a box and which part of it shows, by comparing the
 * box-to-picture scale of the two axes.
 */
#include "engine/ui/picture_fit.hpp"

#include <algorithm>

namespace engine {
namespace {

Rect centred(Vec2 size, const Rect& box) {
    return {box.center() - size * 0.5f, size};
}

}  // namespace

FittedPicture fit_picture(PictureFit fit, Vec2 natural_size, const Rect& box) {
    if (natural_size.x <= 0.0f || natural_size.y <= 0.0f)
        return {box, {}};
    const float scale_x = box.size.x / natural_size.x;
    const float scale_y = box.size.y / natural_size.y;
    switch (fit) {
        case PictureFit::stretch:
            return {box, {}};
        case PictureFit::keep_aspect:
            // The smaller scale fits both axes: 200 by 100 in a 100 by 100 box becomes 100 by 50,
            // starting at y 25.
            return {centred(natural_size * std::min(scale_x, scale_y), box), {}};
        case PictureFit::keep_aspect_covered: {
            const float scale = std::max(scale_x, scale_y);
            // A box with no positive side would otherwise lead to a division by zero below.
            if (scale <= 0.0f)
                return {box, {}};
            // The box size in texels: 200 by 100 covering 100 by 100 has scale 1 and shows the
            // middle 100 texels, from x 50.
            const Vec2 shown = box.size / scale;
            return {box, {(natural_size - shown) * 0.5f, shown}};
        }
        case PictureFit::centered:
            return {centred(natural_size, box), {}};
    }
    return {box, {}};
}

}  // namespace engine
