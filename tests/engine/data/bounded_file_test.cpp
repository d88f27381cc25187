/*
 * Checks reading files under a size cap, both whole and in parts, and the refusal of whatever is
 * not a regular file within that cap. Files are made in a temporary folder that belongs to each
 * test. The refusals run as one parameterised test, in which a case builds its own path and names
 * the reason expected in the error. The cap is tested at opening and again when the contents are
 * read.
 */
#include "engine/data/bounded_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_dir.hpp"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Tied to the data below: "0123456789" fills it exactly, and the expected errors spell it out as
// "larger than 10 bytes".
constexpr uint64_t CAP = 10;

class BoundedFileTest : public ::testing::Test {
protected:
    // The stream is closed at the end of its statement, so the file is complete when the path is
    // returned. Writing to a name again truncates and refills the same file, which the test of a
    // growing file depends on.
    std::filesystem::path write(const std::string& name, const std::string& contents) const {
        std::ofstream(dir.path() / name, std::ios::binary) << contents;
        return dir.path() / name;
    }

    vk_test::TempDir dir;
    std::string error;
};

TEST_F(BoundedFileTest, ReadsAWholeFileUpToTheCap) {
    // Ten bytes against a cap of 10: the limit itself is still allowed.
    EXPECT_EQ(BoundedFile::read(write("full", "0123456789"), CAP, error), "0123456789");
    EXPECT_EQ(BoundedFile::read(write("empty", ""), CAP, error), "");
    const std::string bytes("\0\r\n\xff", 4);
    EXPECT_EQ(BoundedFile::read(write("bytes", bytes), CAP, error), bytes);
}

TEST_F(BoundedFileTest, ReadsPartsAnywhere) {
    const auto file = BoundedFile::open(write("part", "0123456789"), CAP, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->size(), 10u);
    EXPECT_EQ(file->read_at(2, 3), "234");
    // Asks for bytes 8 to 12 of a file that ends at 9, so the result is cut to the two that exist.
    EXPECT_EQ(file->read_at(8, 5), "89");
    // Starting past the end gives an empty text, not a failure.
    EXPECT_EQ(file->read_at(50, 5), "");
}

struct RefusedCase {
    const char* name;
    // Makes the file; gives its path.
    std::filesystem::path (*make)(const std::filesystem::path& dir);
    const char* reason;
};

class BoundedFileRefusalTest : public ::testing::TestWithParam<RefusedCase> {
protected:
    vk_test::TempDir dir;
};

TEST_P(BoundedFileRefusalTest, SaysWhyNamingThePath) {
    const auto path = GetParam().make(dir.path());
    std::string error;
    EXPECT_FALSE(BoundedFile::open(path, CAP, error));
    EXPECT_THAT(error, HasSubstr(path.string()));
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
    // read() has to refuse the same path that open() refused.
    EXPECT_FALSE(BoundedFile::read(path, CAP, error));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BoundedFileRefusalTest,
    ::testing::Values(RefusedCase{"absent",
                                  [](const std::filesystem::path& dir) { return dir / "absent"; },
                                  "cannot open"},
                      RefusedCase{"folder", [](const std::filesystem::path& dir) { return dir; },
                                  "not a regular file"},
                      RefusedCase{"fifo",
                                  [](const std::filesystem::path& dir) {
                                      ::mkfifo((dir / "fifo").c_str(), 0600);
                                      // Opening a pipe to read normally blocks until a writer
                                      // appears, and none does here, so an open that waited would
                                      // hang the test.
                                      return dir / "fifo";
                                  },
                                  "not a regular file"},
                      RefusedCase{"endless_device",
                                  [](const std::filesystem::path& dir) {
                                      // /dev/zero never reaches an end, so reading until the end
                                      // would not return. The link also shows that the kind of the
                                      // file behind it is what counts.
                                      std::filesystem::create_symlink("/dev/zero", dir / "zero");
                                      return dir / "zero";
                                  },
                                  "not a regular file"},
                      RefusedCase{"one_byte_over_the_cap",
                                  [](const std::filesystem::path& dir) {
                                      // Eleven bytes, the smallest size that must be refused.
                                      std::ofstream(dir / "big") << "0123456789A";
                                      return dir / "big";
                                  },
                                  "larger than 10 bytes"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(BoundedFileTest, AFileThatGrowsPastTheCapAfterOpeningIsRefused) {
    const auto path = write("growing", "small");
    const auto file = BoundedFile::open(path, CAP, error);
    ASSERT_TRUE(file) << error;
    // Refills the file that is already open: 5 bytes passed the check at opening, and now there
    // are 28. read_all() must therefore apply the cap itself instead of relying on the size seen
    // earlier.
    write("growing", "now much longer than the cap");
    EXPECT_FALSE(file->read_all(error));
    EXPECT_THAT(error, HasSubstr("larger than 10 bytes"));
}

}  // namespace
}  // namespace engine
