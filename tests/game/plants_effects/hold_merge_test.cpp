#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects_fixture.hpp"
#include "game/plants/corn_attack.hpp"
#include "game/plants/pumpkin_attack.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::CornAttack;
using game::EnemyBase;
using game::PumpkinAttack;

// The corn's slow and hold and the pumpkin's hold share the enemy's one slow slot: the
// smallest multiplier and the longest timer win, and the enemy walks at full speed after.
class HoldMergeTest : public EffectsFixture {
protected:
    struct Hit {
        double at;
        enum Kind { vine, butter } kind;
    };
    struct MergeCase {
        std::string what;
        std::vector<Hit> hits;
        double still_until;       // seconds after the first hit
        double slow_after_still;  // speed multiplier seen right after
    };

    // Walks one enemy, applies the hits at their times through the components' own hit
    // paths, and reports the seconds during which it stood still.
    void check(const MergeCase& c) {
        auto* enemy = walk({100, 0}, {100, 100000}, 100.0);
        enemies.clear();  // the components act only when told here
        auto* pumpkin = plant<PumpkinAttack>();
        auto* corn = plant<CornAttack>();
        const game::EnemyList just_it{enemy};
        double now = 0.0;
        for (const Hit& hit : c.hits) {
            advance(hit.at - now);
            now = hit.at;
            if (hit.kind == Hit::vine)
                pumpkin->_on_attack(enemy, 1.0 / 60.0, just_it);
            else
                corn->_on_butter_hit(enemy);
        }
        const Vec2 held_at = enemy->global_position();
        advance(c.still_until - now - 0.1);
        EXPECT_EQ(enemy->global_position(), held_at) << c.what;
        advance(0.2);
        const Vec2 freed_at = enemy->global_position();
        EXPECT_GT((freed_at - held_at).length(), 0.0f) << c.what;
        EXPECT_DOUBLE_EQ(enemy->get_slow_multiplier(), c.slow_after_still) << c.what;
        advance(0.5);
        const float expected = static_cast<float>(100.0 * 0.5 * c.slow_after_still);
        EXPECT_NEAR((enemy->global_position() - freed_at).length(), expected, 1.0f) << c.what;
        enemy->remove_later();
        pumpkin->parent()->remove_later();
        corn->parent()->remove_later();
        advance(1.0 / 60.0);
    }
};

TEST_F(HoldMergeTest, TheLongerHoldWinsAndFullSpeedFollows) {
    const MergeCase cases[] = {
        {"a vine alone holds for its second", {{0.0, Hit::vine}}, 1.0, 1.0},
        {"a butter during a vine hold keeps the enemy still for the butter's 3 s",
         {{0.0, Hit::vine}, {0.5, Hit::butter}},
         3.5,
         1.0},
        {"a vine on a slowed enemy holds it for the rest of the slow",
         {{0.0, Hit::butter}, {0.5, Hit::vine}},
         3.0,
         1.0},
    };
    for (const auto& c : cases)
        check(c);
}

}  // namespace
}  // namespace vk_test
