/*
 * Carries a saved battle back into a running game. load reads the snapshot through SaveGame and
 * passes it on only when it is valid; hand_over does no such check itself and fills a missing
 * level or difficulty with 1. The snapshot then travels two ways: the choices go into the run
 * state at once, the whole of it into the hand-over store for the battle map. summary only reads.
 */
#include "game/services/saved_battle.hpp"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/data/value_text.hpp"
#include "game/services/save_game.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

using engine::Value;

// The reference points into map or, for a missing key, at one shared nil, so callers can chain
// as_int, as_text or as_list without testing for the key first.
const Value& at(const Value::Map& map, std::string_view key) {
    static const Value nil;
    const auto it = map.find(key);
    return it == map.end() ? nil : it->second;
}

// Clamps before narrowing, so a stored 3000000000 becomes 2147483647 instead of wrapping to a
// negative number.
int whole(const Value::Map& map, std::string_view key, int fallback) {
    const int64_t number = at(map, key).as_int(fallback);
    return static_cast<int>(std::clamp<int64_t>(number, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// A snapshot value as the log shows it: texts bare, "?" when absent.
std::string shown(const Value::Map& map, std::string_view key) {
    const auto it = map.find(key);
    if (it == map.end())
        return "?";
    if (it->second.is_text())
        return it->second.as_text();
    std::string text;
    engine::ValueText::write(it->second, text);
    return text;
}

}  // namespace

std::optional<Value::Map> SavedBattle::load(const SaveGame& save) {
    Value::Map snapshot = save.load_snapshot();
    if (!SaveGame::is_valid(snapshot))
        return std::nullopt;
    return snapshot;
}

std::string SavedBattle::hand_over(Services& services, const Value::Map& snapshot) {
    RunState& run = services.run_state;
    run.selected_level = whole(snapshot, SELECTED_LEVEL, 1);
    run.selected_difficulty = whole(snapshot, SELECTED_DIFFICULTY, 1);
    run.selected_character = at(snapshot, SELECTED_CHARACTER).as_text();
    // The loop below only appends, so plants of an earlier choice would stay in front of the saved
    // ones without this.
    run.selected_loadout.clear();
    for (const Value& slot : at(snapshot, SELECTED_LOADOUT).as_list())
        run.selected_loadout.push_back(slot.as_text());
    services.hand_over.put(HandOverStore::RESTORE_SAVE, Value(snapshot));
    // Asked for last, because the path depends on the level restored above.
    return run.battle_scene_path();
}

std::string SavedBattle::summary(const Value::Map& snapshot) {
    return fmt::format("关卡 {}, 角色 {}, 当前波次 {}, 金币 {}", shown(snapshot, SELECTED_LEVEL),
                       shown(snapshot, SELECTED_CHARACTER), shown(snapshot, "current_wave"),
                       shown(snapshot, "coins"));
}

}  // namespace game
