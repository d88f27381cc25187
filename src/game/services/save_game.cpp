/*
 * Keeps the battle snapshot under save_path() and the lasting progress under progress_path().
 * Nothing is cached: each progress query loads the file anew through read_progress(), while
 * record_clear() and redeem_star_plant() load it, change it and write it back. A Progress pairs
 * the loaded file with its load error, and its readers put defaults in place of missing values.
 * The two writers differ on an unreadable file: a clear replaces it, a redemption refuses.
 */
#include "game/services/save_game.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/clock.hpp"

namespace game {

using engine::KeyValueFile;
using engine::Value;

namespace {

// META and SNAPSHOT are sections of the snapshot file, PROGRESS is the section used in the
// progress file, and the rest are its keys. After a change to one of these strings, entries in
// existing files are no longer found.
constexpr std::string_view META = "meta";
constexpr std::string_view SNAPSHOT = "snapshot";
constexpr std::string_view PROGRESS = "progress";
constexpr std::string_view UNLOCKED_LEVEL = "unlocked_level";
constexpr std::string_view CLEARED_LEVELS = "cleared_levels";
constexpr std::string_view STAR_COUNT = "star_count";
constexpr std::string_view REDEEMED_PLANTS = "redeemed_plants";

constexpr std::string_view UNLOCK_READ_FAILED = "读取解锁进度失败";
constexpr std::string_view STARS_READ_FAILED = "读取星星数失败";

// Clamps instead of wrapping: a stored 5000000000 becomes 2147483647.
int to_int(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

bool list_contains(const Value::List& list, const Value& wanted) {
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

}  // namespace

// An empty clock is replaced by the engine's unix time, so save() can call clock_ without a check.
SaveGame::SaveGame(std::filesystem::path user_dir, UnixClock clock)
    : user_dir_(std::move(user_dir)),
      clock_(clock ? std::move(clock) : UnixClock(&engine::Clock::unix_time)) {}

bool SaveGame::save(const Value::Map& snapshot) const {
    if (snapshot.empty()) {
        spdlog::warn("[SaveGame] save() 收到空快照,跳过。");
        return false;
    }
    KeyValueFile file;
    file.set(META, "version", SNAPSHOT_VERSION);
    file.set(META, "timestamp", clock_());
    for (const auto& [key, value] : snapshot)
        file.set(SNAPSHOT, key, value);
    const KeyValueFile::Error error = file.save(save_path());
    if (error != KeyValueFile::Error::none) {
        spdlog::error("[SaveGame] 写盘失败: {} (path={})", KeyValueFile::error_name(error),
                      save_path().string());
        return false;
    }
    return true;
}

Value::Map SaveGame::load_snapshot() const {
    KeyValueFile file;
    const KeyValueFile::Error error = file.load(save_path());
    // Having no save is a normal state, so it gives an empty map without a log line; other errors
    // are logged.
    if (error == KeyValueFile::Error::not_found)
        return {};
    if (error != KeyValueFile::Error::none) {
        spdlog::warn("[SaveGame] 读盘失败: {} (path={})", KeyValueFile::error_name(error),
                     save_path().string());
        return {};
    }
    const int64_t version = file.get(META, "version").as_int(0);
    // The version must match exactly, neither older nor newer: nothing is converted, and a
    // mismatch gives an empty map just as a missing file does.
    if (version != SNAPSHOT_VERSION) {
        spdlog::warn("[SaveGame] 存档版本不匹配 (存档 v{}, 当前 v{}),放弃读取。", version,
                     SNAPSHOT_VERSION);
        return {};
    }
    Value::Map snapshot;
    for (const std::string& key : file.keys(SNAPSHOT))
        snapshot[key] = *file.find(SNAPSHOT, key);
    // Set last, so a snapshot key of the same name cannot pass for the file's own version.
    snapshot["version"] = version;
    snapshot["timestamp"] = file.get(META, "timestamp", 0);
    return snapshot;
}

bool SaveGame::has_save() const {
    // With an error_code a failed check does not throw; it counts as no save.
    std::error_code ec;
    return std::filesystem::exists(save_path(), ec);
}

void SaveGame::delete_save() const {
    std::error_code ec;
    if (!std::filesystem::exists(save_path(), ec))
        return;
    std::filesystem::remove(save_path(), ec);
    if (ec) {
        spdlog::warn("[SaveGame] 删除存档失败: {} (path={})", ec.message(), save_path().string());
    }
}

// selected_level only has to be present, while the character must be non-empty text and the
// loadout a non-empty list. load_snapshot() checks the version but none of this.
bool SaveGame::is_valid(const Value::Map& snapshot) {
    if (snapshot.empty() || !snapshot.contains("selected_level"))
        return false;
    const auto character = snapshot.find("selected_character");
    if (character == snapshot.end() || !character->second.is_text() ||
        character->second.as_text().empty()) {
        return false;
    }
    const auto loadout = snapshot.find("selected_loadout");
    return loadout != snapshot.end() && loadout->second.is_list() &&
           !loadout->second.as_list().empty();
}

int SaveGame::load_unlocked_level() const {
    return read_progress_or_warn(UNLOCK_READ_FAILED).unlocked_level();
}

// Opens the level after the cleared one, up to cap, and returns the highest open level. With cap
// 10, clearing 3 gives 4; with cap 3 it gives 3; if 6 was open before, 6 is kept. The addition is
// done in 64 bits, so the largest int does not overflow.
int SaveGame::record_clear(int cleared_level, int cap) const {
    // An unreadable file is replaced: the clear is worth more than a file nothing can read.
    Progress progress = read_progress_or_warn(UNLOCK_READ_FAILED);
    KeyValueFile& file = progress.file;
    // The cap stops what a clear opens; a level opened before stays open.
    const int64_t reached = std::clamp<int64_t>(int64_t{cleared_level} + 1, 1, std::max(cap, 1));
    const int unlocked = std::max(progress.unlocked_level(), to_int(reached));

    Value::List cleared = progress.list(CLEARED_LEVELS);
    // A level cleared again is not listed twice.
    if (!list_contains(cleared, Value(cleared_level)))
        cleared.emplace_back(cleared_level);
    file.set(PROGRESS, UNLOCKED_LEVEL, unlocked);
    file.set(PROGRESS, STAR_COUNT, cleared.size());
    file.set(PROGRESS, CLEARED_LEVELS, std::move(cleared));
    write_progress(file);
    return unlocked;
}

int SaveGame::load_star_count() const {
    return read_progress_or_warn(STARS_READ_FAILED).star_count();
}

bool SaveGame::redeem_star_plant(std::string_view plant_id, int cost) const {
    // A negative cost would hand out stars.
    if (cost < 0)
        return false;
    Progress progress = read_progress();
    // Writing over an unreadable file would drop the levels and plants recorded in it. A missing
    // file passes this check and counts as 0 stars.
    if (progress.unreadable())
        return false;
    const int stars = progress.star_count();
    Value::List redeemed = progress.list(REDEEMED_PLANTS);
    if (stars < cost || list_contains(redeemed, Value(plant_id)))
        return false;
    redeemed.emplace_back(plant_id);
    // The new balance and the plant go out in one write. With 5 stars and a cost of 3, 2 remain.
    progress.file.set(PROGRESS, STAR_COUNT, stars - cost);
    progress.file.set(PROGRESS, REDEEMED_PLANTS, std::move(redeemed));
    return write_progress(progress.file);
}

bool SaveGame::has_redeemed_star_plant(std::string_view plant_id) const {
    return read_progress().has_redeemed(plant_id);
}

bool SaveGame::is_mushroom_unlocked() const {
    return is_unlocked_by_level_or_stars("mushroom", MUSHROOM_UNLOCK_LEVEL);
}

bool SaveGame::is_blueberry_unlocked() const {
    return is_unlocked_by_level_or_stars("blueberry", BLUEBERRY_UNLOCK_LEVEL);
}

bool SaveGame::is_plant_unlocked(std::string_view plant_id) const {
    if (plant_id == "mushroom")
        return is_mushroom_unlocked();
    if (plant_id == "blueberry")
        return is_blueberry_unlocked();
    // Other plants open by redemption alone; the two above also open by level.
    return has_redeemed_star_plant(plant_id);
}

bool SaveGame::is_unlocked_by_level_or_stars(std::string_view plant_id, int unlock_level) const {
    const Progress progress = read_progress_or_warn(UNLOCK_READ_FAILED);
    return progress.unlocked_level() >= unlock_level || progress.has_redeemed(plant_id);
}

SaveGame::Progress SaveGame::read_progress() const {
    Progress progress;
    progress.error = progress.file.load(progress_path());
    return progress;
}

SaveGame::Progress SaveGame::read_progress_or_warn(std::string_view what) const {
    Progress progress = read_progress();
    if (progress.unreadable()) {
        spdlog::warn("[SaveGame] {}: {} (path={})", what, KeyValueFile::error_name(progress.error),
                     progress_path().string());
    }
    return progress;
}

bool SaveGame::write_progress(const KeyValueFile& file) const {
    const KeyValueFile::Error error = file.save(progress_path());
    if (error == KeyValueFile::Error::none)
        return true;
    spdlog::error("[SaveGame] 写入解锁进度失败: {} (path={})", KeyValueFile::error_name(error),
                  progress_path().string());
    return false;
}

bool SaveGame::Progress::unreadable() const {
    // not_found does not count as unreadable: a player without progress yet gets the defaults and
    // no warning.
    return error != KeyValueFile::Error::none && error != KeyValueFile::Error::not_found;
}

int SaveGame::Progress::unlocked_level() const {
    // Level 1 is the floor for a missing, zero or negative entry.
    return std::max(1, to_int(file.get(PROGRESS, UNLOCKED_LEVEL).as_int(1)));
}

int SaveGame::Progress::star_count() const {
    return std::max(0, to_int(file.get(PROGRESS, STAR_COUNT).as_int(0)));
}

Value::List SaveGame::Progress::list(std::string_view key) const {
    // Gives a copy the caller may extend; a missing entry or one that is no list becomes an empty
    // list.
    const Value* value = file.find(PROGRESS, key);
    return value && value->is_list() ? value->as_list() : Value::List{};
}

bool SaveGame::Progress::has_redeemed(std::string_view plant_id) const {
    const Value* redeemed = file.find(PROGRESS, REDEEMED_PLANTS);
    return redeemed && list_contains(redeemed->as_list(), Value(plant_id));
}

}  // namespace game
