#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/element.hpp"
#include "engine/data/property_value.hpp"

namespace engine {

// The element kinds a layout may name: a factory and a property table for each, registered
// once. A kind inherits the properties of its base kind.
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Element>()>;
    // Applies a property value; false when the value does not fit (the loader reports it).
    using Setter = std::function<bool(Element&, const nlohmann::json&)>;

    // The numbers a property accepts, both ends included.
    struct Range {
        double min = 0.0;
        double max = 0.0;
    };

    struct Property {
        Setter set;
        // A number outside it is refused softly: the setting keeps its default.
        std::optional<Range> range;
    };

    enum class Applied {
        set,
        // The value was a number outside the property's range; `error` says which.
        kept_default,
        refused,
    };

    struct TypeInfo {
        std::string name;
        std::string base;
        Factory factory;
        // Whether an element is of this kind: guards the setters against a base named wrongly.
        std::function<bool(const Element&)> accepts;
        std::map<std::string, Property, std::less<>> properties;
    };

    template <class T>
    class Builder {
    public:
        Builder(TypeInfo& info) : info_(info) {}  // NOLINT: implicit
        // A property written through a member setter: its argument type is read from the
        // layout value (texts, numbers, flags, [x, y], [r, g, b, a], lists of texts).
        template <class Arg>
        Builder& property(const std::string& name, void (T::*setter)(Arg)) {
            bind(name, [setter](Element& element, const nlohmann::json& value) {
                using Plain = std::remove_cvref_t<Arg>;
                Plain parsed{};
                if (!PropertyValue::read(value, parsed))
                    return false;
                (static_cast<T&>(element).*setter)(std::move(parsed));
                return true;
            });
            return *this;
        }
        // A property written straight into a public setting field of the kind or its base.
        template <class Base, class Field>
        Builder& field(const std::string& name, Field Base::*member) {
            static_assert(std::is_base_of_v<Base, T>, "the field belongs to the kind");
            bind(name, [member](Element& element, const nlohmann::json& value) {
                Field parsed{};
                if (!PropertyValue::read(value, parsed))
                    return false;
                static_cast<T&>(element).*member = std::move(parsed);
                return true;
            });
            return *this;
        }
        // A property with its own reading, for enums and compound values.
        Builder& property(const std::string& name,
                          std::function<bool(T&, const nlohmann::json&)> set) {
            bind(name, [set = std::move(set)](Element& e, const nlohmann::json& v) {
                return set(static_cast<T&>(e), v);
            });
            return *this;
        }
        // Limits the numbers the property just bound accepts to [min, max].
        Builder& within(double min, double max) {
            if (last_)
                last_->range = Range{min, max};
            return *this;
        }

    private:
        void bind(const std::string& name, Setter set) {
            last_ = &info_.properties[name];
            *last_ = Property{std::move(set), std::nullopt};
        }

        TypeInfo& info_;
        Property* last_ = nullptr;
    };

    // Knows "Element" with its placement and look properties from the start.
    TypeRegistry();

    // Registers (or registers anew, dropping the old properties) a kind; "" as the base
    // means none.
    template <class T>
    Builder<T> add(const std::string& name, const std::string& base = "Element") {
        TypeInfo& info = types_[name];
        info = TypeInfo{};
        info.name = name;
        info.base = base;
        info.factory = [] { return std::make_unique<T>(); };
        info.accepts = [](const Element& element) {
            if constexpr (std::is_same_v<T, Element>) {
                return true;
            } else {
                return dynamic_cast<const T*>(&element) != nullptr;
            }
        };
        return Builder<T>(info);
    }

    // The same, for a kind made by `factory` rather than by T's default constructor (one
    // class serving several kinds).
    template <class T>
    Builder<T> add(const std::string& name, const std::string& base, Factory factory) {
        Builder<T> builder = add<T>(name, base);
        types_[name].factory = std::move(factory);
        return builder;
    }

    const TypeInfo* find(std::string_view name) const;
    // A fresh element of the kind, or null for a kind never registered.
    std::unique_ptr<Element> create(std::string_view name) const;
    // Looks the property up along the kind and its bases. Fills `error` unless the value was
    // set: refused when the kind has no such property or the value does not fit.
    Applied apply(Element& element, std::string_view type, std::string_view property,
                  const nlohmann::json& value, std::string& error) const;

private:
    static Applied apply_property(const TypeInfo& owner, const Property& property_entry,
                                  Element& element, std::string_view type,
                                  std::string_view property, const nlohmann::json& value,
                                  std::string& error);

    std::map<std::string, TypeInfo, std::less<>> types_;
};

}  // namespace engine
