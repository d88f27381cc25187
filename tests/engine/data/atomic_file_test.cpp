/*
 * Checks that a file is replaced as a whole or not at all, using real files in a temporary folder.
 * The new contents go to a temporary file that then takes the target's place. Each failure is
 * therefore checked for its error text, for the old contents and for leftovers. Counting the
 * entries of a folder reveals a temporary that was not removed. Symbolic links and a caller's own
 * writing function go through the same checks.
 */
#include "engine/data/atomic_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/data/bounded_file.hpp"
#include "support/temp_dir.hpp"

namespace engine {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    // Counts direct entries without descending; the `{}` is the default-made iterator that marks
    // the end.
    size_t entries_in(const std::filesystem::path& path) const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(path), {}));
    }
    // A failed read turns into a marker text holding the reason, so a comparison with the expected
    // contents fails and prints why. Files above 1024 bytes count as unreadable here.
    std::string read_back(const std::filesystem::path& path) const {
        std::string why;
        return BoundedFile::read(path, 1024, why).value_or("<unreadable: " + why + ">");
    }

    std::filesystem::path at(const std::string& name) const { return folder.path() / name; }

    vk_test::TempDir folder;
    std::string error;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const auto path = at("save_slot_1.cfg");
    ASSERT_TRUE(AtomicFile::write(path, "a much longer first version\n", error)) << error;
    // The second text is shorter on purpose: writing over the old bytes in place would leave the
    // tail of the first version behind.
    ASSERT_TRUE(AtomicFile::write(path, "short", error)) << error;
    EXPECT_EQ(read_back(path), "short");
    EXPECT_EQ(entries_in(folder.path()), 1u);
}

TEST_F(AtomicFileTest, KeepsEveryByte) {
    // The length is given because the text begins with a zero byte, which would otherwise end it
    // at once. Seven special bytes and the four of " end" make 11.
    const std::string bytes("\0\r\n\xff\xef\xbb\xbf end", 11);
    ASSERT_TRUE(AtomicFile::write(at("bytes"), bytes, error)) << error;
    EXPECT_EQ(read_back(at("bytes")), bytes);
    ASSERT_TRUE(AtomicFile::write(at("empty"), "", error)) << error;
    EXPECT_EQ(read_back(at("empty")), "");
}

TEST_F(AtomicFileTest, CreatesMissingFolders) {
    const auto path = at("a") / "b" / "layout.cfg";
    ASSERT_TRUE(AtomicFile::write(path, "x", error)) << error;
    EXPECT_EQ(read_back(path), "x");
}

TEST_F(AtomicFileTest, FailedRenameKeepsTheOldContentsAndRemovesTheTemporary) {
    // A folder in the target's place refuses the rename even for root.
    const auto path = at("taken");
    std::filesystem::create_directory(path);
    // Puts a file inside the folder, so the failed write can also be shown to leave the folder's
    // contents alone.
    ASSERT_TRUE(AtomicFile::write(path / "old.cfg", "old", error)) << error;
    EXPECT_FALSE(AtomicFile::write(path, "new", error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(read_back(path / "old.cfg"), "old");
    // The folder `taken` is the one entry left, so the temporary beside it has been removed.
    EXPECT_EQ(entries_in(folder.path()), 1u);
    EXPECT_EQ(entries_in(path), 1u);
}

TEST_F(AtomicFileTest, FolderThatCannotBeMadeIsTold) {
    ASSERT_TRUE(AtomicFile::write(at("file"), "x", error)) << error;
    // A regular file stands where the parent folder would have to be, so the folder cannot be
    // made.
    EXPECT_FALSE(AtomicFile::write(at("file") / "below.cfg", "y", error));
    EXPECT_NE(error.find("cannot create folder"), std::string::npos) << error;
    EXPECT_EQ(read_back(at("file")), "x");
}

TEST_F(AtomicFileTest, ALinkIsWrittenThroughToItsTargetAndStaysALink) {
    struct Case {
        const char* what;
        std::filesystem::path link_to;  // relative to the link's folder unless absolute
        bool target_exists;
    };
    std::filesystem::create_directories(at("real"));
    std::filesystem::create_directories(at("links"));
    // The relative links start from the folder `links`, not from the working folder. The dangling
    // one names a target that does not exist yet, and writing through it must create that file.
    const std::vector<Case> cases = {
        {"relative", "../real/relative.json", true},
        {"absolute", at("real") / "absolute.json", true},
        {"dangling", "../real/dangling.json", false},
    };
    for (const auto& c : cases) {
        const auto link = at("links") / c.what;
        const auto target = at("real") / (std::string(c.what) + ".json");
        if (c.target_exists) {
            ASSERT_TRUE(AtomicFile::write(target, "old", error)) << error;
        }
        std::filesystem::create_symlink(c.link_to, link);

        ASSERT_TRUE(AtomicFile::write(link, "new", error)) << c.what << ": " << error;
        // Renaming the temporary onto the link itself would turn the link into a plain file and
        // leave the target old.
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.what;
        EXPECT_EQ(read_back(target), "new") << c.what;
    }
    // One link and one target per case; a temporary left in either folder would raise its count.
    EXPECT_EQ(entries_in(at("links")), cases.size());
    EXPECT_EQ(entries_in(at("real")), cases.size());
}

TEST_F(AtomicFileTest, ALoopOfLinksIsRefusedAndLeftAlone) {
    // The two links name each other, so following them never arrives at a file.
    std::filesystem::create_symlink("b", at("a"));
    std::filesystem::create_symlink("a", at("b"));
    EXPECT_FALSE(AtomicFile::write(at("a"), "x", error));
    EXPECT_NE(error.find("loop of symbolic links"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(at("a")));
    EXPECT_EQ(entries_in(folder.path()), 2u);
}

TEST_F(AtomicFileTest, AWriterByNameFillsATemporaryThatReplacesTheFileWhole) {
    const auto path = at("shots") / "frame.png";
    std::filesystem::path seen;
    const auto writes_first = [&seen](const std::filesystem::path& temporary) {
        seen = temporary;
        // The stream lives until the end of this statement, so the file is closed before
        // write_with() carries on with it.
        return static_cast<bool>(std::ofstream(temporary) << "first");
    };
    ASSERT_TRUE(AtomicFile::write_with(path, writes_first, error)) << error;
    // A rename replaces a file in one go only within one file system, so the temporary has to be
    // made in the target's own folder.
    EXPECT_EQ(seen.parent_path(), path.parent_path());
    EXPECT_NE(seen, path);
    EXPECT_EQ(read_back(path), "first");

    // Leaves a partly written file and reports failure, which must keep that file from reaching
    // the target.
    const auto fails_halfway = [](const std::filesystem::path& temporary) {
        std::ofstream(temporary) << "half";
        return false;
    };
    EXPECT_FALSE(AtomicFile::write_with(path, fails_halfway, error));
    EXPECT_NE(error.find("cannot write temporary file"), std::string::npos) << error;
    EXPECT_EQ(read_back(path), "first");
    EXPECT_EQ(entries_in(path.parent_path()), 1u);
}

}  // namespace
}  // namespace engine
