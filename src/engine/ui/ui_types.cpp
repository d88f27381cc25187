// Interface kinds and their layout properties. Colours are [r, g, b(, a)] or "#rrggbb(aa)",
// points [x, y], pictures data paths. Alignments are "begin", "center" or "end" (also "left",
// "right", "top", "bottom").
//
// UiElement (base Element)
//   size [w, h]   disabled bool   tooltip text   pointer_rule "catch" | "pass" | "ignore"
//   pointer_shape "arrow" | "hand" | "forbidden" | "move" | "cross" | "wait" | "text"
// Label (base UiElement)
//   text   font_size   color   bold   align "center" or [x, y]   wrap bool
//   outline_size   outline_color   shadow bool   shadow_color   shadow_offset [x, y]
// Button (base UiElement)
//   text   font_size   color   bold   outline_size   outline_color   shadow   press_scale
//   goes_to "scenes/x": a press changes to that screen   quits bool: a press ends the game
//   cancels bool: the cancel action (Escape, the back key) presses it while shown and enabled
//   look {fill, border_width, border_color, corner_radius, shadow, shadow_offset,
//         shadow_color, gloss}: the normal look, the other states derived from it
//   looks {normal, hover, pressed, disabled}: each a look as above, changing that state only
//   pictures {normal, hover, pressed, disabled}: pictures instead of looks; a state without
//         one shows the normal picture (dimmed when disabled)
//   slice: nine-slice margin of the pictures, in texels
// ToggleButton (base Button)
//   on bool   on_look   on_looks   on_pictures: the faces while on (look, looks, pictures
//   are the faces while off)   slice applies to both
// PictureButton (base Button)
//   fit "stretch" | "keep_aspect" | "keep_aspect_covered" | "centered"
// Panel (base UiElement)
//   look {as for buttons}   picture   slice
// Picture (base UiElement)
//   picture   fit   slice   flip_h bool   flip_v bool
// AckDialog (base UiElement)
//   title   text   button_text   backdrop_color
// RowBox, ColumnBox (base UiElement)
//   spacing   align (along the run)   cross_align (across it)
// CenterBox (base UiElement): no properties of its own.

#include "engine/ui/ui_types.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/loading/type_registry.hpp"
#include "engine/ui/ack_dialog.hpp"
#include "engine/ui/center_box.hpp"
#include "engine/ui/column_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/picture_button.hpp"
#include "engine/ui/row_box.hpp"
#include "engine/ui/toggle_button.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

template <class Enum, size_t N>
std::optional<Enum> named(const Json& value,
                          const std::array<std::pair<std::string_view, Enum>, N>& names) {
    std::string text;
    if (!PropertyValue::read(value, text))
        return std::nullopt;
    for (const auto& [name, item] : names) {
        if (name == text)
            return item;
    }
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, PointerRule>, 3> POINTER_RULES{
    {{"catch", PointerRule::catch_input},
     {"pass", PointerRule::pass},
     {"ignore", PointerRule::ignore}}};

constexpr std::array<std::pair<std::string_view, PointerShape>, 7> POINTER_SHAPES{
    {{"arrow", PointerShape::arrow},
     {"hand", PointerShape::hand},
     {"forbidden", PointerShape::forbidden},
     {"move", PointerShape::move},
     {"cross", PointerShape::cross},
     {"wait", PointerShape::wait},
     {"text", PointerShape::text}}};

constexpr std::array<std::pair<std::string_view, PictureFit>, 4> FITS{
    {{"stretch", PictureFit::stretch},
     {"keep_aspect", PictureFit::keep_aspect},
     {"keep_aspect_covered", PictureFit::keep_aspect_covered},
     {"centered", PictureFit::centered}}};

constexpr std::array<std::pair<std::string_view, TextAlign>, 7> ALIGNS{
    {{"begin", TextAlign::begin},
     {"left", TextAlign::begin},
     {"top", TextAlign::begin},
     {"center", TextAlign::center},
     {"end", TextAlign::end},
     {"right", TextAlign::end},
     {"bottom", TextAlign::end}}};

constexpr std::array<std::pair<std::string_view, ButtonState>, 4> STATES{
    {{"normal", ButtonState::normal},
     {"hover", ButtonState::hover},
     {"pressed", ButtonState::pressed},
     {"disabled", ButtonState::disabled}}};

// Sets `out` from a field when it is there; false only when it is there and does not fit.
template <class T>
bool read_field(const Json& object, const char* key, T& out) {
    const auto it = object.find(key);
    return it == object.end() || PropertyValue::read(*it, out);
}

bool has_only(const Json& object, std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            return false;
    }
    return true;
}

// The fields given change `look`; an unknown field or a bad value refuses the whole look.
bool read_look(const Json& value, PanelLook& look) {
    if (!value.is_object())
        return false;
    if (!has_only(value, {"fill", "border_width", "border_color", "corner_radius", "shadow",
                          "shadow_offset", "shadow_color", "gloss"})) {
        return false;
    }
    PanelLook read = look;
    const bool ok = read_field(value, "fill", read.fill) &&
                    read_field(value, "border_width", read.border_width) &&
                    read_field(value, "border_color", read.border_color) &&
                    read_field(value, "corner_radius", read.corner_radius) &&
                    read_field(value, "shadow", read.shadow) &&
                    read_field(value, "shadow_offset", read.shadow_offset) &&
                    read_field(value, "shadow_color", read.shadow_color) &&
                    read_field(value, "gloss", read.gloss);
    if (ok)
        look = read;
    return ok;
}

bool read_faces_look(const Json& value, ButtonFaces& faces) {
    PanelLook look = faces.look(ButtonState::normal);
    if (!read_look(value, look))
        return false;
    faces.set_look(look);
    return true;
}

// {"normal": ..., "hover": ...}: each state's entry read by `read_one`.
template <class ReadOne>
bool read_states(const Json& value, ButtonFaces& faces, ReadOne read_one) {
    if (!value.is_object())
        return false;
    ButtonFaces read = faces;
    for (const auto& [key, entry] : value.items()) {
        const auto state = named(Json(key), STATES);
        if (!state || !read_one(entry, read, *state))
            return false;
    }
    faces = std::move(read);
    return true;
}

bool read_state_looks(const Json& value, ButtonFaces& faces) {
    return read_states(value, faces, [](const Json& entry, ButtonFaces& read, ButtonState state) {
        return read_look(entry, read.look(state));
    });
}

bool read_state_pictures(const Json& value, ButtonFaces& faces) {
    return read_states(value, faces, [](const Json& entry, ButtonFaces& read, ButtonState state) {
        std::string path;
        if (!PropertyValue::read(entry, path))
            return false;
        read.picture(state).set_path(std::move(path));
        return true;
    });
}

// "center" for both axes, or [x, y].
bool read_align_pair(const Json& value, TextAlign& x, TextAlign& y) {
    if (const auto both = named(value, ALIGNS)) {
        x = y = *both;
        return true;
    }
    if (!value.is_array() || value.size() != 2)
        return false;
    const auto first = named(value[0], ALIGNS);
    const auto second = named(value[1], ALIGNS);
    if (!first || !second)
        return false;
    x = *first;
    y = *second;
    return true;
}

template <class T, class Enum, size_t N, class Set>
auto enum_setter(const std::array<std::pair<std::string_view, Enum>, N>& names, Set set) {
    return std::function<bool(T&, const Json&)>([&names, set](T& element, const Json& value) {
        const auto item = named(value, names);
        if (item)
            set(element, *item);
        return item.has_value();
    });
}

template <class T, class Value, class Set>
auto value_setter(Set set) {
    return std::function<bool(T&, const Json&)>([set](T& element, const Json& value) {
        Value read{};
        if (!PropertyValue::read(value, read))
            return false;
        set(element, std::move(read));
        return true;
    });
}

void register_ui_element(TypeRegistry& registry) {
    registry.add<UiElement>("UiElement")
        .property("size", &UiElement::set_size)
        .property("disabled", &UiElement::set_disabled)
        .property("tooltip", &UiElement::set_tooltip)
        .property("pointer_rule", enum_setter<UiElement>(POINTER_RULES,
                                                         [](UiElement& e, PointerRule rule) {
                                                             e.set_pointer_rule(rule);
                                                         }))
        .property("pointer_shape",
                  enum_setter<UiElement>(POINTER_SHAPES, [](UiElement& e, PointerShape shape) {
                      e.set_pointer_shape(shape);
                  }));
}

void register_label(TypeRegistry& registry) {
    registry.add<Label>("Label", "UiElement")
        .property("text", &Label::set_text)
        .property("font_size", &Label::set_font_size)
        .property("color", &Label::set_color)
        .property("bold", &Label::set_bold)
        .property("wrap", &Label::set_wrap)
        .property("outline_size", &Label::set_outline_size)
        .property("outline_color", &Label::set_outline_color)
        .property("shadow", &Label::set_shadow)
        .property("shadow_color", &Label::set_shadow_color)
        .property("shadow_offset", &Label::set_shadow_offset)
        .property("align",
                  std::function<bool(Label&, const Json&)>([](Label& label, const Json& value) {
                      TextAlign x = label.align_x();
                      TextAlign y = label.align_y();
                      if (!read_align_pair(value, x, y))
                          return false;
                      label.set_align(x, y);
                      return true;
                  }));
}

// Caption and faces, shared by every button kind through the Button entry.
void register_button(TypeRegistry& registry) {
    using Faces = std::function<bool(Button&, const Json&)>;
    registry.add<Button>("Button", "UiElement")
        .property("text", &Button::set_text)
        .property("press_scale", &Button::set_press_scale)
        .property("goes_to", &Button::set_goes_to)
        .property("quits", &Button::set_quits)
        .property("cancels", &Button::set_cancels)
        .property("font_size",
                  value_setter<Button, float>([](Button& b, float v) { b.text_style().size = v; }))
        .property("color",
                  value_setter<Button, Rgba>([](Button& b, Rgba v) { b.text_style().color = v; }))
        .property("bold",
                  value_setter<Button, bool>([](Button& b, bool v) { b.text_style().bold = v; }))
        .property("outline_size", value_setter<Button, float>(
                                      [](Button& b, float v) { b.text_style().outline_width = v; }))
        .property("outline_color", value_setter<Button, Rgba>(
                                       [](Button& b, Rgba v) { b.text_style().outline_color = v; }))
        .property("shadow",
                  value_setter<Button, bool>([](Button& b, bool v) { b.text_style().shadow = v; }))
        .property("slice",
                  value_setter<Button, float>([](Button& b, float v) { b.faces().set_slice(v); }))
        .property("look",
                  Faces([](Button& b, const Json& v) { return read_faces_look(v, b.faces()); }))
        .property("looks",
                  Faces([](Button& b, const Json& v) { return read_state_looks(v, b.faces()); }))
        .property("pictures", Faces([](Button& b, const Json& v) {
                      return read_state_pictures(v, b.faces());
                  }));
}

void register_toggle_button(TypeRegistry& registry) {
    using Faces = std::function<bool(ToggleButton&, const Json&)>;
    registry.add<ToggleButton>("ToggleButton", "Button")
        .property("on", value_setter<ToggleButton, bool>(
                            [](ToggleButton& t, bool on) { t.set_on(on, false); }))
        .property("slice", value_setter<ToggleButton, float>([](ToggleButton& t, float v) {
                      t.faces().set_slice(v);
                      t.on_faces().set_slice(v);
                  }))
        .property("on_look", Faces([](ToggleButton& t, const Json& v) {
                      return read_faces_look(v, t.on_faces());
                  }))
        .property("on_looks", Faces([](ToggleButton& t, const Json& v) {
                      return read_state_looks(v, t.on_faces());
                  }))
        .property("on_pictures", Faces([](ToggleButton& t, const Json& v) {
                      return read_state_pictures(v, t.on_faces());
                  }));
}

void register_picture_kinds(TypeRegistry& registry) {
    registry.add<PictureButton>("PictureButton", "Button")
        .property("fit", enum_setter<PictureButton>(
                             FITS, [](PictureButton& b, PictureFit fit) { b.set_fit(fit); }));
    registry.add<Picture>("Picture", "UiElement")
        .property("picture", &Picture::set_picture)
        .property("slice", &Picture::set_slice)
        .property("flip_h", &Picture::set_flip_h)
        .property("flip_v", &Picture::set_flip_v)
        .property("fit",
                  enum_setter<Picture>(FITS, [](Picture& p, PictureFit fit) { p.set_fit(fit); }));
    registry.add<Panel>("Panel", "UiElement")
        .property("picture", &Panel::set_picture)
        .property("slice", &Panel::set_slice)
        .property("look",
                  std::function<bool(Panel&, const Json&)>([](Panel& panel, const Json& value) {
                      PanelLook look = panel.look();
                      if (!read_look(value, look))
                          return false;
                      panel.set_look(look);
                      return true;
                  }));
}

void register_dialog(TypeRegistry& registry) {
    registry.add<AckDialog>("AckDialog", "UiElement")
        .property("title", &AckDialog::set_title)
        .property("text", &AckDialog::set_text)
        .property("button_text", &AckDialog::set_button_text)
        .property("backdrop_color", &AckDialog::set_backdrop_color);
}

template <class Box>
void register_line_box(TypeRegistry& registry, const std::string& name) {
    registry.add<Box>(name, "UiElement")
        .property("spacing",
                  value_setter<Box, float>([](Box& box, float v) { box.set_spacing(v); }))
        .property("align",
                  enum_setter<Box>(ALIGNS, [](Box& box, TextAlign a) { box.set_align(a); }))
        .property("cross_align",
                  enum_setter<Box>(ALIGNS, [](Box& box, TextAlign a) { box.set_cross_align(a); }));
}

}  // namespace

void UiTypes::register_types(TypeRegistry& registry) {
    register_ui_element(registry);
    register_label(registry);
    register_button(registry);
    register_toggle_button(registry);
    register_picture_kinds(registry);
    register_dialog(registry);
    register_line_box<RowBox>(registry, "RowBox");
    register_line_box<ColumnBox>(registry, "ColumnBox");
    registry.add<CenterBox>("CenterBox", "UiElement");
}

}  // namespace engine
