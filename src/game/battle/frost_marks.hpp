#pragma once

#include <vector>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"

namespace game {

class EnemyBase;

// Frost over the enemies the ice item slowed, for as long as their slow lasts: a pale icy
// shell with a few crystals on top of the slow tint. Other slows (butter, vines) keep their
// own look, so only the ice item's enemies are listed here.
class FrostMarks : public engine::Element {
public:
    // Above the enemies, below the blasts.
    static constexpr int LAYER = 800;

    FrostMarks();

    void add(EnemyBase& enemy);
    void draw(engine::Canvas& canvas) const override;

private:
    static bool frozen(const EnemyBase* enemy);

    std::vector<engine::Handle<EnemyBase>> enemies_;
};

}  // namespace game
