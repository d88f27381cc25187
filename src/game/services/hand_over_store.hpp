#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/data/value.hpp"

namespace game {

// Named values one screen leaves for the battle map: the saved battle to restore and a
// second copy of the chosen hero. Never written to disk.
class HandOverStore {
public:
    static constexpr std::string_view RESTORE_SAVE = "restore_save";
    static constexpr std::string_view SELECTED_CHARACTER = "selected_character";

    void put(std::string_view name, engine::Value value);
    bool has(std::string_view name) const;
    engine::Value get(std::string_view name, engine::Value fallback = {}) const;
    void remove(std::string_view name);

private:
    std::map<std::string, engine::Value, std::less<>> values_;
};

}  // namespace game
