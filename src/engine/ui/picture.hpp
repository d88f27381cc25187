#pragma once

#include <string>

#include "engine/ui/picture_fit.hpp"
#include "engine/ui/picture_look.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

// A picture by data path, fitted into the element's rectangle and optionally mirrored; the
// element's tint colours it. Lets the pointer through.
class Picture : public UiElement {
public:
    explicit Picture(std::string name = {}, std::string path = {});

    const std::string& picture() const { return look_.path(); }
    void set_picture(std::string path) { look_.set_path(std::move(path)); }
    PictureFit fit() const { return fit_; }
    void set_fit(PictureFit fit) { fit_ = fit; }
    // Nine-slice margin in texels, used when stretching.
    void set_slice(float slice) { look_.set_slice(slice); }
    bool flip_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; }
    bool flip_v() const { return flip_v_; }
    void set_flip_v(bool flip) { flip_v_ = flip; }

    // Size in texels; zero while not loaded.
    Vec2 natural_size() const { return look_.natural_size(resources()); }
    // Where the picture lands in local coordinates (before mirroring) and which part is shown.
    FittedPicture placement() const;
    void draw(Canvas& canvas) const override;

private:
    PictureLook look_;
    PictureFit fit_ = PictureFit::stretch;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

}  // namespace engine
