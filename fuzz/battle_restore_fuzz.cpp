// Any text may stand in the save file. Whatever its snapshot section holds, a battle handed it
// starts up, restores what it can and runs on: never a crash, never a number that breaks it.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/data/key_value_file.hpp"
#include "game/services/hand_over_store.hpp"
#include "headless/headless_game.hpp"

namespace {

// The game headless, built once and quiet: each input gets a fresh battle map on it.
HeadlessGame& quiet_game() {
    spdlog::set_level(spdlog::level::off);
    static HeadlessGame game;
    return game;
}

void continue_battle(HeadlessGame& game, engine::Value::Map snapshot) {
    game.services().hand_over.put(game::HandOverStore::RESTORE_SAVE, std::move(snapshot));
    if (!game.open("scenes/battle_map", 1, [](game::BattleMap&) {}))
        std::abort();
    game.stage().advance(0.25);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessGame& game = quiet_game();
    engine::KeyValueFile file;
    if (file.parse(std::string_view(reinterpret_cast<const char*>(data), size)) !=
        engine::KeyValueFile::Error::none) {
        return 0;
    }
    engine::Value::Map snapshot;
    for (const std::string& key : file.keys("snapshot"))
        snapshot[key] = file.get("snapshot", key);
    continue_battle(game, std::move(snapshot));
    return 0;
}
