// Every reader of a game file meets the same hostile files: it answers at once with an error
// naming the file. A FIFO must not block it, a device must not feed it without end, a huge
// file is refused unread, and a deeply nested JSON value must not crash it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/engine_types.hpp"
#include "engine/data/key_value_file.hpp"
#include "engine/data/route_file.hpp"
#include "engine/input/input_script.hpp"
#include "engine/loading/animation_set.hpp"
#include "engine/loading/layout_loader.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/shapes/polygon_shape.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "write_file.hpp"

namespace {

using namespace engine;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// All the readers meet the same path. read_layout spells it without the extension and the tests
// look for "hostile.json" in the error, so a new name must be changed there too.
const std::string FILE_NAME = "scenes/hostile.json";

// Reads data_dir/FILE_NAME; gives what the reader said was wrong, empty when it read.
using ReadFile = std::function<std::string(const fs::path& data_dir)>;

struct Reader {
    const char* name;
    // The reader's own cap, from which ONE_BYTE_TOO_MANY works out the size of its file.
    uint64_t max_bytes;
    ReadFile read;
};

std::string read_layout(const fs::path& data_dir) {
    // The registry is left empty: these files must be refused before any element type is looked
    // up.
    TypeRegistry types;
    LayoutLoader loader(types, data_dir);
    return loader.instantiate("scenes/hostile").message;
}

std::string read_route(const fs::path& data_dir) {
    std::string error;
    return RouteFile::load(data_dir / FILE_NAME, error) ? "" : error;
}

std::string read_input_script(const fs::path& data_dir) {
    std::string error;
    return InputScript::load(data_dir / FILE_NAME, error) ? "" : error;
}

std::string read_sprite_sheet(const fs::path& data_dir) {
    // No renderer or audio device is given, as only the JSON sheet is read here.
    ResourceCache resources(data_dir, nullptr, nullptr);
    // The reason for a failed sheet is taken from the log, so the capture must start before the
    // load.
    vk_test::LogCapture log;
    const auto sheet = AnimationSet::load_sheet(resources, FILE_NAME);
    const auto lines = log.texts();
    // The condition is (sheet or no lines). A failure that logs nothing therefore gives an empty
    // string, and the caller's substring checks fail.
    return sheet || lines.empty() ? "" : lines.front();
}

std::string read_key_value_file(const fs::path& data_dir) {
    KeyValueFile file;
    return file.load(data_dir / FILE_NAME) == KeyValueFile::Error::none ? "" : file.error_message();
}

const Reader LAYOUT{"layout", LayoutLoader::MAX_FILE_BYTES, read_layout};
const Reader ROUTE{"route", RouteFile::MAX_FILE_BYTES, read_route};
const Reader INPUT_SCRIPT{"input_script", InputScript::MAX_FILE_BYTES, read_input_script};
const Reader SPRITE_SHEET{"sprite_sheet", AnimationSet::MAX_SHEET_BYTES, read_sprite_sheet};
const Reader KEY_VALUE_FILE{"key_value_file", KeyValueFile::MAX_FILE_BYTES, read_key_value_file};

struct Hostile {
    const char* name;
    // Puts the hostile thing at the path; gives the reason the reader must state.
    std::function<std::string(const fs::path& file, uint64_t max_bytes)> make;
};

const Hostile FIFO{"fifo", [](const fs::path& file, uint64_t) {
                       // Checked because, without the FIFO, the reader would meet a missing file
                       // instead.
                       EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
                       return std::string("not a regular file");
                   }};
const Hostile ENDLESS_DEVICE{"endless_device", [](const fs::path& file, uint64_t) {
                                 fs::create_symlink("/dev/zero", file);
                                 return std::string("not a regular file");
                             }};
const Hostile FOLDER{"folder", [](const fs::path& file, uint64_t) {
                         // Makes a folder that is itself named hostile.json. On Linux a folder can
                         // be opened for reading and fails only when read, so a successful open
                         // proves little.
                         fs::create_directories(file);
                         return std::string("not a regular file");
                     }};
// Sparse, so it costs no disk.
const Hostile ONE_BYTE_TOO_MANY{"one_byte_too_many", [](const fs::path& file, uint64_t max_bytes) {
                                    // Resizing works only on a file that exists.
                                    write_file(file, "");
                                    // The smallest size that must be refused, so a cap that is off
                                    // by one shows up.
                                    fs::resize_file(file, max_bytes + 1);
                                    return fmt::format("larger than {} bytes", max_bytes);
                                }};

class HostileFileTest : public ::testing::TestWithParam<std::tuple<Reader, Hostile>> {
protected:
    // gtest builds a new fixture for each test, so no hostile file is left over for the next
    // reader.
    vk_test::TempDir dir;
};

TEST_P(HostileFileTest, IsRefusedAtOnceNamingTheFile) {
    const auto& [reader, hostile] = GetParam();
    // Needed for the FIFO and the symlink, which do not create their parent folder.
    fs::create_directories((dir.path() / FILE_NAME).parent_path());
    // Has to run before the read: it puts the file in place and tells which reason to expect.
    const std::string reason = hostile.make(dir.path() / FILE_NAME, reader.max_bytes);
    const std::string error = reader.read(dir.path());
    EXPECT_THAT(error, HasSubstr("hostile.json"));
    EXPECT_THAT(error, HasSubstr(reason));
}

// Five readers by four hostile files give 20 tests, named like layout_fifo. A reader added to the
// first list meets all the hostile files.
INSTANTIATE_TEST_SUITE_P(
    EveryReader, HostileFileTest,
    ::testing::Combine(::testing::Values(LAYOUT, ROUTE, INPUT_SCRIPT, SPRITE_SHEET, KEY_VALUE_FILE),
                       ::testing::Values(FIFO, ENDLESS_DEVICE, FOLDER, ONE_BYTE_TOO_MANY)),
    [](const auto& test_case) {
        return fmt::format("{}_{}", std::get<0>(test_case.param).name,
                           std::get<1>(test_case.param).name);
    });

class DeepJsonTest : public ::testing::TestWithParam<Reader> {
protected:
    vk_test::TempDir dir;
};

// Deep enough to overflow the stack of any parser or copy that recurses through it.
TEST_P(DeepJsonTest, ANestedPositionFollowedByAnotherKeyIsRefused) {
    // Far beyond the limit of 512. The file comes to about 200 KB, so each reader's byte cap must
    // stay above that, or the size would be refused first.
    constexpr int DEPTH = 100'000;
    // The brackets balance, so the JSON is well formed and depth is its only fault.
    const std::string deep = std::string(DEPTH, '[') + std::string(DEPTH, ']');
    // The "size" key makes parsing go on after the deep value has closed. write_file has to create
    // the scenes folder, as nothing else in this test does.
    write_file(dir.path() / FILE_NAME,
               R"({"type": "Box", "props": {"position": )" + deep + R"(, "size": [1, 1]}})");
    const std::string error = GetParam().read(dir.path());
    EXPECT_THAT(error, HasSubstr("hostile.json"));
    EXPECT_THAT(error, HasSubstr("values nest deeper than 512"));
}

// Only the readers that take JSON; the input script and key-value readers are left out.
INSTANTIATE_TEST_SUITE_P(EveryJsonReader, DeepJsonTest,
                         ::testing::Values(LAYOUT, ROUTE, SPRITE_SHEET),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

struct PolygonCase {
    size_t points;
    // Either all the points or 0: a list over the limit is dropped whole, not cut to fit.
    size_t kept;
};

class HostilePolygonTest : public ::testing::TestWithParam<PolygonCase> {};

// Filling takes time quadratic in the points: a layout cannot ask for a shape that stalls.
TEST_P(HostilePolygonTest, KeepsToItsMostPointsOrStaysEmptyWithAWarning) {
    std::string points = "[0, 0]";
    // Starts at 1 because the first point is already there without a comma. The x grows each time,
    // so no two points are equal: point 7 is [7, 0] and point 8 is [8, 1].
    for (size_t i = 1; i < GetParam().points; ++i)
        points += fmt::format(", [{}, {}]", i, i % 7);
    TypeRegistry types;
    // Needed here, unlike in read_layout, because a real PolygonShape has to be built.
    EngineTypes::register_types(types);
    LayoutLoader loader(types, "/no-data");
    // Must exist before the layout is built, since the warning comes during that call.
    vk_test::LogCapture log;
    const auto result = loader.instantiate_text(
        R"({"type": "PolygonShape", "name": "Hill", "props": {"points": [)" + points + "]}}",
        "hill.json");
    // Points into result, which must stay alive while shape is used.
    const auto* shape = dynamic_cast<const PolygonShape*>(result.element.get());
    ASSERT_NE(shape, nullptr) << result.message;
    EXPECT_EQ(shape->points().size(), GetParam().kept);
    // Checks both ways at once: the warning must appear when the points are dropped and must not
    // when they are kept.
    EXPECT_EQ(log.contains(spdlog::level::warn, "PolygonShape: Hill has"), GetParam().kept == 0);
}

// The last size allowed, the first one refused, and one far beyond.
INSTANTIATE_TEST_SUITE_P(
    Points, HostilePolygonTest,
    ::testing::Values(PolygonCase{PolygonShape::MAX_POINTS, PolygonShape::MAX_POINTS},
                      PolygonCase{PolygonShape::MAX_POINTS + 1, 0}, PolygonCase{100'000, 0}));

}  // namespace
