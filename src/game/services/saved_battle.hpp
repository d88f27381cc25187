#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/data/value.hpp"

namespace game {

class SaveGame;
class Services;

// Continuing the last saved battle, the one way the start screen's continue button and the
// command line's --continue both take: the saved snapshot is read and checked, the run
// state's choices are put back from it and the snapshot is handed over to the next battle
// map, which rebuilds the battle from it during its start-up.
class SavedBattle {
public:
    // The run state's choices as a snapshot holds them.
    static constexpr std::string_view SELECTED_LEVEL = "selected_level";
    static constexpr std::string_view SELECTED_DIFFICULTY = "selected_difficulty";
    static constexpr std::string_view SELECTED_CHARACTER = "selected_character";
    static constexpr std::string_view SELECTED_LOADOUT = "selected_loadout";

    // The saved snapshot when a battle can be continued from it; nothing when there is no
    // save, it cannot be read, is of another version or is not valid.
    static std::optional<engine::Value::Map> load(const SaveGame& save);
    // Puts level, difficulty (1 when absent), hero and loadout back into the run state and
    // a copy of the whole snapshot into the hand-over store as restore_save; the talent and
    // the owned plants stay as they are. Returns the battle layout of the restored level.
    static std::string hand_over(Services& services, const engine::Value::Map& snapshot);
    // "关卡 <level>, 角色 <hero>, 当前波次 <wave>, 金币 <coins>" for the log, "?" for
    // whatever the snapshot lacks.
    static std::string summary(const engine::Value::Map& snapshot);
};

}  // namespace game
