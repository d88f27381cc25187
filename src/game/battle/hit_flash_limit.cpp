/*
 * Hears of each newly registered enemy through the roster, then follows that enemy's flashes in a
 * fixed array ordered by age.
 */
#include "game/battle/hit_flash_limit.hpp"

#include <sigc++/functors/mem_fun.h>

#include <algorithm>

#include "game/battle/enemy_roster.hpp"

namespace game {

HitFlashLimit::HitFlashLimit(EnemyRoster& roster) {
    roster.enemy_registered.connect(sigc::mem_fun(*this, &HitFlashLimit::watch));
}

void HitFlashLimit::watch(EnemyBase* enemy) {
    enemy->flash_lit.connect(sigc::mem_fun(*this, &HitFlashLimit::on_flash_lit));
}

void HitFlashLimit::on_flash_lit(EnemyBase* enemy) {
    // Forgetting comes first, so an enemy hit again moves to the back and puts out no other, even
    // when the array is full.
    if (!forget(enemy) && count_ == MOST) {
        if (EnemyBase* oldest = recent_.front().get())
            oldest->put_out_flash();
        // An expired front entry reads as null and matches itself, so a slot is freed either way.
        forget(recent_.front().get());
    }
    recent_[count_++] = enemy;
}

bool HitFlashLimit::forget(const EnemyBase* enemy) {
    const auto end = recent_.begin() + static_cast<std::ptrdiff_t>(count_);
    const auto found = std::find_if(recent_.begin(), end,
                                    [enemy](const auto& entry) { return entry.get() == enemy; });
    if (found == end)
        return false;
    std::move(found + 1, end, found);
    --count_;
    return true;
}

}  // namespace game
