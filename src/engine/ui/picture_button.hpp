#pragma once

#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/picture_fit.hpp"

namespace engine {

// A button drawn as a picture per state (normal, hover, pressed, disabled), fitted into its
// rectangle; without a picture it draws only its caption, if it has one.
class PictureButton : public Button {
public:
    explicit PictureButton(std::string name = {});

    PictureFit fit() const { return fit_; }
    void set_fit(PictureFit fit) { fit_ = fit; }
    void set_picture(ButtonState state, std::string path);

protected:
    void draw_face(Canvas& canvas, const Rect& box) const override;

private:
    PictureFit fit_ = PictureFit::keep_aspect;
};

}  // namespace engine
