#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/data/key_value_file.hpp"
#include "engine/data/value.hpp"

namespace game {

// The game's two own files in the user folder: the saved battle (one slot) and the unlock
// progress (open and cleared levels, stars, plants bought with stars). Holds nothing but the
// folder and the clock: every call opens its file afresh, so two SaveGames on one folder
// always agree. Reading problems are warnings and read as an absent file; writes replace the
// whole file atomically, so a crash leaves the old file or the new one, never a mix.
class SaveGame {
public:
    // Unix time in whole seconds, stamped into every saved battle.
    using UnixClock = std::function<int64_t()>;

    static constexpr int SNAPSHOT_VERSION = 1;
    static constexpr std::string_view SAVE_FILE = "save_slot_1.cfg";
    static constexpr std::string_view PROGRESS_FILE = "unlock_progress.cfg";
    static constexpr int MUSHROOM_UNLOCK_LEVEL = 3;
    static constexpr int BLUEBERRY_UNLOCK_LEVEL = 8;
    static constexpr int NO_LEVEL_CAP = 9999;

    // The system clock unless a test hands in its own.
    explicit SaveGame(std::filesystem::path user_dir, UnixClock clock = {});

    std::filesystem::path save_path() const { return user_dir_ / SAVE_FILE; }
    std::filesystem::path progress_path() const { return user_dir_ / PROGRESS_FILE; }

    // Writes the snapshot with the version and the time; false for an empty snapshot or a
    // failed write, which leaves the old save as it was.
    bool save(const engine::Value::Map& snapshot) const;
    // The saved snapshot with "version" and "timestamp" beside its keys; empty when there is
    // no save, it cannot be read, or it is of another version.
    engine::Value::Map load_snapshot() const;
    bool has_save() const;
    void delete_save() const;
    // Whether a battle can be saved from or continued with this snapshot.
    static bool is_valid(const engine::Value::Map& snapshot);

    // At least 1.
    int load_unlocked_level() const;
    // Records the clear, opens the next level up to cap and sets the stars to the number of
    // levels ever cleared. Returns the new unlocked level, also when writing failed.
    int record_clear(int cleared_level, int cap = NO_LEVEL_CAP) const;
    // At least 0.
    int load_star_count() const;
    // Spends cost stars on the plant, once per plant; false and nothing written when short,
    // already redeemed or the progress cannot be read.
    bool redeem_star_plant(std::string_view plant_id, int cost) const;
    bool has_redeemed_star_plant(std::string_view plant_id) const;

    bool is_mushroom_unlocked() const;
    bool is_blueberry_unlocked() const;
    // The mushroom and the blueberry open with the levels or the star chest, the other plants
    // only through the star chest.
    bool is_plant_unlocked(std::string_view plant_id) const;

private:
    struct Progress {
        engine::KeyValueFile file;
        engine::KeyValueFile::Error error = engine::KeyValueFile::Error::none;

        bool unreadable() const;
        int unlocked_level() const;
        int star_count() const;
        engine::Value::List list(std::string_view key) const;
        bool has_redeemed(std::string_view plant_id) const;
    };

    Progress read_progress() const;
    // Reads the progress; a file that is there but unreadable is warned about as `what`.
    Progress read_progress_or_warn(std::string_view what) const;
    bool write_progress(const engine::KeyValueFile& file) const;
    bool is_unlocked_by_level_or_stars(std::string_view plant_id, int unlock_level) const;

    std::filesystem::path user_dir_;
    UnixClock clock_;
};

}  // namespace game
