/*
 * Checks how the data folder is found from the path of the binary, and that the path of the
 * running program can be found. Each layout is a set of empty folders under a temporary root,
 * searched with no override given. Two further tests cover the override and the running binary.
 */
#include "engine/data/data_paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Folders made under a temporary root; a data folder is one that holds `scenes`.
struct DataDirCase {
    const char* name;
    std::vector<const char*> folders;
    const char* binary;
    const char* expected;  // relative to the root; "" when none is found
};

class DataDirTest : public ::testing::TestWithParam<DataDirCase> {
protected:
    vk_test::TempDir root;
};

TEST_P(DataDirTest, FindsTheDataBesideTheBinaryOrInTheInstalledShareFolder) {
    const DataDirCase& c = GetParam();
    for (const char* folder : c.folders)
        fs::create_directories(root.path() / folder);
    // Makes the folder that would hold the binary, but not the binary itself; the search is given
    // a path to a file that does not exist.
    fs::create_directories((root.path() / c.binary).parent_path());
    const fs::path found = DataPaths::find_data_dir(root.path() / c.binary, {}, "veggie-keep");
    if (*c.expected == '\0') {
        EXPECT_TRUE(found.empty()) << found;
    } else {
        // Both sides are normalised, so a result that climbs from `usr/bin` through `..` to
        // `usr/share` still equals the expected path, as does one reached through a link.
        EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(root.path() / c.expected));
    }
}

// In the installed layout the binary is in `usr/bin`, and its data is in the `share` folder next
// to `bin`, under the product's name. The last case has a valid data folder under another name,
// which must not be picked up.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DataDirTest,
    ::testing::Values(
        DataDirCase{"build_tree", {"build/data/scenes"}, "build/veggie-keep", "build/data"},
        DataDirCase{"installed",
                    {"usr/share/veggie-keep/scenes"},
                    "usr/bin/veggie-keep",
                    "usr/share/veggie-keep"},
        // A build folder's own data wins over an installed copy.
        DataDirCase{"both",
                    {"usr/bin/data/scenes", "usr/share/veggie-keep/scenes"},
                    "usr/bin/veggie-keep",
                    "usr/bin/data"},
        // A share folder without layouts is not the game's data.
        DataDirCase{"empty_share", {"usr/share/veggie-keep/assets"}, "usr/bin/veggie-keep", ""},
        DataDirCase{"other_product", {"usr/share/other-game/scenes"}, "usr/bin/veggie-keep", ""}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(DataPathsTest, TheOverrideWinsEvenWithoutData) {
    vk_test::TempDir root;
    // This folder would be found beside the binary if no override were given, so the result shows
    // that the override comes first and is returned without a check for `scenes`.
    fs::create_directories(root.path() / "data" / "scenes");
    EXPECT_EQ(DataPaths::find_data_dir(root.path() / "veggie-keep", "/nowhere", "veggie-keep"),
              fs::path("/nowhere"));
}

TEST(DataPathsTest, TheRunningBinaryIsTheTestProgramWhateverArgvZeroSays) {
    // The name passed in leads to no file, so an absolute path to a regular file has to come from
    // somewhere other than the argument.
    const fs::path self = DataPaths::running_binary("some-name-from-path");
    EXPECT_TRUE(self.is_absolute()) << self;
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
}

}  // namespace
}  // namespace engine
