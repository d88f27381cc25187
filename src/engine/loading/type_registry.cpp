/*
 * Keeps, for each type name, a factory, a base type name and a table of properties, so that
 * layouts can make and fill elements by name. A property is looked up in the named type first and
 * then along its bases, and the entry found is checked against the element and its range before
 * its setter runs. The outcome is one of three: set, refused with a reason, or kept_default when a
 * number lies outside its range and the element is left as it was.
 */
#include "engine/loading/type_registry.hpp"

#include <spdlog/fmt/fmt.h>

#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Names must match exactly, case included. A new PauseRule needs a line here before a layout can
// use it.
std::optional<PauseRule> pause_rule_named(std::string_view name) {
    if (name == "inherit")
        return PauseRule::inherit;
    if (name == "stop_when_paused")
        return PauseRule::stop_when_paused;
    if (name == "only_when_paused")
        return PauseRule::only_when_paused;
    if (name == "always")
        return PauseRule::always;
    if (name == "never")
        return PauseRule::never;
    return std::nullopt;
}

// The element takes radians, so 90 becomes about 1.5708. "rotation" sets the same field, so if a
// node writes both, the later one in the file wins.
bool set_rotation_degrees(Element& element, const nlohmann::json& value) {
    float degrees = 0.0f;
    if (!PropertyValue::read(value, degrees))
        return false;
    element.set_rotation(degrees * std::numbers::pi_v<float> / 180.0f);
    return true;
}

// [x, y], or one number for both axes.
bool set_scale(Element& element, const nlohmann::json& value) {
    Vec2 scale;
    float uniform = 0.0f;
    // The pair is tried first and a single number second, so 2 gives {2, 2}. A value that is
    // neither is refused.
    if (PropertyValue::read(value, scale)) {
        element.set_scale(scale);
    } else if (PropertyValue::read(value, uniform)) {
        element.set_scale({uniform, uniform});
    } else {
        return false;
    }
    return true;
}

bool set_opacity(Element& element, const nlohmann::json& value) {
    float opacity = 0.0f;
    // Returning false makes this a refused value, which fails the layout. That is stricter than a
    // registered range, which would keep the old value and only warn.
    if (!PropertyValue::read(value, opacity) || opacity < 0.0f || opacity > 1.0f)
        return false;
    element.set_opacity(opacity);
    return true;
}

bool set_pause_rule(Element& element, const nlohmann::json& value) {
    std::string name;
    if (!PropertyValue::read(value, name))
        return false;
    // An unknown rule name and a value that is no text both end as false, and apply_property words
    // the message for both.
    const auto rule = pause_rule_named(name);
    if (!rule)
        return false;
    element.set_pause_rule(*rule);
    return true;
}

// Values other than numbers are left to the setter, which refuses a wrong shape.
bool within(const TypeRegistry::Range& range, const nlohmann::json& value) {
    if (!value.is_number())
        return true;
    const double number = value.get<double>();
    // Both ends belong to the range. Integers are compared as doubles too, so one test serves each
    // kind of number.
    return number >= range.min && number <= range.max;
}

bool set_groups(Element& element, const nlohmann::json& value) {
    std::vector<std::string> groups;
    // The whole list is read before a group is added, so a list with a bad entry adds none.
    // Nothing here clears groups the element already has.
    if (!PropertyValue::read(value, groups))
        return false;
    for (const auto& group : groups)
        element.add_to_group(group);
    return true;
}

}  // namespace

// The empty base name marks the end of a chain. A type whose bases lead to Element gets these
// properties without registering them itself.
TypeRegistry::TypeRegistry() {
    add<Element>("Element", "")
        .property("position", &Element::set_position)
        .property("rotation", &Element::set_rotation)
        .property("rotation_degrees", set_rotation_degrees)
        .property("scale", set_scale)
        .property("visible", &Element::set_visible)
        .property("opacity", set_opacity)
        .property("tint", &Element::set_tint)
        .property("layer", &Element::set_layer)
        .property("pause_rule", set_pause_rule)
        .property("groups", set_groups);
}

const TypeRegistry::TypeInfo* TypeRegistry::find(std::string_view name) const {
    const auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// An unknown name gives null and no message; the caller has to report it.
std::unique_ptr<Element> TypeRegistry::create(std::string_view name) const {
    const TypeInfo* info = find(name);
    return info ? info->factory() : nullptr;
}

// Climbs from the named type towards its last base and stops at the first kind that has the
// property, so a type can replace a base's property by registering the same name.
TypeRegistry::Applied TypeRegistry::apply(Element& element, std::string_view type,
                                          std::string_view property, const nlohmann::json& value,
                                          std::string& error) const {
    const TypeInfo* info = find(type);
    if (!info) {
        error = fmt::format("unknown type '{}'", type);
        return Applied::refused;
    }
    // At most one visit per kind, so a base chain that loops still ends.
    for (size_t visited = 0; visited < types_.size(); ++visited) {
        const auto it = info->properties.find(property);
        if (it != info->properties.end()) {
            return apply_property(*info, it->second, element, type, property, value, error);
        }
        if (info->base.empty())
            break;
        // A missing base is noticed only when the search has to climb to it; properties the type
        // registers itself work without it.
        const TypeInfo* base = find(info->base);
        if (!base) {
            error = fmt::format("base type '{}' of {} is not registered", info->base, info->name);
            return Applied::refused;
        }
        info = base;
    }
    error = fmt::format("unknown property '{}' for {}", property, type);
    return Applied::refused;
}

// The owner is the kind whose table holds the property, which may be a base of the named type;
// messages still name the type the layout used.
TypeRegistry::Applied TypeRegistry::apply_property(const TypeInfo& owner,
                                                   const Property& property_entry, Element& element,
                                                   std::string_view type, std::string_view property,
                                                   const nlohmann::json& value,
                                                   std::string& error) {
    // Comes before the setter, which belongs to the owner's kind and must not be run on an element
    // of another.
    if (!owner.accepts(element)) {
        error = fmt::format("{} is registered with base {} but is not one", type, owner.name);
        return Applied::refused;
    }
    // Tested before the setter so the element stays untouched. On an instance node, the value that
    // stays may be one the instanced layout set.
    if (property_entry.range && !within(*property_entry.range, value)) {
        error = fmt::format(
            "value {} for property '{}' of {} is outside {} to {}; the default "
            "stays",
            PropertyValue::describe(value), property, type, property_entry.range->min,
            property_entry.range->max);
        return Applied::kept_default;
    }
    // A setter of its own may use the throwing JSON accessors: that is a bad value too.
    try {
        // A setter that returns false and one that throws a std::exception end alike, as refused;
        // the second adds the exception's own text to the message.
        if (property_entry.set(element, value))
            return Applied::set;
        error = fmt::format("bad value {} for property '{}' of {}", PropertyValue::describe(value),
                            property, type);
    } catch (const std::exception& e) {
        error = fmt::format("bad value {} for property '{}' of {}: {}",
                            PropertyValue::describe(value), property, type, e.what());
    }
    return Applied::refused;
}

}  // namespace engine
