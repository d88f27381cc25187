#pragma once

#include <array>
#include <cstddef>

#include "engine/ui/panel_look.hpp"
#include "engine/ui/picture_look.hpp"

namespace engine {

enum class ButtonState { normal, hover, pressed, disabled };

// What a button shows in each state: a picture where one is set, else a drawn panel look.
struct ButtonFaces {
    static constexpr size_t STATE_COUNT = 4;

    std::array<PanelLook, STATE_COUNT> looks;
    std::array<PictureLook, STATE_COUNT> pictures;

    // Every state from one look: hover a little lighter, pressed darker, disabled grey.
    void set_look(const PanelLook& normal);
    PanelLook& look(ButtonState state) { return looks[index(state)]; }
    const PanelLook& look(ButtonState state) const { return looks[index(state)]; }
    PictureLook& picture(ButtonState state) { return pictures[index(state)]; }
    // The state's own picture, else the normal one, else null (draw the look).
    const PictureLook* picture_for(ButtonState state) const;
    // Whether the state borrows the normal picture and has to dim it itself.
    bool borrows_picture(ButtonState state) const;
    void set_slice(float slice);

    static ButtonFaces from_look(const PanelLook& normal);
    static ButtonFaces leaf();

    static constexpr size_t index(ButtonState state) { return static_cast<size_t>(state); }
};

}  // namespace engine
