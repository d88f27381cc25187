/*
 * Reads the variant through std::get_if, so asking for the wrong kind gives a fallback or a shared
 * empty object instead of throwing. The two editors swap a value of another kind for an empty
 * container before handing out a reference. Equality checks kinds first, compares reals and
 * coordinates by bit pattern, and leaves the remaining kinds to the variant's own comparison.
 */
#include "engine/data/value.hpp"

#include <bit>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {

// std::bit_cast needs source and target of equal size, so a double maps to 64 bits and a float to
// 32.
template <class Real>
using BitsOf = std::conditional_t<sizeof(Real) == 8, uint64_t, uint32_t>;

template <class Real>
bool same_real(Real a, Real b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::bit_cast<BitsOf<Real>>(a) == std::bit_cast<BitsOf<Real>>(b);
}

// 2^63 exactly: every double below it (and at or above -2^63) fits an int64_t.
constexpr double INT64_LIMIT = 9223372036854775808.0;

}  // namespace

bool Value::as_flag(bool fallback) const {
    const bool* flag = std::get_if<bool>(&data_);
    return flag ? *flag : fallback;
}

int64_t Value::as_int(int64_t fallback) const {
    if (const int64_t* integer = std::get_if<int64_t>(&data_))
        return *integer;
    const double* real = std::get_if<double>(&data_);
    // NaN fails the trunc test because it never equals itself; infinity passes it and is stopped
    // by the range test. The cast below is undefined outside the range, so -2^63 is accepted and
    // 2^63 is not.
    if (!real || std::trunc(*real) != *real || *real < -INT64_LIMIT || *real >= INT64_LIMIT) {
        return fallback;
    }
    return static_cast<int64_t>(*real);
}

double Value::as_real(double fallback) const {
    if (const double* real = std::get_if<double>(&data_))
        return *real;
    if (const int64_t* integer = std::get_if<int64_t>(&data_)) {
        // Integers beyond 2^53 in magnitude may round to a neighbouring double here.
        return static_cast<double>(*integer);
    }
    return fallback;
}

const std::string& Value::as_text() const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    const std::string* text = std::get_if<std::string>(&data_);
    return text ? *text : empty;
}

std::string Value::as_text(std::string_view fallback) const {
    const std::string* text = std::get_if<std::string>(&data_);
    return text ? *text : std::string(fallback);
}

Vec2 Value::as_point(Vec2 fallback) const {
    const Vec2* point = std::get_if<Vec2>(&data_);
    return point ? *point : fallback;
}

const Value::List& Value::as_list() const {
    static const List empty;
    const List* list = std::get_if<List>(&data_);
    return list ? *list : empty;
}

const Value::Map& Value::as_map() const {
    static const Map empty;
    const Map* map = std::get_if<Map>(&data_);
    return map ? *map : empty;
}

Value::List& Value::edit_list() {
    // Whatever a value of another kind held is discarded here.
    if (!is_list())
        data_ = List{};
    return std::get<List>(data_);
}

Value::Map& Value::edit_map() {
    if (!is_map())
        data_ = Map{};
    return std::get<Map>(data_);
}

bool operator==(const Value& a, const Value& b) {
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
        case Value::Kind::real:
            return same_real(std::get<double>(a.data_), std::get<double>(b.data_));
        case Value::Kind::point: {
            const Vec2 p = std::get<Vec2>(a.data_), q = std::get<Vec2>(b.data_);
            return same_real(p.x, q.x) && same_real(p.y, q.y);
        }
        default:
            // Lists and maps compare their elements with this same operator.
            return a.data_ == b.data_;
    }
}

}  // namespace engine
