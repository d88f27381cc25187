#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/vec2.hpp"

namespace engine {

// One typed value of the sectioned key/value files and of the game's snapshots. The kind is
// kept exactly: an integer never turns into a real on the way through a file, and back.
class Value {
public:
    // Same order as the alternatives of the storage below.
    enum class Kind { nil, flag, integer, real, text, point, list, map };

    using List = std::vector<Value>;
    // Ordered by key; looks up by string_view without building a string.
    using Map = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(bool flag) : data_(flag) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T integer) : data_(static_cast<int64_t>(integer)) {}
    template <std::floating_point T>
    Value(T real) : data_(static_cast<double>(real)) {}
    // Without this a string literal would decay to a pointer and become a flag.
    Value(const char* text) : data_(text ? std::string(text) : std::string()) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(Vec2 point) : data_(point) {}
    Value(List list) : data_(std::move(list)) {}
    Value(Map map) : data_(std::move(map)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool is_nil() const { return kind() == Kind::nil; }
    bool is_flag() const { return kind() == Kind::flag; }
    bool is_int() const { return kind() == Kind::integer; }
    bool is_real() const { return kind() == Kind::real; }
    // An integer or a real.
    bool is_number() const { return is_int() || is_real(); }
    bool is_text() const { return kind() == Kind::text; }
    bool is_point() const { return kind() == Kind::point; }
    bool is_list() const { return kind() == Kind::list; }
    bool is_map() const { return kind() == Kind::map; }

    bool as_flag(bool fallback = false) const;
    // An integer, or a real that holds a whole number inside the int64 range (hand-edited
    // files write "3.0"); any other real gives the fallback rather than a silent truncation.
    int64_t as_int(int64_t fallback = 0) const;
    // A real, or an integer converted.
    double as_real(double fallback = 0.0) const;
    // The text itself; an empty text for any other kind.
    const std::string& as_text() const;
    std::string as_text(std::string_view fallback) const;
    Vec2 as_point(Vec2 fallback = {}) const;
    // The list or map itself; an empty one for any other kind.
    const List& as_list() const;
    const Map& as_map() const;

    // Mutable access; a value of another kind becomes an empty list or map first.
    List& edit_list();
    Map& edit_map();

    // Exact sameness: the kinds must match (integer 1 is not real 1.0), reals and point
    // coordinates compare bit for bit (-0.0 is not 0.0) except that every NaN equals every
    // NaN, since the files keep no NaN payload.
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Vec2, List, Map> data_;
};

}  // namespace engine
