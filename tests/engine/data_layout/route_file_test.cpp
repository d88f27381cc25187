/*
 * Checks route curves on their way to text and files and back. Good input is saved and loaded, or
 * parsed from the shorter forms a person might write; bad input must give no curve and a message
 * that locates the problem. Parsing and loading report through an error string, while a failed
 * save returns false and writes to the log. File tests work inside a temporary folder.
 */
#include "engine/data/route_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "print_math.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "write_file.hpp"

namespace {

using engine::RouteCurve;
using engine::RouteFile;
using engine::Vec2;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(RouteFileTest, SavedCurveReadsBackExactly) {
    RouteCurve curve;
    // Values that lose bits if written with too few digits, with one close to the largest float
    // and a negative zero.
    curve.add_point({0.1f, -0.0f}, {1e-7f, 123456.789f}, {-3.4e38f, 0.3f});
    curve.add_point({1280, 720});
    curve.add_point({2559.5f, 1.0f / 3.0f}, {-40, 12.25f}, {});
    vk_test::TempDir dir;
    // The test does not make the folder level_2, so save has to.
    const auto file = dir.path() / "level_2/route_cat";
    ASSERT_TRUE(RouteFile::save(file, curve));
    std::string error;
    const auto loaded = RouteFile::load(file, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, curve);
    // The comparison above cannot see this, because -0.0f equals 0.0f; only the sign bit tells
    // them apart.
    EXPECT_TRUE(std::signbit(loaded->point(0).position.y));

    const auto text = RouteFile::to_text(curve, error);
    ASSERT_TRUE(text);
    // Pins the layout: each point starts its own indented line, whole numbers have no decimal
    // part, and zero handles are still written out.
    EXPECT_THAT(*text,
                HasSubstr("\n  {\"position\": [1280, 720], \"in\": [0, 0], \"out\": [0, 0]}"));
}

TEST(RouteFileTest, EmptyCurveRoundTrips) {
    std::string error;
    const auto text = RouteFile::to_text(RouteCurve{}, error);
    ASSERT_TRUE(text);
    const auto curve = RouteFile::parse(*text, error);
    ASSERT_TRUE(curve) << error;
    EXPECT_EQ(curve->point_count(), 0u);
}

TEST(RouteFileTest, ReadsShortForms) {
    std::string error;
    // A bare list of pairs stands for the points themselves, without the surrounding object.
    const auto bare = RouteFile::parse("[[0, 0], [10, 5]]", error);
    ASSERT_TRUE(bare) << error;
    ASSERT_EQ(bare->point_count(), 2u);
    EXPECT_EQ(bare->point(1).position, Vec2(10, 5));

    // Both point forms may share one list, and a handle that is left out reads as zero.
    const auto mixed =
        RouteFile::parse(R"({"points": [[1, 2], {"position": [3, 4], "out": [1, 0]}]})", error);
    ASSERT_TRUE(mixed) << error;
    EXPECT_EQ(mixed->point(1).position, Vec2(3, 4));
    EXPECT_EQ(mixed->point(1).in, Vec2(0, 0));
    EXPECT_EQ(mixed->point(1).out, Vec2(1, 0));
}

// A text that must be refused, and how its error message must begin.
struct BrokenCase {
    const char* text;
    const char* error;
};

class RouteFileBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(RouteFileBrokenTest, GivesNothingAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(RouteFile::parse(GetParam().text, error));
    // Only the beginning is compared, as the JSON library words the rest of a syntax error.
    EXPECT_THAT(error, StartsWith(GetParam().error));
}

// Points are counted from 1 in messages, so the bad second item is "point 2". The cut-off text is
// 12 characters long, which puts its error at column 13. 1e39 is valid JSON but too big for a
// float, so it fails as a wrong value, not as a syntax error.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteFileBrokenTest,
    ::testing::Values(BrokenCase{"", "parse error at line 1, column 1"},
                      BrokenCase{"{\"points\": [", "parse error at line 1, column 13"},
                      BrokenCase{"{}", "\"points\" is missing"},
                      BrokenCase{R"({"points": [], "name": "cat"})", "unknown key 'name'"},
                      BrokenCase{R"({"points": 3})", "points must be a list, not 3"},
                      BrokenCase{"\"route\"", "points must be a list, not \"route\""},
                      BrokenCase{"[[0, 0], [1]]", "point 2: must be [x, y] or an object, not [1]"},
                      BrokenCase{R"([{"in": [0, 0]}])", "point 1: \"position\" is missing"},
                      BrokenCase{R"([{"position": [0, 0], "pos": 1}])",
                                 "point 1: unknown key 'pos'"},
                      BrokenCase{R"([{"position": [1, "a"]}])",
                                 "point 1: \"position\" must be [x, y], not [1,\"a\"]"},
                      BrokenCase{R"([{"position": [0, 0], "out": [1e39, 0]}])",
                                 "point 1: \"out\" must be [x, y], not [1e+39,0]"}));

TEST(RouteFileTest, LoadNamesTheFile) {
    vk_test::TempDir dir;
    std::string error;
    EXPECT_FALSE(RouteFile::load(dir.path() / "absent", error));
    EXPECT_THAT(error, HasSubstr((dir.path() / "absent").string()));

    const auto broken = write_file(dir.path() / "route_cockroach", "[[0, 0], 7]");
    EXPECT_FALSE(RouteFile::load(broken, error));
    // The file's path is put in front of the same message that parsing gives.
    EXPECT_EQ(error, broken.string() + ": point 2: must be [x, y] or an object, not 7");

    // A folder exists but is no route file, so loading it must fail as well.
    EXPECT_FALSE(RouteFile::load(dir.path(), error));
}

TEST(RouteFileTest, RefusesToSaveWhatCannotBeWritten) {
    vk_test::TempDir dir;
    RouteCurve curve;
    // JSON has no way to write NaN, so the curve has to be refused.
    curve.add_point({std::nanf(""), 0});
    vk_test::LogCapture log;
    EXPECT_FALSE(RouteFile::save(dir.path() / "nan_route", curve));
    EXPECT_TRUE(log.contains(spdlog::level::err, "RouteFile: cannot save " +
                                                     (dir.path() / "nan_route").string() +
                                                     ": point 1 is not finite"));
    // A refused save must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "nan_route"));

    // An ordinary file stands where the route's folder would have to be, so the path cannot be
    // created.
    const auto blocker = write_file(dir.path() / "file", "x");
    EXPECT_FALSE(RouteFile::save(blocker / "route", RouteCurve{}));
}

}  // namespace
