#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "game/enemies/enemy_base.hpp"

namespace game {

// The live enemies as the plants, their bullets and their patches read them many times a
// fixed step: one list shared by every reader, kept by whoever hands out the view (the
// battle's roster) and rebuilt at most once a step, so nobody copies it. An enemy that dies
// or leaves during the step stays in the list until the next one: check each entry (a null
// handle, an enemy no longer active) before use. An empty view shows no enemies.
class EnemyView {
public:
    // The list for fixed step `step`, the same list for every call with that step.
    using Source = std::function<const EnemyList&(uint64_t step)>;

    EnemyView() = default;
    // Only a source that hands out a list it keeps: one returned by value would be gone
    // before the reader walks it.
    template <class F>
    requires std::same_as < std::invoke_result_t<F&, uint64_t>,
    const EnemyList& > explicit EnemyView(F source) : source_(std::move(source)) {}

    const EnemyList& enemies(uint64_t step) const;
    explicit operator bool() const { return static_cast<bool>(source_); }

    // The list of no enemies, for sources that have none to show.
    static const EnemyList& none();

private:
    Source source_;
};

}  // namespace game
