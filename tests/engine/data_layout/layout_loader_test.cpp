/*
 * Checks how layouts written in JSON become trees of elements, and which error and message each
 * kind of wrong input gives. A TypeRegistry maps type names to classes and their properties; a
 * LayoutLoader takes it together with a data folder and builds trees from files or from inline
 * text. Small test classes stand for real elements and record what was set on them, which makes
 * the order of properties visible. Tests that need special files write them to a temporary folder,
 * the others read fixtures. The last tests use the registry directly, without or with a loader
 * around it.
 */
#include "engine/loading/layout_loader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/core/stage.hpp"
#include "engine/loading/type_registry.hpp"
#include "print_math.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "write_file.hpp"

namespace {

using engine::Element;
using engine::LayoutLoader;
using engine::Rgba;
using engine::ScreenError;
using engine::TypeRegistry;
using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Test-local kinds: a box that records which properties reached it, in order.
class TestBox : public Element {
public:
    // Notes its own name on each call, so a property that is set twice shows up twice in
    // applied().
    void set_size(Vec2 size) {
        size_ = size;
        applied_.push_back("size");
    }
    void set_padding(float padding) {
        padding_ = padding;
        applied_.push_back("padding");
    }
    Vec2 size() const { return size_; }
    float padding() const { return padding_; }
    const std::vector<std::string>& applied() const { return applied_; }

protected:
    // Protected so that TestLabel can add to the same list. One shared list shows the order across
    // properties of the base and the derived class.
    std::vector<std::string> applied_;

private:
    Vec2 size_;
    // The value that must remain when a number outside the range is turned down.
    float padding_ = 0.0f;
};

// Inherits size and padding from TestBox, so a layout can set properties of both levels on one
// element. Colour and align are not written to the applied list, so tests of the order do not see
// them.
class TestLabel : public TestBox {
public:
    void set_text(const std::string& text) {
        text_ = text;
        applied_.push_back("text");
    }
    void set_colour(Rgba colour) { colour_ = colour; }
    void set_align(std::string align) { align_ = std::move(align); }
    const std::string& text() const { return text_; }
    Rgba colour() const { return colour_; }
    const std::string& align() const { return align_; }

private:
    std::string text_;
    Rgba colour_;
    std::string align_;
};

// Registered with a base it does not derive from.
class TestStranger : public Element {};

// Besides two sound types this registers two that cannot work. Registration accepts both, and the
// fault comes out only when a property is set on such an element. Tests register each set anew, so
// changing one registry does not touch another test.
TypeRegistry make_test_types() {
    TypeRegistry types;
    types.add<TestBox>("Box")
        .property("size", &TestBox::set_size)
        .property("padding", &TestBox::set_padding);
    // The second argument names the base type. Properties not found on Label are looked for on Box
    // and then on Element, which is how "visible" or "position" work on a label.
    types.add<TestLabel>("Label", "Box")
        .property("text", &TestLabel::set_text)
        .property("colour", &TestLabel::set_colour)
        // A reader of its own that uses the throwing accessor.
        .property("align", [](TestLabel& label, const nlohmann::json& value) {
            // get<std::string>() throws when the value is not a text. The loader must turn that
            // into a bad_property error and keep the library's own words in the message, as the
            // case with "align": 3 checks.
            label.set_align(value.get<std::string>());
            return true;
        });
    // TestStranger is no TestBox, so setting "size" on it has to be refused before set_size() is
    // reached with the wrong kind of object.
    types.add<TestStranger>("Stranger", "Box");
    // Its base was never registered, so even "visible", which Element would have, cannot be
    // reached.
    types.add<TestBox>("Orphan", "Missing");
    return types;
}

// VK_TEST_FIXTURES is a macro set from outside the code. The loader gets only the "data"
// subfolder, so its parent can hold a file that must stay out of reach.
const std::filesystem::path FIXTURE_DATA = std::filesystem::path(VK_TEST_FIXTURES) / "layouts/data";

class LayoutLoaderTest : public ::testing::Test {
protected:
    // Must stand before loader_: members are initialised in the order they are declared, and
    // loader_ is built from types_.
    TypeRegistry types_ = make_test_types();
    LayoutLoader loader_{types_, FIXTURE_DATA};
};

TEST_F(LayoutLoaderTest, BuildsTheTreeWithItsKindsAndProperties) {
    auto result = loader_.instantiate("scenes/menu");
    // ASSERT, because the lines after it use the element, which is null when loading fails. The
    // loader's message is shown with the failure.
    ASSERT_EQ(result.error, ScreenError::ok) << result.message;
    // The cast checks the kind as well: it gives null if the registry had made a plain Element.
    auto* menu = dynamic_cast<TestBox*>(result.element.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), "Menu");
    EXPECT_EQ(menu->size(), Vec2(2560, 1440));
    EXPECT_EQ(menu->padding(), 12.0f);
    EXPECT_EQ(menu->position(), Vec2(10, 20));
    // In the order the file writes them, not by name.
    EXPECT_THAT(menu->applied(), ElementsAre("size", "padding"));

    auto* title = menu->find_as<TestLabel>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "蔬菜守城记");
    EXPECT_EQ(title->colour(), Rgba::hex(0xffdb5c));
    // Rotation is held in radians, here a quarter turn. The comparison allows for the last float
    // digits, because the value went through decimal text.
    EXPECT_FLOAT_EQ(title->rotation(), std::numbers::pi_v<float> / 2);
    EXPECT_EQ(title->scale(), Vec2(2, 2));
    EXPECT_EQ(title->layer(), 3);
    EXPECT_EQ(title->opacity(), 0.5f);
    EXPECT_FALSE(title->visible());
    EXPECT_EQ(title->tint(), Rgba(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(title->pause_rule(), engine::PauseRule::always);
    EXPECT_THAT(title->groups(), ElementsAre("titles", "interface"));
}

TEST_F(LayoutLoaderTest, InstanceTakesOverridesAndAppendsChildren) {
    auto result = loader_.instantiate("scenes/menu");
    ASSERT_EQ(result.error, ScreenError::ok) << result.message;
    auto* start = result.element->find_as<TestLabel>("Buttons/Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), "开始");
    EXPECT_EQ(start->size(), Vec2(200, 80));
    // "text" appears twice: the instanced layout sets its own first and the override comes on top,
    // so the later value is the one that stays.
    EXPECT_THAT(start->applied(), ElementsAre("text", "size", "text"));
    // Children given at the instance are added after those of the instanced layout: first Icon,
    // then Badge. The instance without extras below has just one child.
    ASSERT_EQ(start->children().size(), 2u);
    EXPECT_EQ(start->children()[0]->name(), "Icon");
    EXPECT_EQ(start->children()[1]->name(), "Badge");

    // Without overrides the instanced root keeps its own name and values.
    auto* plain = result.element->find_as<TestLabel>("Buttons/Button");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->text(), "按钮");
    // Still one child, so the Badge added to the other instance did not leak into the kept layout.
    EXPECT_EQ(plain->children().size(), 1u);
}

TEST_F(LayoutLoaderTest, EachInstantiationIsAFreshTreeFromTheKeptFile) {
    vk_test::TempDir dir;
    write_file(dir.path() / "scenes/cell.json", R"({"type": "Box", "name": "Cell"})");
    LayoutLoader loader(types_, dir.path());
    auto first = loader.instantiate("scenes/cell");
    ASSERT_TRUE(first.element);
    // With the file gone, the second tree can only come from what the loader kept after reading it
    // once. A change to the file is therefore not seen by a loader that has already used it.
    std::filesystem::remove(dir.path() / "scenes/cell.json");
    auto second = loader.instantiate("scenes/cell");
    ASSERT_TRUE(second.element) << second.message;
    EXPECT_NE(first.element.get(), second.element.get());
    // Renaming an element of the first tree must not show in the second, so the two share no
    // elements.
    first.element->set_name("Changed");
    EXPECT_EQ(second.element->name(), "Cell");
}

// One inline layout, the error code it must give and the full message.
struct TextCase {
    const char* json;
    ScreenError error;
    const char* message;
};

// A fixture of its own, since a test with parameters has to derive from TestWithParam.
class LayoutTextErrorTest : public ::testing::TestWithParam<TextCase> {
protected:
    TypeRegistry types_ = make_test_types();
    LayoutLoader loader_{types_, FIXTURE_DATA};
};

// Compares the whole message, not a part, so the wording, the file name and the path to the
// element are all fixed here. No half-built tree may come back with an error.
TEST_P(LayoutTextErrorTest, NamesTheFileAndTheElementPath) {
    const TextCase& c = GetParam();
    auto result = loader_.instantiate_text(c.json, "inline.json");
    EXPECT_EQ(result.element, nullptr);
    EXPECT_EQ(result.error, c.error) << result.message;
    EXPECT_EQ(result.message, c.message);
}

// The path in a message uses an element's name, or its type if it has none, such as /Label. An
// instance without a name is shown by its layout path, as in /Holder/../outside. With none of
// these the position in the list is used, as in /M/[0]. Wrong structure gives parse_error, while a
// property that is unknown or has a bad value gives bad_property. Unknown keys are refused too, so
// the typing mistake "chidren" cannot silently drop a subtree.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTextErrorTest,
    ::testing::Values(
        TextCase{R"({"type": "Nope"})", ScreenError::unknown_type,
                 "inline.json: /Nope: unknown type 'Nope'"},
        TextCase{R"({"type": "Box", "name": "Menu", "children": [{"type": "Box", "name": "A",
                   "children": [{"type": "Buton", "name": "Start"}]}]})",
                 ScreenError::unknown_type, "inline.json: /Menu/A/Start: unknown type 'Buton'"},
        TextCase{R"({"type": "Box", "name": "Menu", "children": [{"type": "Label",
                   "name": "Start", "props": {"color": [1, 0, 0]}}]})",
                 ScreenError::bad_property,
                 "inline.json: /Menu/Start: unknown property 'color' for Label"},
        TextCase{R"({"type": "Label", "props": {"text": 5}})", ScreenError::bad_property,
                 "inline.json: /Label: bad value 5 for property 'text' of Label"},
        // Properties of the bases are checked as strictly.
        TextCase{R"({"type": "Label", "props": {"position": [1]}})", ScreenError::bad_property,
                 "inline.json: /Label: bad value [1] for property 'position' of Label"},
        TextCase{R"({"type": "Box", "props": {"opacity": 2}})", ScreenError::bad_property,
                 "inline.json: /Box: bad value 2 for property 'opacity' of Box"},
        TextCase{R"({"type": "Box", "props": {"pause_rule": "sometimes"}})",
                 ScreenError::bad_property,
                 "inline.json: /Box: bad value \"sometimes\" for property 'pause_rule' of Box"},
        TextCase{R"({"type": "Box", "props": {"groups": ["a", 1]}})", ScreenError::bad_property,
                 "inline.json: /Box: bad value [\"a\",1] for property 'groups' of Box"},
        TextCase{R"({"type": "Label", "props": {"align": 3}})", ScreenError::bad_property,
                 "inline.json: /Label: bad value 3 for property 'align' of Label: "
                 "[json.exception.type_error.302] type must be string, but is number"},
        TextCase{R"({"type": "Stranger", "props": {"size": [1, 1]}})", ScreenError::bad_property,
                 "inline.json: /Stranger: Stranger is registered with base Box but is not one"},
        TextCase{R"({"type": "Orphan", "props": {"visible": true}})", ScreenError::bad_property,
                 "inline.json: /Orphan: base type 'Missing' of Orphan is not registered"},
        TextCase{R"({"type": "Box", "name": "M", "children": [3]})", ScreenError::parse_error,
                 "inline.json: /M/[0]: an element must be an object, not number"},
        TextCase{R"([{"type": "Box"}])", ScreenError::parse_error,
                 "inline.json: /[0]: an element must be an object, not array"},
        TextCase{R"({"name": "Lost"})", ScreenError::parse_error,
                 "inline.json: /Lost: an element needs a \"type\" or an \"instance\""},
        TextCase{R"({"type": "Box", "chidren": []})", ScreenError::parse_error,
                 "inline.json: /Box: unknown key 'chidren'"},
        TextCase{R"({"type": "Box", "name": "a/b"})", ScreenError::parse_error,
                 "inline.json: /Box: name 'a/b' must not hold '/'"},
        TextCase{R"({"type": "Box", "name": ""})", ScreenError::parse_error,
                 "inline.json: /Box: \"name\" must be a non-empty text"},
        TextCase{R"({"type": 4})", ScreenError::parse_error,
                 "inline.json: /[0]: \"type\" must be a non-empty text"},
        TextCase{R"({"type": "Box", "props": [1]})", ScreenError::parse_error,
                 "inline.json: /Box: \"props\" must be an object"},
        TextCase{R"({"type": "Box", "children": {}})", ScreenError::parse_error,
                 "inline.json: /Box: \"children\" must be a list"},
        TextCase{R"({"instance": "scenes/button", "type": "Box", "name": "Odd"})",
                 ScreenError::parse_error,
                 "inline.json: /Odd: type 'Box' differs from the instanced layout's type 'Label'"},
        TextCase{R"({"type": "Box", "name": "Holder", "children": [{"instance": "../outside"}]})",
                 ScreenError::not_found,
                 "layout path '../outside' leaves the data folder "
                 "(instanced at inline.json: /Holder/../outside)"}));

TEST_F(LayoutLoaderTest, ReportsWhereTheJsonBreaks) {
    // The text is 15 characters long and stops after the comma, so the error is at column 16, one
    // past its end.
    auto inline_result = loader_.instantiate_text("{\"type\": \"Box\",", "inline.json");
    EXPECT_EQ(inline_result.error, ScreenError::parse_error);
    EXPECT_THAT(inline_result.message, StartsWith("inline.json: parse error at line 1, column 16"));

    auto file_result = loader_.instantiate("scenes/broken");
    EXPECT_EQ(file_result.error, ScreenError::parse_error);
    EXPECT_THAT(file_result.message, StartsWith("scenes/broken.json: parse error at line 4"));
}

TEST_F(LayoutLoaderTest, RefusesNestingBeyondItsLimits) {
    std::string deep_elements;
    // Counts from 0 to MAX_NESTING + 1 inclusive, which is 130 boxes for the limit of 128. The
    // innermost one below makes 131 levels.
    for (int i = 0; i <= LayoutLoader::MAX_NESTING + 1; ++i) {
        deep_elements += R"({"type": "Box", "children": [)";
    }
    deep_elements += R"({"type": "Box"})";
    // Closes as many levels as were opened. The JSON itself is valid, so only the limit on nesting
    // can refuse it.
    for (int i = 0; i <= LayoutLoader::MAX_NESTING + 1; ++i)
        deep_elements += "]}";
    auto elements = loader_.instantiate_text(deep_elements, "deep.json");
    EXPECT_EQ(elements.error, ScreenError::parse_error);
    EXPECT_THAT(elements.message, HasSubstr("elements nest deeper than 128"));

    // A value has its own, lower limit: 40 lists inside each other against 32 allowed. It is
    // checked before the value is read as a size, which would otherwise give bad_property.
    const std::string deep_value = R"({"type": "Box", "props": {"size": )" + std::string(40, '[') +
                                   std::string(40, ']') + "}}";
    auto value = loader_.instantiate_text(deep_value, "deep.json");
    EXPECT_EQ(value.error, ScreenError::parse_error);
    EXPECT_EQ(value.message, "deep.json: /Box: property 'size' nests deeper than 32");
}

TEST_F(LayoutLoaderTest, MissingAndUnreadableFilesNameTheFile) {
    auto missing = loader_.instantiate("scenes/absent");
    EXPECT_EQ(missing.error, ScreenError::not_found);
    // Only the start is compared, because the rest of the message stands in brackets and is left
    // open here.
    EXPECT_THAT(missing.message, StartsWith("scenes/absent.json: no such layout ("));

    vk_test::TempDir dir;
    // Makes a folder that carries the name of a layout file. The path exists, so the answer must
    // be cannot_read and not not_found.
    std::filesystem::create_directories(dir.path() / "scenes/folder.json");
    LayoutLoader loader(types_, dir.path());
    auto folder = loader.instantiate("scenes/folder");
    EXPECT_EQ(folder.error, ScreenError::cannot_read);
    EXPECT_EQ(folder.message, "scenes/folder.json: not a regular file");
}

// The message starts with the file where the fault lies and ends with the place that instanced it.
// The error code is that of the inner fault, so a caller can tell a missing file from a bad
// property at any depth.
TEST_F(LayoutLoaderTest, ErrorsInsideAnInstanceNameBothPlaces) {
    auto missing = loader_.instantiate("scenes/missing_instance");
    EXPECT_EQ(missing.error, ScreenError::not_found);
    EXPECT_THAT(missing.message, StartsWith("scenes/absent.json: no such layout"));
    EXPECT_THAT(missing.message,
                HasSubstr("(instanced at scenes/missing_instance.json: /Map/Cell1)"));

    auto bad = loader_.instantiate("scenes/uses_bad_child");
    EXPECT_EQ(bad.error, ScreenError::bad_property);
    EXPECT_EQ(bad.message,
              "scenes/bad_child.json: /BadChild: unknown property 'colour' for Box "
              "(instanced at scenes/uses_bad_child.json: /Holder/Slot)");
}

// The message lists the chain from the first layout to the one that comes up again: a, b, a. It
// also names the element that closed the circle, /B/A in the second file. Without this check the
// cycle would run on until the depth limit and give a less useful message.
TEST_F(LayoutLoaderTest, RefusesInstanceCycles) {
    auto pair = loader_.instantiate("scenes/cycle_a");
    EXPECT_EQ(pair.error, ScreenError::parse_error);
    EXPECT_THAT(pair.message,
                StartsWith("scenes/cycle_a.json: instance cycle scenes/cycle_a -> scenes/cycle_b "
                           "-> scenes/cycle_a"));
    EXPECT_THAT(pair.message, HasSubstr("(instanced at scenes/cycle_b.json: /B/A)"));

    // The shortest cycle, a layout that instances itself.
    auto self = loader_.instantiate("scenes/self");
    EXPECT_EQ(self.error, ScreenError::parse_error);
    EXPECT_THAT(self.message,
                StartsWith("scenes/self.json: instance cycle scenes/self -> scenes/self"));
}

TEST_F(LayoutLoaderTest, RefusesInstancesNestedTooDeep) {
    vk_test::TempDir dir;
    // With a limit of 32 this is 34, so files l0 to l33 each instance the next one, which is more
    // than the limit allows. The refusal must come at l32, the 33rd file of the chain.
    const int files = LayoutLoader::MAX_INSTANCE_DEPTH + 2;
    for (int i = 0; i < files; ++i) {
        // The pattern goes through fmt, so braces that belong to the JSON are doubled.
        write_file(
            dir.path() / fmt::format("scenes/l{}.json", i),
            fmt::format(R"({{"type": "Box", "children": [{{"instance": "scenes/l{}"}}]}})", i + 1));
    }
    // Ends the chain with a real file, so a missing layout cannot be the reason for the failure.
    write_file(dir.path() / fmt::format("scenes/l{}.json", files), R"({"type": "Box"})");
    LayoutLoader loader(types_, dir.path());
    auto result = loader.instantiate("scenes/l0");
    EXPECT_EQ(result.error, ScreenError::parse_error);
    EXPECT_THAT(result.message, StartsWith("scenes/l32.json: instances nest deeper than 32"));
}

// Nine small files, but each of the first eight holds ten instances of the next. That makes 1 + 10
// + ... + 10^8 = 111111111 elements at a depth of only 8, so neither the depth limit nor the cycle
// check applies and only the total count can stop it.
TEST_F(LayoutLoaderTest, StopsALayoutThatMultipliesWithoutEnd) {
    vk_test::TempDir dir;
    // {0} names the same argument ten times, and the doubled braces come out as single ones.
    const std::string ten_of_next =
        R"({{"type": "Box", "children": [{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}]}})";
    for (int i = 0; i < 8; ++i) {
        // Formatted on its own first. The result is then inserted as an argument, whose braces fmt
        // does not look at again.
        const std::string next = fmt::format(R"({{"instance": "scenes/m{}"}})", i + 1);
        // fmt::runtime is needed because the pattern is a std::string, which fmt cannot check at
        // compile time.
        write_file(dir.path() / fmt::format("scenes/m{}.json", i),
                   fmt::format(fmt::runtime(ten_of_next), next));
    }
    write_file(dir.path() / "scenes/m8.json", R"({"type": "Box"})");
    LayoutLoader loader(types_, dir.path());
    auto result = loader.instantiate("scenes/m0");
    EXPECT_EQ(result.error, ScreenError::parse_error);
    EXPECT_THAT(result.message, HasSubstr("more than 100000 elements"));
}

// The counterpart to the limits above: 5000 elements side by side are neither deep nor near
// 100000, so they must load.
TEST_F(LayoutLoaderTest, ManyChildrenAreFine) {
    std::string text = R"({"type": "Box", "name": "Crowd", "children": [)";
    // The comma goes in front of every child but the first, since JSON allows none after the last.
    for (int i = 0; i < 5000; ++i)
        text += fmt::format(R"({}{{"type": "Box", "name": "C{}"}})", i ? "," : "", i);
    text += "]}";
    auto result = loader_.instantiate_text(text, "crowd.json");
    ASSERT_TRUE(result.element) << result.message;
    EXPECT_EQ(result.element->children().size(), 5000u);
    // The last child is the last one written, so a long list keeps its order.
    EXPECT_EQ(result.element->children().back()->name(), "C4999");
}

// Its parameter is std::string and not const char*, so a path can hold a null character.
class LayoutPathTest : public ::testing::TestWithParam<std::string> {
protected:
    TypeRegistry types_ = make_test_types();
    LayoutLoader loader_{types_, FIXTURE_DATA};
};

// "../outside" names a real file next to the data folder: refusing must not depend on it
// being absent.
TEST_P(LayoutPathTest, PathsLeavingTheDataFolderAreRefused) {
    const std::string& path = GetParam();
    // Must exist before the call, as it is there to catch the warning that instantiate() writes.
    vk_test::LogCapture log;
    auto result = loader_.instantiate(path);
    EXPECT_TRUE(log.contains(spdlog::level::warn,
                             fmt::format("LayoutLoader: refused layout path '{}': it leaves the "
                                         "data folder",
                                         path)));
    EXPECT_EQ(result.element, nullptr);
    EXPECT_EQ(result.error, ScreenError::not_found);
    EXPECT_EQ(result.message, fmt::format("layout path '{}' leaves the data folder", path));
    // file_of() follows the same rule and answers with an empty path, so it cannot be used to get
    // round the check.
    EXPECT_TRUE(loader_.file_of(path).empty());
}

// Only plainly written paths are accepted. "scenes/./menu" and "scenes//menu" would end up inside
// the folder and are refused all the same, as are absolute paths and backslashes. The last one has
// a null character in the middle: 11 characters, the null and ".json" make 17. The length has to
// be given, since a string built from the literal alone would end at the null and become the good
// path "scenes/menu".
INSTANTIATE_TEST_SUITE_P(Cases, LayoutPathTest,
                         ::testing::Values("../outside", "scenes/../../outside",
                                           (FIXTURE_DATA.parent_path() / "outside").string(), "",
                                           "scenes//menu", "./scenes/menu", "scenes/./menu",
                                           "scenes\\menu", ".json",
                                           std::string("scenes/menu\0.json", 17)));

// The rule holds for paths written inside a layout too, not just for those passed in by the
// caller. The message then also names the element that asked for it.
TEST_F(LayoutLoaderTest, InstancesLeavingTheDataFolderAreRefused) {
    auto result = loader_.instantiate("scenes/escapes");
    EXPECT_EQ(result.error, ScreenError::not_found);
    EXPECT_EQ(result.message,
              "layout path '../outside' leaves the data folder "
              "(instanced at scenes/escapes.json: /Escapes/Out)");
}

// The ending is added only where it is missing, so both spellings lead to one file and not to
// "menu.json.json".
TEST_F(LayoutLoaderTest, NamesFilesInsideTheDataFolder) {
    EXPECT_EQ(loader_.file_of("scenes/menu"), FIXTURE_DATA / "scenes/menu.json");
    EXPECT_EQ(loader_.file_of("scenes/menu.json"), FIXTURE_DATA / "scenes/menu.json");
}

TEST_F(LayoutLoaderTest, StageChangesToALoadedScreen) {
    engine::Stage stage(engine::Clock::Mode::simulated);
    // Only the loader is attached. Changing a screen has to work with the other parts left null.
    stage.attach(&loader_, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(stage.change_screen("scenes/menu"), ScreenError::ok);
    ASSERT_NE(stage.current_screen(), nullptr);
    EXPECT_EQ(stage.current_screen()->name(), "Menu");
    // The title sits below the root, so the stage must have entered the whole tree into its
    // groups, not just the top element.
    EXPECT_EQ(stage.group_size("titles"), 1u);

    // A change that fails returns the loader's error and leaves the current screen in place, so
    // the stage is not left without one.
    EXPECT_EQ(stage.change_screen("scenes/cycle_a"), ScreenError::parse_error);
    EXPECT_EQ(stage.current_screen()->name(), "Menu");
}

TEST(TypeRegistryTest, KnowsElementAndCreatesRegisteredKinds) {
    const TypeRegistry types = make_test_types();
    // make_test_types() never adds "Element", so the registry must know it from the start. Base
    // chains end there.
    ASSERT_NE(types.find("Element"), nullptr);
    EXPECT_EQ(types.create("Nope"), nullptr);
    EXPECT_NE(dynamic_cast<TestLabel*>(types.create("Label").get()), nullptr);

    auto label = types.create("Label");
    std::string error;
    // "visible" belongs to Element and reaches the label through Label, Box and Element. apply()
    // takes the type name separately from the object and goes by that name.
    EXPECT_EQ(types.apply(*label, "Label", "visible", nlohmann::json(false), error),
              TypeRegistry::Applied::set)
        << error;
    EXPECT_FALSE(label->visible());
    EXPECT_EQ(types.apply(*label, "Label", "rotation", nlohmann::json(1.5), error),
              TypeRegistry::Applied::set)
        << error;
    EXPECT_FLOAT_EQ(label->rotation(), 1.5f);
    // The object is a real label, but the name given is unknown, so the call is refused even for a
    // property that the object has.
    EXPECT_EQ(types.apply(*label, "Nope", "visible", nlohmann::json(true), error),
              TypeRegistry::Applied::refused);
    EXPECT_EQ(error, "unknown type 'Nope'");
}

// Adding a name again replaces the entry as a whole and does not merge. "text" from the first
// registration must be gone, because its setter expects a TestLabel and the name now creates a
// TestBox.
TEST(TypeRegistryTest, RegisteringAgainDropsTheOldProperties) {
    TypeRegistry types = make_test_types();
    types.add<TestBox>("Label", "Box");
    auto label = types.create("Label");
    std::string error;
    EXPECT_EQ(types.apply(*label, "Label", "text", nlohmann::json("x"), error),
              TypeRegistry::Applied::refused);
    EXPECT_EQ(error, "unknown property 'text' for Label");
}

// A names B as its base and B names A. Neither registers "size", so the search would go round for
// good if it did not notice the loop. It has to end with the ordinary message for an unknown
// property.
TEST(TypeRegistryTest, BaseChainThatLoopsEnds) {
    TypeRegistry types;
    types.add<TestBox>("A", "B");
    types.add<TestBox>("B", "A");
    auto box = types.create("A");
    std::string error;
    EXPECT_EQ(types.apply(*box, "A", "size", nlohmann::json::parse("[1, 1]"), error),
              TypeRegistry::Applied::refused);
    EXPECT_EQ(error, "unknown property 'size' for A");
}

}  // namespace

// A number outside a property's range keeps the default and warns once, naming the place;
// a value of the wrong shape still refuses the layout.
TEST(TypeRegistryTest, ARangedPropertyKeepsItsDefaultOutsideItsRange) {
    // The value is kept as text, since it is pasted into the JSON as written.
    struct Case {
        const char* value;
        float padding;
        const char* warning;  // "" for none
    };
    // Both ends belong to the range, so 0 and 100 are taken without a warning, while 100.01 is not
    // cut down to 100 but dropped for the default of 0. The warning prints the parsed number, so
    // 1e9 reads as 1000000000.0.
    const Case cases[] = {
        {"0", 0.0f, ""},
        {"100", 100.0f, ""},
        {"42.5", 42.5f, ""},
        {"-0.5", 0.0f, "value -0.5 for property 'padding' of Box is outside 0 to 100"},
        {"100.01", 0.0f, "value 100.01 for property 'padding' of Box is outside 0 to 100"},
        {"1e9", 0.0f, "value 1000000000.0 for property 'padding' of Box is outside 0 to 100"},
    };
    TypeRegistry types;
    // within() applies to the property added just before it.
    types.add<TestBox>("Box").property("padding", &TestBox::set_padding).within(0.0, 100.0);
    for (const Case& c : cases) {
        // Folder, loader and log are new for each case, so neither a kept file nor a warning
        // already given carries over to the next one.
        vk_test::TempDir dir;
        // The ranged property sits in an instanced layout, so the warning has to name both the
        // inner file and the place in the outer one.
        write_file(
            dir.path() / "scenes/outer.json",
            R"({"type": "Box", "name": "Outer", "children": [{"instance": "scenes/inner"}]})");
        write_file(dir.path() / "scenes/inner.json",
                   fmt::format(R"({{"type": "Box", "name": "Inner", "props": {{"padding": {}}}}})",
                               c.value));
        LayoutLoader loader(types, dir.path());
        vk_test::LogCapture log;
        // Built twice with the same loader. The value must come out the same both times, while the
        // warning may be written just once for the two.
        for (int made = 0; made < 2; ++made) {
            auto result = loader.instantiate("scenes/outer");
            ASSERT_EQ(result.error, ScreenError::ok) << c.value << ": " << result.message;
            const auto* inner = result.element->find_as<TestBox>("Inner");
            ASSERT_NE(inner, nullptr);
            EXPECT_EQ(inner->padding(), c.padding) << c.value;
        }
        const std::string warning = c.warning;
        size_t warnings = 0;
        for (const auto& line : log.lines()) {
            // Lines of other levels are passed over, so only warnings are counted and checked.
            if (line.level != spdlog::level::warn)
                continue;
            ++warnings;
            EXPECT_THAT(line.text, StartsWith("LayoutLoader: scenes/inner.json: /Inner: "));
            EXPECT_THAT(line.text, HasSubstr(warning));
            EXPECT_THAT(line.text, HasSubstr("the default stays (instanced at scenes/outer.json: "
                                             "/Outer/scenes/inner)"));
        }
        EXPECT_EQ(warnings, warning.empty() ? 0u : 1u) << c.value;
    }

    // A text is no number at all, so the range does not come into it. Here apply() refuses and
    // gives the usual message for a bad value, where a number out of range would only have warned.
    auto box = types.create("Box");
    std::string error;
    EXPECT_EQ(types.apply(*box, "Box", "padding", nlohmann::json("wide"), error),
              TypeRegistry::Applied::refused);
    EXPECT_EQ(error, "bad value \"wide\" for property 'padding' of Box");
}
