#include "engine/ui/picture_look.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/loading/resource_cache.hpp"
#include "engine/render/canvas.hpp"

namespace engine {
namespace {

// Moves the patch edges onto output pixels where the drawing is upright. Renderers that turn
// picture quads into pixel rectangles round each one alone, and neighbours at fractional
// edges would open hairline seams (a squeezed button, a box centred on a half pixel).
void snap_edges(const Canvas& canvas, std::array<float, 4>& xs, std::array<float, 4>& ys) {
    const Transform& t = canvas.transform();
    if (t.b != 0.0f || t.c != 0.0f || t.a == 0.0f || t.d == 0.0f)
        return;
    const float unit = canvas.units_per_pixel() > 0.0f ? canvas.units_per_pixel() : 1.0f;
    const auto snap = [unit](float local, float scale, float offset) {
        const float design = std::round((local * scale + offset) / unit) * unit;
        return (design - offset) / scale;
    };
    for (float& x : xs)
        x = snap(x, t.a, t.tx);
    for (float& y : ys)
        y = snap(y, t.d, t.ty);
}

}  // namespace

PictureLook::PictureLook(std::string path, float slice) : path_(std::move(path)), slice_(slice) {}

void PictureLook::set_path(std::string path) {
    if (path == path_)
        return;
    path_ = std::move(path);
    resolved_ = false;
    texture_ = NO_TEXTURE;
    texture_size_ = {};
}

void PictureLook::resolve(ResourceCache* resources) const {
    // Without a cache yet (an element not in the tree) nothing is remembered.
    if (resolved_ || !resources)
        return;
    resolved_ = true;
    texture_ = resources->texture(path_);
    texture_size_ = resources->texture_size(texture_);
}

TextureId PictureLook::texture(ResourceCache* resources) const {
    resolve(resources);
    return texture_;
}

Vec2 PictureLook::natural_size(ResourceCache* resources) const {
    resolve(resources);
    return texture_size_;
}

void PictureLook::draw(Canvas& canvas, ResourceCache* resources, const Rect& dest,
                       Rgba tint) const {
    if (texture(resources) == NO_TEXTURE || dest.size.x <= 0.0f || dest.size.y <= 0.0f)
        return;
    // At its natural size the nine patches would make up the picture itself.
    if (slice_ > 0.0f && dest.size != texture_size_) {
        draw_sliced(canvas, dest, tint);
    } else {
        canvas.picture(texture_, texture_size_, dest, tint);
    }
}

void PictureLook::draw_fitted(Canvas& canvas, ResourceCache* resources, const Rect& box,
                              PictureFit fit, Rgba tint) const {
    if (fit == PictureFit::stretch) {
        draw(canvas, resources, box, tint);
        return;
    }
    if (texture(resources) == NO_TEXTURE)
        return;
    const FittedPicture fitted = fit_picture(fit, texture_size_, box);
    canvas.picture(texture_, texture_size_, fitted.dest, tint, fitted.source);
}

void PictureLook::draw_sliced(Canvas& canvas, const Rect& dest, Rgba tint) const {
    // Margins in texels, at most half the picture; in the destination at most half of it, so
    // a small button shrinks its corners instead of overlapping them.
    const Vec2 source_margin{std::min(slice_, texture_size_.x * 0.5f),
                             std::min(slice_, texture_size_.y * 0.5f)};
    const Vec2 dest_margin{std::min(source_margin.x, dest.size.x * 0.5f),
                           std::min(source_margin.y, dest.size.y * 0.5f)};
    const std::array<float, 4> sx{0.0f, source_margin.x, texture_size_.x - source_margin.x,
                                  texture_size_.x};
    const std::array<float, 4> sy{0.0f, source_margin.y, texture_size_.y - source_margin.y,
                                  texture_size_.y};
    std::array<float, 4> dx{dest.left(), dest.left() + dest_margin.x, dest.right() - dest_margin.x,
                            dest.right()};
    std::array<float, 4> dy{dest.top(), dest.top() + dest_margin.y, dest.bottom() - dest_margin.y,
                            dest.bottom()};
    snap_edges(canvas, dx, dy);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t col = 0; col < 3; ++col) {
            const Rect patch{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            const Rect source{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            if (patch.size.x <= 0.0f || patch.size.y <= 0.0f)
                continue;
            if (source.size.x <= 0.0f || source.size.y <= 0.0f)
                continue;
            canvas.picture(texture_, texture_size_, patch, tint, source);
        }
    }
}

}  // namespace engine
