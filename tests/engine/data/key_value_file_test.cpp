/*
 * Checks a store of sections, keys and typed values, in memory, as text and on disk. One file
 * filled with awkward values and names is written and read back, first through text and then
 * through a real file. Other tests fix the written layout, the forms accepted from hand-written
 * files, and the exact line and column of parse errors. The disk tests also capture the log,
 * because some failures must be logged while an absent file must not be. A failed parse or load
 * leaves the store empty, without its earlier contents.
 */
#include "engine/data/key_value_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/data/atomic_file.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

namespace engine {
namespace {

using Error = KeyValueFile::Error;

// Every kind, the awkward reals and texts, and the names a game could come up with.
KeyValueFile every_kind_file() {
    const double inf = std::numeric_limits<double>::infinity();
    // The sections and keys are views of string literals, which live as long as the program, so
    // nothing dangles while the table is copied into the file. The control text gives its length
    // of 9 because it has a zero byte in the middle.
    const struct {
        std::string_view section;
        std::string_view key;
        Value value;
    } entries[] = {
        {"meta", "version", 1},
        {"meta", "int_max", std::numeric_limits<int64_t>::max()},
        {"meta", "int_min", std::numeric_limits<int64_t>::min()},
        {"meta", "nothing", Value()},
        {"meta", "on", true},
        {"meta", "off", false},
        {"reals", "tenth", 0.1},
        {"reals", "huge", 1e300},
        {"reals", "negative_zero", -0.0},
        {"reals", "three", 3.0},
        {"reals", "tiny", 1e-7},
        {"reals", "smallest", std::numeric_limits<double>::denorm_min()},
        {"reals", "infinite", -inf},
        {"reals", "not_a_number", std::nan("")},
        {"texts", "empty", ""},
        {"texts", "quotes", "he said \"hi\" \\ back\\slash"},
        {"texts", "lines", "one\ntwo\r\nthree\ttab"},
        {"texts", "chinese", "蔬菜守城记"},
        {"texts", "markers", "a = b [c] #d ;e"},
        {"texts", "control", std::string("nul\0bell\x07", 9)},
        {"shapes", "point", Vec2{1280.5f, -0.1f}},
        {"shapes", "list", Value::List{1, 2.5, "x", Value::List{}, Value::Map{}}},
        {"shapes", "placed_plants",
         Value::List{Value::Map{{"cell", "Cell1"}, {"at", Vec2{10, 20}}, {"level", 2}},
                     Value::Map{{"path", Value::List{Vec2{0, 0}, Vec2{1e-3f, 3e38f}}}}}},
        {"shapes", "map keys", Value::Map{{"", 1}, {"=", 2}, {"\"]\n", 3}}},
        {"odd names", "", "empty key"},
        {"odd names", "with = sign", 1},
        {"odd names", "[bracket]", 2},
        {"odd names", "#hash", 3},
        {"odd names", ";semicolon", 4},
        {"odd names", " padded ", 5},
        {"odd names", "\"quoted\"", 6},
        {"odd names", "line\nbreak", 7},
        {"odd names", "植物", 8},
        {"", "empty section", 9},
        {"]", "k", 10},
        {"[nested]", "k", 11},
        {"new\nline", "k", 12},
    };
    KeyValueFile file;
    // Order matters: sections and keys are written in the order they are first set. Names that are
    // empty or contain brackets, quotes or line breaks are accepted here, and the text form must
    // carry them.
    for (const auto& entry : entries)
        file.set(entry.section, entry.key, entry.value);
    return file;
}

TEST(KeyValueFile, EveryKindAndNameRoundTripsThroughText) {
    const KeyValueFile original = every_kind_file();
    const std::string text = original.to_text();
    KeyValueFile copy;
    ASSERT_EQ(copy.parse(text), Error::none) << copy.error_message() << "\n" << text;
    // The file contains a NaN, so this comparison needs two NaN values to count as equal, unlike
    // plain doubles.
    EXPECT_EQ(copy, original) << text;
    // Writing the copy again catches what equality can hide: -0.0 equals 0.0 as a double, but a
    // lost sign would change the text.
    EXPECT_EQ(copy.to_text(), text);
    EXPECT_EQ(copy.get("meta", "version"), Value(1));
    // A whole real is written with its point, as `9.0` in the layout test below, so that it is not
    // read back as an integer.
    EXPECT_EQ(copy.get("reals", "three"), Value(3.0));
}

TEST(KeyValueFile, EveryKindRoundTripsThroughDisk) {
    const vk_test::TempDir folder;
    const KeyValueFile original = every_kind_file();
    ASSERT_EQ(original.save(folder.path() / "every_kind.cfg"), Error::none);
    KeyValueFile copy;
    ASSERT_EQ(copy.load(folder.path() / "every_kind.cfg"), Error::none) << copy.error_message();
    // The same comparison as for text, but the bytes have now passed through a real file,
    // including zero bytes and both kinds of line ending held inside values.
    EXPECT_EQ(copy, original);
}

TEST(KeyValueFile, WritesAReadableFile) {
    KeyValueFile file;
    file.set("progress", "unlocked_level", 3);
    file.set("progress", "cleared_levels", Value::List{1, 2});
    file.set("snapshot", "hero_position", Vec2{1280, 720.5f});
    file.set("snapshot", "selected_character", "broccoli");
    file.set("snapshot", "castle hp", 9.0);
    // A blank line separates sections, and a key with a space gets quotes. A real value keeps
    // `.0`, while a whole point coordinate is written without it.
    EXPECT_EQ(file.to_text(),
              "[progress]\n"
              "unlocked_level = 3\n"
              "cleared_levels = [1, 2]\n"
              "\n"
              "[snapshot]\n"
              "hero_position = (1280, 720.5)\n"
              "selected_character = \"broccoli\"\n"
              "\"castle hp\" = 9.0\n");
}

TEST(KeyValueFile, ReadsHandWrittenFiles) {
    KeyValueFile file;
    // Mixes a byte order mark, both kinds of line ending, loose spacing, comments and a last line
    // without an ending. The section `progress` appears twice, and its two parts must be joined
    // into one.
    const std::string_view text =
        "\xEF\xBB\xBF# saved by hand\r\n"
        "\r\n"
        "  [ progress ]  # the only section\r\n"
        "unlocked_level=2\r\n"
        "\tstar_count = 1   # trailing comment\r\n"
        "unlocked_level = 4\r\n"
        "[\"other\"]\n"
        "植物 = \"pepper\"\n"
        "[progress]\n"
        "redeemed_plants = [\"tomato\"]";
    ASSERT_EQ(file.parse(text), Error::none) << file.error_message();
    EXPECT_EQ(file.sections(), (std::vector<std::string>{"progress", "other"}));
    // unlocked_level keeps the place of its first line although its value comes from the later
    // one.
    EXPECT_EQ(file.keys("progress"),
              (std::vector<std::string>{"unlocked_level", "star_count", "redeemed_plants"}));
    EXPECT_EQ(file.get("progress", "unlocked_level"), Value(4));  // the later line wins
    EXPECT_EQ(file.get("other", "植物"), Value("pepper"));
}

TEST(KeyValueFile, BrokenFilesNameTheLineAndLeaveTheFileEmpty) {
    // The first bracket is in column 5, so the 64 allowed levels fill columns 5 to 68, and the
    // next one is refused in column 69. A parser that recursed without a limit could exhaust the
    // stack on this text.
    const std::string depth_bomb = "[s]\nk = " + std::string(100000, '[') + "\n";
    // Lines and columns count from 1. A missing part is reported just past the end of the line:
    // `level =` has 7 characters, so its value is missed in column 8. A carriage return is not
    // counted as part of the line.
    const struct {
        std::string_view text;
        std::string_view message;
    } cases[] = {
        {"[s]\nname = \"unterminated\n", "line 2, column 8: unterminated text"},
        {"[s]\n\nlevel 3\n", "line 3, column 7: expected '=' after key"},
        {"[s]\nlevel =\n", "line 2, column 8: missing value"},
        {"[s]\nlevel = 12abc\n", "line 2, column 9: bad number '12abc'"},
        {"[s]\nlevel = 1 2\n", "line 2, column 11: unexpected text after value"},
        {"[s]\nlist = [1, 2\n", "line 2, column 13: expected ',' or ']' in list"},
        {"[s]\ntext = pepper\n", "line 2, column 8: unknown word 'pepper'"},
        {depth_bomb, "line 2, column 69: nested deeper than 64 levels"},
        {"[s]\n[garbage\n", "line 2, column 9: expected ']' after section name"},
        {"[s]\n[a] b\n", "line 2, column 5: unexpected text after section header"},
        {"[s]\n[]\n", "line 2, column 2: expected a section name"},
        {"[s]\n= 5\n", "line 2, column 1: expected a key"},
        {"[s]\n\"key = 5\n", "line 2, column 1: unterminated text"},
        {"level = 1\n[s]\n", "line 1, column 1: key outside any section"},
        {"[s]\r\nk = 1\r\nk = (1,\r\n", "line 3, column 8: expected a point coordinate"},
    };
    for (const auto& c : cases) {
        KeyValueFile file;
        // An earlier entry shows that a failed parse empties the file and does not keep the old
        // contents.
        file.set("old", "key", 1);
        EXPECT_EQ(file.parse(c.text), Error::parse_error) << c.text;
        // Searches within the message, so text around the expected part does not matter.
        EXPECT_NE(file.error_message().find(c.message), std::string::npos)
            << "expected: " << c.message << "\ngot: " << file.error_message();
        EXPECT_TRUE(file.sections().empty());
    }
}

TEST(KeyValueFile, AbsentSectionsAndKeysGiveTheFallback) {
    KeyValueFile file;
    file.set("progress", "unlocked_level", 2);
    EXPECT_EQ(file.get("progress", "star_count", 0), Value(0));
    EXPECT_EQ(file.get("nowhere", "unlocked_level", 1), Value(1));
    // Without a fallback the result is a nil value, while find() tells absence by a null pointer.
    EXPECT_TRUE(file.get("progress", "star_count").is_nil());
    EXPECT_EQ(file.find("progress", "star_count"), nullptr);
    EXPECT_FALSE(file.has_key("progress", "star_count"));
    EXPECT_FALSE(file.has_section("nowhere"));
    EXPECT_TRUE(file.keys("nowhere").empty());
}

TEST(KeyValueFile, ErasingKeepsOrderAndLookupsRight) {
    KeyValueFile file;
    for (const char* section : {"a", "b", "c"}) {
        for (const char* key : {"x", "y", "z"})
            file.set(section, key, std::string(section) + key);
    }
    // Takes out the first key of a middle section, then the first section, so everything behind
    // them moves up. The lookups below would hit the wrong entry if stored positions were not
    // adjusted.
    file.erase_key("b", "x");
    file.erase_key("b", "missing");
    file.erase_section("a");
    file.erase_section("missing");
    EXPECT_EQ(file.sections(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(file.keys("b"), (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(file.get("b", "z"), Value("bz"));
    EXPECT_EQ(file.get("c", "x"), Value("cx"));
    // An erased name is set again as a new one, so it goes to the end and not back to its old
    // place.
    file.set("b", "x", "again");
    file.set("a", "x", "again");
    EXPECT_EQ(file.keys("b"), (std::vector<std::string>{"y", "z", "x"}));
    EXPECT_EQ(file.sections(), (std::vector<std::string>{"b", "c", "a"}));
    file.clear();
    EXPECT_TRUE(file.sections().empty());
}

class KeyValueFileDisk : public ::testing::Test {
protected:
    std::filesystem::path at(const std::string& name) const { return folder.path() / name; }

    vk_test::TempDir folder;
    vk_test::LogCapture log;
};

TEST_F(KeyValueFileDisk, AbsentFileIsNotFoundAndNotLogged) {
    KeyValueFile file;
    file.set("old", "key", 1);
    // Loading drops the old entry even when there is no file to read.
    EXPECT_EQ(file.load(at("absent.cfg")), Error::not_found);
    EXPECT_TRUE(file.sections().empty());
    // A missing folder counts as an absent file too, not as a read failure.
    EXPECT_EQ(file.load(at("no_folder") / "absent.cfg"), Error::not_found);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(KeyValueFileDisk, UnreadableFileIsToldAndLogged) {
    KeyValueFile file;
    // The path exists but is a folder, which separates a file that cannot be read from one that is
    // absent.
    EXPECT_EQ(file.load(folder.path()), Error::cannot_read);
    EXPECT_NE(file.error_message().find("cannot read"), std::string::npos);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "[KeyValueFile] cannot read"));
}

TEST_F(KeyValueFileDisk, ParseErrorsOnLoadNameTheFileAndLine) {
    std::string error;
    ASSERT_TRUE(AtomicFile::write(at("broken.cfg"), "[s]\nk = [\n", error));
    KeyValueFile file;
    EXPECT_EQ(file.load(at("broken.cfg")), Error::parse_error);
    // The path comes before the position, and the log must hold this same message, so either one
    // leads to the broken line.
    EXPECT_NE(file.error_message().find("broken.cfg: line 2"), std::string::npos)
        << file.error_message();
    EXPECT_TRUE(log.contains(spdlog::level::warn, file.error_message()));
}

TEST_F(KeyValueFileDisk, FailedSaveIsLoggedAndLeavesNoTrace) {
    // A folder in the target's place makes the final replacement fail after the new contents have
    // been prepared.
    std::filesystem::create_directory(at("taken.cfg"));
    KeyValueFile file;
    file.set("s", "k", 1);
    EXPECT_EQ(file.save(at("taken.cfg")), Error::cannot_write);
    EXPECT_TRUE(std::filesystem::is_directory(at("taken.cfg")));
    // The folder itself is the one entry, so the temporary file of the failed save is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_TRUE(log.contains(spdlog::level::err, "[KeyValueFile] cannot replace"));
}

}  // namespace
}  // namespace engine
