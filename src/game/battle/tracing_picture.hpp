#pragma once

#include "engine/ui/picture.hpp"

namespace game {

// A level-design aid: a reference picture of the background to trace cells and routes over
// in the layout data. It hides itself in the game and never takes the pointer.
class TracingPicture : public engine::Picture {
public:
    TracingPicture() : engine::Picture("TracingPicture") {
        set_pointer_rule(engine::PointerRule::ignore);
    }

    void entered() override {
        engine::Picture::entered();
        set_visible(false);
    }
};

}  // namespace game
