/*
 * Checks SaveGame against real files in a temporary folder: a progress file with opened levels,
 * cleared levels, stars and redeemed plants, and a save file with one battle snapshot. The fixture
 * gives its tests a folder of their own and a fixed clock; a test puts files in place as raw text
 * or through SaveGame, acts, and reads the outcome back through SaveGame or straight from disk.
 * Failures are expected to surface as a default or false result plus a log line, so many tests
 * look at both. Tests that need an unwritable folder or the default clock build their own
 * SaveGame.
 */
#include "game/services/save_game.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using engine::KeyValueFile;
using engine::Value;
using engine::Vec2;
using game::SaveGame;

namespace {

// The time the fixture's clock returns on each call, so a saved timestamp can be compared exactly.
constexpr int64_t SAVE_TIME = 1767000000;

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before the next call reads it. Binary mode keeps the bytes as given, which
// the garbage cases rely on.
void write_text(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Returns an empty string when the file cannot be opened, so compare the result with text known
// not to be empty.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Value::List ints(std::initializer_list<int> values) {
    Value::List list;
    for (const int value : values)
        list.emplace_back(value);
    return list;
}

Value::List texts(std::initializer_list<const char*> values) {
    Value::List list;
    for (const char* value : values)
        list.emplace_back(value);
    return list;
}

// Holds just the three keys that SaveGame::is_valid asks for. Empty strings in the loadout stand
// for empty slots and still count as entries. Each call builds a new map, so a test may change its
// copy freely.
Value::Map minimal_snapshot() {
    return {{"selected_level", 2},
            {"selected_character", "carrot"},
            {"selected_loadout", texts({"pepper", "", "corn", ""})}};
}

struct SaveGameTest : ::testing::Test {
    vk_test::TempDir dir;
    // Must stay below dir: members are initialized in declaration order, and this one needs
    // dir.path().
    SaveGame saves{dir.path(), [] { return SAVE_TIME; }};

    // Replaces the progress file, adding the section header that the parser needs before any key.
    // An empty body leaves a file with a section and no keys, which is not the same case as no
    // file.
    void write_progress(std::string_view body) {
        write_text(saves.progress_path(), "[progress]\n" + std::string(body));
    }
    // Loads the file anew on each call and goes around SaveGame, so it shows what was really
    // written rather than what SaveGame makes of it.
    Value progress_value(std::string_view key) const {
        KeyValueFile file;
        file.load(saves.progress_path());
        return file.get("progress", key);
    }
    // Matches the end of the log messages that name a file.
    std::string path_note(const std::filesystem::path& path) const {
        return " (path=" + path.string() + ")";
    }
};

}  // namespace

// Absent files are the normal state of a new player: level 1 is open, all else is closed, and
// nothing is logged. Only a file that exists but cannot be read earns a warning.
TEST_F(SaveGameTest, NothingOnDiskReadsAsAFreshPlayer) {
    vk_test::LogCapture log;
    EXPECT_EQ(saves.load_unlocked_level(), 1);
    EXPECT_EQ(saves.load_star_count(), 0);
    EXPECT_FALSE(saves.has_redeemed_star_plant("tomato"));
    EXPECT_FALSE(saves.is_mushroom_unlocked());
    EXPECT_FALSE(saves.is_blueberry_unlocked());
    EXPECT_FALSE(saves.has_save());
    EXPECT_TRUE(saves.load_snapshot().empty());
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(SaveGameTest, ClearsOpenLevelsUpToTheCapAndCountDistinctLevelsAsStars) {
    struct Step {
        int cleared, cap;
        int returns, stars;
        Value::List cleared_after;
    };
    // The rows run in order on one progress file, so each builds on those before it. Clearing 5
    // with cap 3 would open level 6, but the cap keeps the result at 3; level 5 still joins the
    // list and makes the fourth star. Clearing 4 without a cap then opens 5, and 4 lands after 5
    // because the list keeps the order of clearing. Clearing 2 again adds no star and does not
    // lower the opened level.
    const Step steps[] = {
        {1, 3, 2, 1, ints({1})},
        {1, 3, 2, 1, ints({1})},
        {2, 3, 3, 2, ints({1, 2})},
        {3, 3, 3, 3, ints({1, 2, 3})},
        {5, 3, 3, 4, ints({1, 2, 3, 5})},
        {4, SaveGame::NO_LEVEL_CAP, 5, 5, ints({1, 2, 3, 5, 4})},
        {2, 10, 5, 5, ints({1, 2, 3, 5, 4})},
    };
    for (const Step& step : steps) {
        const std::string what =
            "record_clear(" + std::to_string(step.cleared) + ", " + std::to_string(step.cap) + ")";
        EXPECT_EQ(saves.record_clear(step.cleared, step.cap), step.returns) << what;
        // The value returned and the value read back from disk must agree.
        EXPECT_EQ(saves.load_unlocked_level(), step.returns) << what;
        EXPECT_EQ(saves.load_star_count(), step.stars) << what;
        EXPECT_EQ(progress_value("cleared_levels"), Value(step.cleared_after)) << what;
    }
}

TEST_F(SaveGameTest, AClearBuildsOnWhateverProgressFileItFinds) {
    struct Case {
        const char* what;
        const char* file;  // nullptr: no file
        int cleared, cap;
        int returns, stars;
        Value cleared_after;
    };
    // The cap limits what a clear opens but never takes back a level: 12 stays 12 under cap 10.
    // With cap 0 the result is 1, the lowest open level. Stars are the length of the cleared list,
    // so clearing 2 after [1] gives 2 even though the file claimed 7. A list of the wrong kind
    // counts as empty, and a file that cannot be parsed is overwritten, unlike in a redemption,
    // which refuses to touch it.
    const Case cases[] = {
        {"no file", nullptr, 1, 10, 2, 1, ints({1})},
        {"a file from before stars", "[progress]\nunlocked_level = 2\n", 1, 10, 2, 1, ints({1})},
        {"a level opened before stays open under the cap", "[progress]\nunlocked_level = 12\n", 1,
         10, 12, 1, ints({1})},
        {"cleared levels of the wrong kind start over", "[progress]\ncleared_levels = \"1,2\"\n", 3,
         10, 4, 1, ints({3})},
        {"stars are recounted, never added", "[progress]\ncleared_levels = [1]\nstar_count = 7\n",
         2, 10, 3, 2, ints({1, 2})},
        {"a cap below 1 still leaves level 1 open", nullptr, 4, 0, 1, 1, ints({4})},
        {"a garbage file is replaced", "\x01\x02 not a file [", 1, 10, 2, 1, ints({1})},
    };
    for (const Case& c : cases) {
        // Clears away the previous row's file, so that a row with a null file really starts
        // without one.
        std::filesystem::remove(saves.progress_path());
        if (c.file)
            write_text(saves.progress_path(), c.file);
        EXPECT_EQ(saves.record_clear(c.cleared, c.cap), c.returns) << c.what;
        EXPECT_EQ(saves.load_star_count(), c.stars) << c.what;
        EXPECT_EQ(progress_value("cleared_levels"), c.cleared_after) << c.what;
    }
}

// A clear writes the progress file again, so it has to carry over the keys it does not change.
TEST_F(SaveGameTest, AClearKeepsTheRedeemedPlants) {
    write_progress("star_count = 0\nredeemed_plants = [\"tomato\"]\n");
    saves.record_clear(1, 10);
    EXPECT_TRUE(saves.has_redeemed_star_plant("tomato"));
    EXPECT_EQ(saves.load_star_count(), 1);
}

TEST_F(SaveGameTest, StarChestSpendsStarsOncePerPlantUntilTheNextClear) {
    enum class Act { clear, redeem };
    struct Step {
        Act act;
        const char* plant;
        int number;  // the cleared level or the cost
        // Checked for redeem rows only; in clear rows it has no effect.
        bool redeemed;
        int stars_after;
    };
    // One running account. Three clears give 3 stars, the tomato takes 1 and leaves 2, the
    // eggplant is refused at 5 and bought at 2, and the cactus is free at 0 stars. Clearing level
    // 1 again recounts the three distinct levels, so the count returns to 3 although stars were
    // spent. A plant already redeemed is refused even at cost 0.
    const Step steps[] = {
        {Act::redeem, "tomato", 1, false, 0},   // no file: no stars
        {Act::redeem, "cactus", -2, false, 0},  // a negative cost buys no stars
        {Act::clear, "", 1, true, 1},          {Act::clear, "", 2, true, 2},
        {Act::clear, "", 3, true, 3},          {Act::redeem, "tomato", 1, true, 2},
        {Act::redeem, "tomato", 1, false, 2},  {Act::redeem, "eggplant", 5, false, 2},
        {Act::redeem, "eggplant", 2, true, 0}, {Act::redeem, "cactus", 0, true, 0},
        {Act::clear, "", 1, true, 3},          {Act::redeem, "tomato", 0, false, 3},
    };
    int index = 0;
    for (const Step& step : steps) {
        ++index;
        if (step.act == Act::clear) {
            saves.record_clear(step.number, 10);
        } else {
            EXPECT_EQ(saves.redeem_star_plant(step.plant, step.number), step.redeemed)
                << "step " << index;
        }
        EXPECT_EQ(saves.load_star_count(), step.stars_after) << "step " << index;
    }
    // The list keeps the order of redemption, and refused attempts leave no entry in it.
    EXPECT_EQ(progress_value("redeemed_plants"), Value(texts({"tomato", "eggplant", "cactus"})));
}

// An absent file does not block a redemption that needs no stars. The new file has no opened level
// to report, so that still reads as 1.
TEST_F(SaveGameTest, AFreeRedemptionCreatesTheProgressFile) {
    EXPECT_TRUE(saves.redeem_star_plant("blueberry", 0));
    EXPECT_TRUE(saves.is_blueberry_unlocked());
    EXPECT_EQ(saves.load_unlocked_level(), 1);
}

TEST_F(SaveGameTest, PlantsUnlockByLevelOrByTheStarChest) {
    struct Case {
        const char* file;
        bool mushroom, blueberry, tomato, pepper;
    };
    // Either way is enough: the mushroom opens at level 3 and the blueberry at level 8, or both by
    // redemption. The tomato has no level in these rows that opens it. In the last row
    // redeemed_plants is a text instead of a list, so it is ignored and the tomato stays locked
    // while the level still counts.
    const Case cases[] = {
        {"unlocked_level = 2\n", false, false, false, false},
        {"unlocked_level = 3\n", true, false, false, false},
        {"unlocked_level = 7\n", true, false, false, false},
        {"unlocked_level = 8\n", true, true, false, false},
        {"redeemed_plants = [\"blueberry\", \"tomato\"]\n", false, true, true, false},
        {"redeemed_plants = [\"mushroom\"]\n", true, false, false, false},
        {"unlocked_level = 9\nredeemed_plants = \"tomato\"\n", true, true, false, false},
    };
    for (const Case& c : cases) {
        write_progress(c.file);
        EXPECT_EQ(saves.is_mushroom_unlocked(), c.mushroom) << c.file;
        EXPECT_EQ(saves.is_plant_unlocked("mushroom"), c.mushroom) << c.file;
        EXPECT_EQ(saves.is_blueberry_unlocked(), c.blueberry) << c.file;
        EXPECT_EQ(saves.is_plant_unlocked("blueberry"), c.blueberry) << c.file;
        EXPECT_EQ(saves.is_plant_unlocked("tomato"), c.tomato) << c.file;
        EXPECT_EQ(saves.is_plant_unlocked("pepper"), c.pepper) << c.file;
    }
}

TEST_F(SaveGameTest, ProgressValuesAreHeldToTheirFloors) {
    struct Case {
        const char* file;
        int unlocked, stars;
    };
    // Levels never read below 1 nor stars below 0. A whole number written as 4.0 is accepted as 4,
    // but 2.5 is not rounded: it reads as 0, as do a text or a list. The text \"6\" likewise gives
    // level 1, not 6.
    const Case cases[] = {
        {"unlocked_level = 2\n", 2, 0},
        {"", 1, 0},
        {"unlocked_level = -4\nstar_count = -2\n", 1, 0},
        {"unlocked_level = 4.0\nstar_count = 2.5\n", 4, 0},
        {"unlocked_level = \"6\"\nstar_count = [3]\n", 1, 0},
    };
    for (const Case& c : cases) {
        write_progress(c.file);
        EXPECT_EQ(saves.load_unlocked_level(), c.unlocked) << c.file;
        EXPECT_EQ(saves.load_star_count(), c.stars) << c.file;
    }
}

TEST(SaveGameValidityTest, ASnapshotNeedsALevelAHeroAndALoadout) {
    struct Case {
        const char* what;
        Value::Map snapshot;
        bool valid;
    };
    const Value::Map good = minimal_snapshot();
    // Copies the good snapshot and changes one key, so a failing row points at that key.
    // std::nullopt erases the key, whereas Value() keeps it with an empty value; the level rows
    // need that difference.
    auto with = [&](const char* key, std::optional<Value> value) {
        Value::Map changed = good;
        if (value) {
            changed[key] = *value;
        } else {
            changed.erase(key);
        }
        return changed;
    };
    // The level only has to be present, so even an empty value passes. The hero must be a text
    // that is not empty, and the loadout a list with at least one entry. What the entries hold is
    // not looked at, so four empty slots pass where an empty list fails.
    const Case cases[] = {
        {"complete", good, true},
        {"empty", {}, false},
        {"no level", with("selected_level", std::nullopt), false},
        {"a level of any kind", with("selected_level", Value()), true},
        {"no hero", with("selected_character", std::nullopt), false},
        {"empty hero", with("selected_character", ""), false},
        {"hero not a text", with("selected_character", 3), false},
        {"no loadout", with("selected_loadout", std::nullopt), false},
        {"empty loadout", with("selected_loadout", Value::List{}), false},
        {"loadout not a list", with("selected_loadout", "pepper"), false},
        {"four empty slots", with("selected_loadout", texts({"", "", "", ""})), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveGame::is_valid(c.snapshot), c.valid) << c.what;
}

TEST_F(SaveGameTest, ASavedBattleReadsBackKindForKindWithVersionAndTime) {
    Value::Map snapshot = minimal_snapshot();
    snapshot["wave_time_left"] = 42.5;
    snapshot["coins"] = 12;
    snapshot["placed_plants"] = Value::List{Value::Map{{"cell", "Cell1"}, {"plant_id", "pepper"}}};
    // Nests maps, lists and vectors, and mixes numbers, a flag and an empty value, so the file
    // format has to carry each of them at depth.
    snapshot["enemies"] = Value::List{Value::Map{
        {"scene", "scenes/green_caterpillar"},
        {"waypoints", Value::List{Vec2{0, 0}, Vec2{1520, 500}}},
        {"position", Vec2{1520, 500}},
        {"health", 6.0},
        {"slowed", true},
        {"nothing", Value()},
    }};
    // A key with spaces, an equals sign, non-ASCII text and a line break would split or end the
    // line if written bare, and so would the quote and line break in the value.
    snapshot["odd key = 蔬菜\n"] = "quote \" and\nnewline";
    ASSERT_TRUE(saves.save(snapshot));
    EXPECT_TRUE(saves.has_save());

    // Loading adds the version and the time to the snapshot's own keys. Comparing whole maps also
    // catches a key that was lost or added.
    Value::Map expected = snapshot;
    expected["version"] = SaveGame::SNAPSHOT_VERSION;
    expected["timestamp"] = SAVE_TIME;
    EXPECT_EQ(Value(saves.load_snapshot()), Value(expected));
    EXPECT_TRUE(SaveGame::is_valid(saves.load_snapshot()));
}

TEST_F(SaveGameTest, ASaveReplacesTheWholeOldSave) {
    Value::Map first = minimal_snapshot();
    first["coins"] = 99;
    ASSERT_TRUE(saves.save(first));
    ASSERT_TRUE(saves.save(minimal_snapshot()));
    // A save that merged into the old file would still show the 99 coins.
    EXPECT_FALSE(saves.load_snapshot().contains("coins"));
}

TEST_F(SaveGameTest, TheFilesOwnVersionWinsOverASnapshotKeyOfThatName) {
    Value::Map snapshot = minimal_snapshot();
    // Differs from the current version, so the check fails if the snapshot's own value comes
    // through on loading.
    snapshot["version"] = 7;
    ASSERT_TRUE(saves.save(snapshot));
    EXPECT_EQ(saves.load_snapshot().at("version"), Value(SaveGame::SNAPSHOT_VERSION));
}

// An empty map is also what load_snapshot returns when there is nothing to continue, so saving one
// is refused and no file appears.
TEST_F(SaveGameTest, AnEmptySnapshotIsNotSaved) {
    vk_test::LogCapture log;
    EXPECT_FALSE(saves.save({}));
    EXPECT_FALSE(saves.has_save());
    EXPECT_TRUE(log.contains(spdlog::level::warn, "[SaveGame] save() 收到空快照,跳过。"));
}

TEST_F(SaveGameTest, OnlyTheCurrentVersionIsContinued) {
    struct Case {
        const char* meta;
        const char* warning;  // nullptr: loads
    };
    // 1.0 counts as version 1. A missing version or one written as text reads as 0 and is turned
    // down like any other mismatch. The warnings name the saved and the current version as
    // literals, so raising SNAPSHOT_VERSION means changing these rows.
    const Case cases[] = {
        {"version = 1\n", nullptr},
        {"version = 1.0\n", nullptr},
        {"version = 2\n", "[SaveGame] 存档版本不匹配 (存档 v2, 当前 v1),放弃读取。"},
        {"version = 0\n", "[SaveGame] 存档版本不匹配 (存档 v0, 当前 v1),放弃读取。"},
        {"timestamp = 5\n", "[SaveGame] 存档版本不匹配 (存档 v0, 当前 v1),放弃读取。"},
        {"version = \"1\"\n", "[SaveGame] 存档版本不匹配 (存档 v0, 当前 v1),放弃读取。"},
    };
    for (const Case& c : cases) {
        write_text(saves.save_path(), "[meta]\n" + std::string(c.meta) +
                                          "[snapshot]\nselected_level = 1\n"
                                          "selected_character = \"carrot\"\n"
                                          "selected_loadout = [\"pepper\"]\n");
        // Made anew for each row, so a warning from an earlier row cannot satisfy this one.
        vk_test::LogCapture log;
        const Value::Map loaded = saves.load_snapshot();
        EXPECT_EQ(SaveGame::is_valid(loaded), c.warning == nullptr) << c.meta;
        if (c.warning) {
            EXPECT_TRUE(loaded.empty()) << c.meta;
            EXPECT_TRUE(log.contains(spdlog::level::warn, c.warning)) << c.meta;
        }
    }
}

// The snapshot has no level, hero or loadout and still loads: load_snapshot checks the version,
// while judging the content is left to is_valid. The timestamp key is present even when the file
// has none.
TEST_F(SaveGameTest, AMissingTimestampReadsAsZero) {
    write_text(saves.save_path(), "[meta]\nversion = 1\n[snapshot]\ncoins = 3\n");
    const Value::Map loaded = saves.load_snapshot();
    EXPECT_EQ(loaded.at("timestamp"), Value(0));
    EXPECT_EQ(loaded.at("coins"), Value(3));
}

// A folder where the file should be cannot be read; text that is no sectioned file cannot be
// parsed. Both read as no file, with a warning naming the path.
TEST_F(SaveGameTest, UnreadableFilesReadAsAbsentWithAWarning) {
    struct Case {
        const char* what;
        bool as_folder;
        const char* text;
        const char* code;
    };
    const Case cases[] = {
        {"a folder", true, "", "cannot_read"},
        {"garbage", false, "\xff\xfe garbage = [ \n", "parse_error"},
        {"a key before any section", false, "unlocked_level = 9\n", "parse_error"},
    };
    for (const Case& c : cases) {
        for (const auto& path : {saves.save_path(), saves.progress_path()}) {
            // The folder case leaves a folder with a file in it, which a plain remove would not
            // delete.
            std::filesystem::remove_all(path);
            if (c.as_folder) {
                std::filesystem::create_directory(path);
                write_text(path / "inside", "x");
            } else {
                write_text(path, c.text);
            }
        }
        const std::string detail = std::string(c.code);
        vk_test::LogCapture log;
        EXPECT_TRUE(saves.load_snapshot().empty()) << c.what;
        // Each reader logs its own message, followed by the error code and the path, so the log
        // tells which read failed.
        EXPECT_TRUE(log.contains(spdlog::level::warn,
                                 "[SaveGame] 读盘失败: " + detail + path_note(saves.save_path())))
            << c.what;
        EXPECT_EQ(saves.load_unlocked_level(), 1) << c.what;
        EXPECT_TRUE(log.contains(spdlog::level::warn, "[SaveGame] 读取解锁进度失败: " + detail +
                                                          path_note(saves.progress_path())))
            << c.what;
        EXPECT_EQ(saves.load_star_count(), 0) << c.what;
        EXPECT_TRUE(log.contains(spdlog::level::warn, "[SaveGame] 读取星星数失败: " + detail +
                                                          path_note(saves.progress_path())))
            << c.what;
        EXPECT_FALSE(saves.is_mushroom_unlocked()) << c.what;
        EXPECT_FALSE(saves.has_redeemed_star_plant("tomato")) << c.what;
        // Redeeming must not overwrite progress it could not read, even for free.
        EXPECT_FALSE(saves.redeem_star_plant("tomato", 0)) << c.what;
        // A folder has no text to compare, so only the unparsable files are checked for being left
        // untouched.
        if (!c.as_folder) {
            EXPECT_EQ(read_text(saves.progress_path()), c.text) << c.what;
        }
    }
}

// Tests may run as root, whom permissions do not stop: a user folder under a regular file
// cannot be created by anyone.
TEST(SaveGameWriteFailureTest, WritesUnderAFileFailWithAnErrorAndTheClearStillCounts) {
    vk_test::TempDir dir;
    write_text(dir.path() / "not_a_folder", "x");
    // Building the object does not need the folder to exist or to be creatable; the failure shows
    // up at the first write.
    const SaveGame saves(dir.path() / "not_a_folder" / "user");
    vk_test::LogCapture log;

    EXPECT_FALSE(saves.save(minimal_snapshot()));
    EXPECT_TRUE(log.contains(spdlog::level::err, "[SaveGame] 写盘失败: cannot_write (path=" +
                                                     saves.save_path().string() + ")"));
    // The clear still returns level 2 so that play can go on, though nothing reached the disk: the
    // last line reads level 1 again. A redemption that cannot be written is refused instead.
    EXPECT_EQ(saves.record_clear(1, 10), 2);
    EXPECT_TRUE(log.contains(
        spdlog::level::err,
        "[SaveGame] 写入解锁进度失败: cannot_write (path=" + saves.progress_path().string() + ")"));
    EXPECT_FALSE(saves.redeem_star_plant("tomato", 0));
    EXPECT_EQ(saves.load_unlocked_level(), 1);
}

// A write cut short (here by a file size limit, which holds for root too) leaves the last
// good save as it was.
TEST_F(SaveGameTest, AWriteCutShortLeavesTheOldSave) {
    ASSERT_TRUE(saves.save(minimal_snapshot()));
    const std::string before = read_text(saves.save_path());

    Value::Map big = minimal_snapshot();
    // Far larger than the 64 bytes allowed below, so the write cannot complete.
    big["filler"] = std::string(4096, 'x');
    // The limit applies to a whole process, and an unprivileged one cannot raise its hard limit
    // again. A child takes it, and the tests that follow stay unaffected.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit: a normal return would run the fixture's cleanup in the
    // child too and go on with the remaining tests. Its exit code is 0 when save reported failure,
    // as it should.
    if (child == 0) {
        // By default this signal kills the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(saves.save(big) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if a signal ended the child, in which case the exit status below would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short save reported success";
    EXPECT_EQ(read_text(saves.save_path()), before);
    EXPECT_TRUE(SaveGame::is_valid(saves.load_snapshot()));
}

TEST_F(SaveGameTest, DeletingRemovesTheSaveAndWarnsWhenItCannot) {
    vk_test::LogCapture log;
    saves.delete_save();
    // Deleting a save that does not exist is not an error and logs nothing.
    EXPECT_TRUE(log.texts().empty());

    ASSERT_TRUE(saves.save(minimal_snapshot()));
    saves.delete_save();
    EXPECT_FALSE(saves.has_save());
    EXPECT_TRUE(saves.load_snapshot().empty());
    EXPECT_TRUE(log.texts().empty());

    // A folder with a file in it takes the place of the save, so removing it as a single file
    // fails, for root as well.
    std::filesystem::create_directory(saves.save_path());
    write_text(saves.save_path() / "inside", "x");
    saves.delete_save();
    // The start of the message and the path are checked apart, which leaves the wording between
    // them open.
    EXPECT_TRUE(log.contains(spdlog::level::warn, "[SaveGame] 删除存档失败: "));
    EXPECT_TRUE(log.contains(spdlog::level::warn, path_note(saves.save_path())));
}

TEST(SaveGameClockTest, TheSystemClockStampsSavesByDefault) {
    vk_test::TempDir dir;
    const SaveGame saves(dir.path());
    const int64_t before = engine::Clock::unix_time();
    ASSERT_TRUE(saves.save(minimal_snapshot()));
    const int64_t stamp = saves.load_snapshot().at("timestamp").as_int();
    EXPECT_GE(stamp, before);
    // The clock may tick during the save, so the stamp is held between a reading before and one
    // after instead of being compared with one.
    EXPECT_LE(stamp, engine::Clock::unix_time());
}
