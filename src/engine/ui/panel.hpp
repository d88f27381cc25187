#pragma once

#include <string>

#include "engine/ui/panel_look.hpp"
#include "engine/ui/picture_look.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

// A surface behind other elements: its panel look, or a picture (nine-sliced with a slice
// margin) when one is set. It catches the pointer, so clicks on it do not reach what lies
// beneath.
class Panel : public UiElement {
public:
    explicit Panel(std::string name = {});

    const PanelLook& look() const { return look_; }
    void set_look(const PanelLook& look) { look_ = look; }
    const PictureLook& picture() const { return picture_; }
    void set_picture(std::string path) { picture_.set_path(std::move(path)); }
    void set_slice(float slice) { picture_.set_slice(slice); }

    void draw(Canvas& canvas) const override;

private:
    PanelLook look_;
    PictureLook picture_;
};

}  // namespace engine
