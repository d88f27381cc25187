#pragma once

#include "engine/core/element.hpp"
#include "engine/math/rgba.hpp"

namespace game {

// The blueberry's fog ball: four overlapping blobs round a denser core, drawn one layer above
// its bullet, which turns and pulses it.
class MistCloud : public engine::Element {
public:
    static constexpr int BLOB_COUNT = 4;
    static constexpr int CORNERS = 14;

    MistCloud(float radius, engine::Rgba color);

    void draw(engine::Canvas& canvas) const override;

private:
    float radius_;
    engine::Rgba color_;
};

}  // namespace game
