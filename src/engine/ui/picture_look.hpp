#pragma once

#include <string>

#include "engine/math/rect.hpp"
#include "engine/math/rgba.hpp"
#include "engine/render/texture_id.hpp"
#include "engine/ui/picture_fit.hpp"

namespace engine {

class Canvas;
class ResourceCache;

// A picture named by its data path ("assets/ui/button_green.png"), drawn stretched over a
// rectangle or, with a slice margin, in nine patches: the corners keep their size and only
// the edges and the middle stretch, so rounded art stays round at any size. The texture is
// looked up once, on first use.
class PictureLook {
public:
    PictureLook() = default;
    explicit PictureLook(std::string path, float slice = 0.0f);

    const std::string& path() const { return path_; }
    void set_path(std::string path);
    bool empty() const { return path_.empty(); }
    // Texels at each edge kept unstretched; 0 stretches the whole picture.
    float slice() const { return slice_; }
    void set_slice(float slice) { slice_ = slice; }

    TextureId texture(ResourceCache* resources) const;
    // Size in texels; zero when there is no picture.
    Vec2 natural_size(ResourceCache* resources) const;

    void draw(Canvas& canvas, ResourceCache* resources, const Rect& dest, Rgba tint) const;
    // Fitted into `box`; stretching honours the slice margin, the other fits do not.
    void draw_fitted(Canvas& canvas, ResourceCache* resources, const Rect& box, PictureFit fit,
                     Rgba tint) const;

private:
    void resolve(ResourceCache* resources) const;
    void draw_sliced(Canvas& canvas, const Rect& dest, Rgba tint) const;

    std::string path_;
    float slice_ = 0.0f;
    mutable TextureId texture_ = NO_TEXTURE;
    mutable Vec2 texture_size_;
    mutable bool resolved_ = false;
};

}  // namespace engine
