/*
 * Checks that interface elements can be built from layout text with their properties applied, and
 * that a bad value refuses the whole layout. The fixture registers the types, then each test
 * passes JSON through the loader and inspects the resulting element. The loader's message is kept
 * beside the element, so failed checks can print it and the refusal tests can search it for the
 * property at fault.
 */
#include "engine/ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loading/layout_loader.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/ui/ack_dialog.hpp"
#include "engine/ui/column_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/picture_button.hpp"
#include "engine/ui/toggle_button.hpp"
#include "support/found.hpp"

namespace engine {
namespace {

class UiTypesTest : public ::testing::Test {
protected:
    UiTypesTest() { UiTypes::register_types(registry); }

    // Returns null when the loader yields no element. The message is overwritten by each call, so
    // read it before loading again.
    std::unique_ptr<Element> load(const std::string& json) {
        auto result = loader.instantiate_text(json, "test_layout");
        message = result.message;
        return std::move(result.element);
    }
    // Loads an element and hands it over as its concrete type. Null means either that the layout
    // was refused or that it built another type; in the second case the message may not explain
    // it.
    template <class T>
    std::unique_ptr<T> load_as(const std::string& json) {
        auto element = load(json);
        // The cast comes before the release, so an element of the wrong type is still owned and
        // gets destroyed on the early return.
        auto* typed = dynamic_cast<T*>(element.get());
        if (!typed)
            return nullptr;
        element.release();
        return std::unique_ptr<T>(typed);
    }

    // Declared before the loader because the loader's initializer uses it.
    TypeRegistry registry;
    LayoutLoader loader{registry, "/no-data"};
    std::string message;
};

// Covers the properties a button shares with its faces: text style, looks, pictures and control
// settings. The single look applies to the states in general, while an entry in looks changes only
// the state it names.
TEST_F(UiTypesTest, ButtonTakesCaptionFacesAndControlProperties) {
    auto button = load_as<Button>(R"({"type": "Button", "name": "StartButton", "props": {
        "size": [420, 120], "text": "开始游戏", "font_size": 52, "color": "#ffdb5c",
        "outline_size": 5, "disabled": true, "tooltip": "新的一局", "pointer_shape": "cross",
        "look": {"fill": "#f08a24", "corner_radius": 40},
        "looks": {"pressed": {"fill": [0.5, 0.3, 0.1]}},
        "pictures": {"normal": "assets/ui/button_orange.png",
                     "hover": "assets/ui/button_orange_hover.png"},
        "slice": 36}})");
    ASSERT_TRUE(button) << message;
    EXPECT_EQ(button->size(), (Vec2{420, 120}));
    EXPECT_EQ(button->text(), "开始游戏");
    EXPECT_FLOAT_EQ(button->text_style().size, 52.0f);
    EXPECT_EQ(button->text_style().color, Rgba::hex(0xffdb5c));
    EXPECT_FLOAT_EQ(button->text_style().outline_width, 5.0f);
    EXPECT_TRUE(button->disabled());
    EXPECT_EQ(button->tooltip(), "新的一局");
    const ButtonFaces& faces = button->faces();
    EXPECT_EQ(faces.look(ButtonState::normal).fill, Rgba::hex(0xf08a24));
    // The hover state has no entry of its own, so its radius of 40 comes from the shared look.
    EXPECT_FLOAT_EQ(faces.look(ButtonState::hover).corner_radius, 40.0f);
    // Three numbers make an opaque color: the missing alpha becomes 1.
    EXPECT_EQ(faces.look(ButtonState::pressed).fill, (Rgba{0.5f, 0.3f, 0.1f, 1.0f}));
    // Index 0 holds the normal picture and index 1 the hover picture.
    EXPECT_EQ(faces.pictures[1].path(), "assets/ui/button_orange_hover.png");
    EXPECT_FLOAT_EQ(faces.pictures[0].slice(), 36.0f);
    // The layout disabled the button, so it is enabled before its pointer shape is read.
    button->set_disabled(false);
    EXPECT_EQ(button->pointer_shape(), PointerShape::cross);
}

TEST_F(UiTypesTest, ToggleAndPictureButtonsAddTheirOwn) {
    auto toggle = load_as<ToggleButton>(R"({"type": "ToggleButton", "props": {
        "on": true, "pictures": {"normal": "assets/ui/toggle_off.png"},
        "on_pictures": {"normal": "assets/ui/toggle_on.png"}, "slice": 20}})");
    ASSERT_TRUE(toggle) << message;
    EXPECT_TRUE(toggle->is_on());
    EXPECT_EQ(toggle->on_faces().pictures[0].path(), "assets/ui/toggle_on.png");
    // One slice property reaches both sets of faces, so the on pictures and the off pictures are
    // both cut at 20.
    EXPECT_FLOAT_EQ(toggle->on_faces().pictures[0].slice(), 20.0f);
    EXPECT_FLOAT_EQ(toggle->faces().pictures[0].slice(), 20.0f);

    auto speed = load_as<PictureButton>(R"({"type": "PictureButton", "props": {
        "fit": "keep_aspect_covered", "pictures": {"normal": "assets/ui/icon_speed.png"}}})");
    ASSERT_TRUE(speed) << message;
    EXPECT_EQ(speed->fit(), PictureFit::keep_aspect_covered);
}

// Loads one column with four kinds of children, which also shows that children are built along
// with their parent and can be found by name.
TEST_F(UiTypesTest, LabelsPicturesPanelsAndBoxes) {
    auto column = load_as<ColumnBox>(R"({"type": "ColumnBox", "props": {
        "spacing": 24, "align": "center", "cross_align": "end", "pointer_rule": "pass"},
      "children": [
        {"type": "Label", "name": "Title", "props": {"text": "设置", "align": ["right", "bottom"],
          "font_size": 64, "wrap": true, "shadow": true, "outline_color": [0, 0, 0, 0.5]}},
        {"type": "Picture", "name": "Icon", "props": {"picture": "assets/ui/icon_coin.png",
          "fit": "centered", "flip_h": true}},
        {"type": "Panel", "name": "Back", "props": {"look": {"border_width": 0}}},
        {"type": "AckDialog", "name": "Dialog", "props": {"title": "提示", "text": "正文",
          "button_text": "知道了"}}]})");
    ASSERT_TRUE(column) << message;
    EXPECT_FLOAT_EQ(column->spacing(), 24.0f);
    EXPECT_EQ(column->align(), TextAlign::center);
    EXPECT_EQ(column->cross_align(), TextAlign::end);
    EXPECT_EQ(column->pointer_rule(), PointerRule::pass);
    auto* title = column->find_as<Label>("Title");
    ASSERT_TRUE(title);
    // The label takes a pair, horizontal then vertical. Both right and bottom become end, so the
    // two axes share one set of values.
    EXPECT_EQ(title->align_x(), TextAlign::end);
    EXPECT_EQ(title->align_y(), TextAlign::end);
    EXPECT_TRUE(title->wrap());
    EXPECT_TRUE(title->style().shadow);
    auto* icon = column->find_as<Picture>("Icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->fit(), PictureFit::centered);
    EXPECT_TRUE(icon->flip_h());
    EXPECT_FLOAT_EQ(vk_test::found_at<Panel>(*column, "Back").look().border_width, 0.0f);
    auto* dialog = column->find_as<AckDialog>("Dialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), "提示");
    EXPECT_EQ(dialog->button_text(), "知道了");
}

// A layout with one bad value. The name is both the property the message must mention and the
// suffix of the generated test name, so it must be unique in the list and use only letters, digits
// and underscores.
struct BadProperty {
    const char* name;
    const char* json;
};

class UiTypesBadValues : public UiTypesTest, public ::testing::WithParamInterface<BadProperty> {};

TEST_P(UiTypesBadValues, RefuseTheLayoutAndSayWhichProperty) {
    EXPECT_FALSE(load(GetParam().json));
    // Only the property name is looked for, which leaves the rest of the wording free to change.
    EXPECT_NE(message.find(GetParam().name), std::string::npos) << message;
}

// The values go wrong in different ways: unknown words (grab, zoom), a pair with one entry, an
// unknown look key, an unknown button state, and numbers where a picture path or an alignment word
// belongs.
INSTANTIATE_TEST_SUITE_P(
    Values, UiTypesBadValues,
    ::testing::Values(
        BadProperty{"pointer_rule", R"({"type": "Button", "props": {"pointer_rule": "grab"}})"},
        BadProperty{"fit", R"({"type": "Picture", "props": {"fit": "zoom"}})"},
        BadProperty{"align", R"({"type": "Label", "props": {"align": ["left"]}})"},
        BadProperty{"look", R"({"type": "Panel", "props": {"look": {"colour": [1, 0, 0]}}})"},
        BadProperty{"looks", R"({"type": "Button", "props": {"looks": {"held": {}}}})"},
        BadProperty{"pictures", R"({"type": "Button", "props": {"pictures": {"normal": 3}}})"},
        BadProperty{"cross_align", R"({"type": "RowBox", "props": {"cross_align": 2}})"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace engine
