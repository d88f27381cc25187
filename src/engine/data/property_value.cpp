/*
 * Turns JSON values into typed C++ values, refusing what does not fit instead of converting it
 * loosely. Integer readers go through whole_number, and those built on float go through
 * finite_float, so range rules sit in one place. Results are gathered in locals and assigned to
 * the caller's variable as the last step, which is what leaves it untouched on failure. List
 * readers apply the matching single-value reader to each element, and describe spells a value for
 * the messages of callers.
 */
#include "engine/data/property_value.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

namespace {

// 2^63 exactly: every double below it (and at or above -2^63) fits an int64_t.
constexpr double INT64_LIMIT = 9223372036854775808.0;

// Handles the three ways the JSON library stores numbers. is_number_integer is also true for
// unsigned values, so these are excluded first and then checked against the int64_t maximum. A
// real passes only without a fraction: 3.0 gives 3, 2.5 gives nothing.
std::optional<int64_t> whole_number(const nlohmann::json& json) {
    if (json.is_number_integer() && !json.is_number_unsigned())
        return json.get<int64_t>();
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return static_cast<int64_t>(value);
    }
    if (!json.is_number_float())
        return std::nullopt;
    const double real = json.get<double>();
    // NaN fails the first test because it differs from itself. The upper bound is exclusive since
    // 2^63 is one more than int64_t holds, while -2^63 still fits; casting a double outside this
    // range is undefined.
    if (std::trunc(real) != real || real < -INT64_LIMIT || real >= INT64_LIMIT)
        return std::nullopt;
    return static_cast<int64_t>(real);
}

std::optional<float> finite_float(const nlohmann::json& json) {
    if (!json.is_number())
        return std::nullopt;
    const double real = json.get<double>();
    // The range is tested as a double, before narrowing, so 1e39 is refused instead of becoming an
    // infinite float.
    if (!std::isfinite(real) || std::fabs(real) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(real);
}

// Fills the array from a JSON list of exactly N numbers.
template <size_t N>
bool read_floats(const nlohmann::json& json, std::array<float, N>& out) {
    // A failure part way leaves earlier elements filled, so callers pass a local array and copy
    // from it on success.
    if (!json.is_array() || json.size() != N)
        return false;
    for (size_t i = 0; i < N; ++i) {
        const auto value = finite_float(json[i]);
        if (!value)
            return false;
        out[i] = *value;
    }
    return true;
}

bool is_unit(float v) {
    return v >= 0.0f && v <= 1.0f;
}

// Accepts digits in either case and gives 0 for empty text. The length is the caller's concern:
// beyond eight digits the value would wrap.
std::optional<uint32_t> hex_digits(std::string_view text) {
    uint32_t value = 0;
    for (const char c : text) {
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

// Takes "#" with six or eight digits. For "#ff800080" the first six give 0xff8000 and the last two
// give 128, an alpha of 128 / 255, about 0.5. Six digits mean alpha 255, fully opaque.
std::optional<Rgba> colour_from_hex(std::string_view text) {
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    const auto rgb = hex_digits(text.substr(0, 6));
    const auto alpha = text.size() == 8 ? hex_digits(text.substr(6)) : std::optional<uint32_t>(255);
    if (!rgb || !alpha)
        return std::nullopt;
    return Rgba::hex(*rgb, static_cast<float>(*alpha) / 255.0f);
}

std::optional<Rgba> colour_from_list(const nlohmann::json& json) {
    if (!json.is_array() || (json.size() != 3 && json.size() != 4))
        return std::nullopt;
    // The fourth part stays 1 when the list has three items, making the colour opaque.
    std::array<float, 4> parts{1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < json.size(); ++i) {
        const auto value = finite_float(json[i]);
        if (!value || !is_unit(*value))
            return std::nullopt;
        parts[i] = *value;
    }
    return Rgba{parts[0], parts[1], parts[2], parts[3]};
}

// Decides whether describe may print a value whole: a scalar, or a list or object of at most eight
// scalars. Empty containers count as flat; one nested container is enough to fail.
bool is_flat(const nlohmann::json& json) {
    constexpr size_t FLAT_ITEMS = 8;
    if (json.is_primitive())
        return true;
    if (json.size() > FLAT_ITEMS)
        return false;
    for (const auto& item : json) {
        if (!item.is_primitive())
            return false;
    }
    return true;
}

// Cuts at a character boundary so the message stays valid UTF-8.
void cut_utf8(std::string& text, size_t limit) {
    if (text.size() <= limit)
        return;
    size_t end = limit;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to where that
    // character starts. With limit 80 and a two-byte character at 79 and 80, the text is cut to 79
    // bytes. The dots come on top of the limit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    text += "...";
}

// Reads into a separate vector, so a bad third item does not leave two new ones in the caller's
// list. The element type selects the PropertyValue::read overload; an empty list succeeds and
// gives an empty vector.
template <class T>
bool read_list(const nlohmann::json& json, std::vector<T>& out) {
    if (!json.is_array())
        return false;
    std::vector<T> items(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        if (!PropertyValue::read(json[i], items[i]))
            return false;
    }
    out = std::move(items);
    return true;
}

}  // namespace

bool PropertyValue::read(const nlohmann::json& json, std::string& out) {
    if (!json.is_string())
        return false;
    out = json.get_ref<const std::string&>();
    return true;
}

bool PropertyValue::read(const nlohmann::json& json, float& out) {
    const auto value = finite_float(json);
    if (!value)
        return false;
    out = *value;
    return true;
}

// Reads directly instead of through finite_float, as 1e39 is too big for a float but valid here.
bool PropertyValue::read(const nlohmann::json& json, double& out) {
    if (!json.is_number())
        return false;
    const double value = json.get<double>();
    if (!std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool PropertyValue::read(const nlohmann::json& json, int& out) {
    const auto value = whole_number(json);
    // The value is compared as 64 bits before narrowing, so 2147483648 is refused rather than
    // wrapped to a negative int.
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(*value);
    return true;
}

bool PropertyValue::read(const nlohmann::json& json, int64_t& out) {
    const auto value = whole_number(json);
    if (!value)
        return false;
    out = *value;
    return true;
}

// Only true and false pass; the numbers 0 and 1 are not taken as booleans.
bool PropertyValue::read(const nlohmann::json& json, bool& out) {
    if (!json.is_boolean())
        return false;
    out = json.get<bool>();
    return true;
}

bool PropertyValue::read(const nlohmann::json& json, Vec2& out) {
    std::array<float, 2> parts{};
    if (!read_floats(json, parts))
        return false;
    out = {parts[0], parts[1]};
    return true;
}

bool PropertyValue::read(const nlohmann::json& json, Rgba& out) {
    // A text is tried only as hex and anything else only as a list, whose own check turns away
    // numbers, objects and null.
    const auto colour = json.is_string() ? colour_from_hex(json.get_ref<const std::string&>())
                                         : colour_from_list(json);
    if (!colour)
        return false;
    out = *colour;
    return true;
}

bool PropertyValue::read(const nlohmann::json& json, Rect& out) {
    std::array<float, 4> parts{};
    if (!read_floats(json, parts) || parts[2] < 0.0f || parts[3] < 0.0f)
        return false;
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

bool PropertyValue::read(const nlohmann::json& json, std::vector<std::string>& out) {
    return read_list(json, out);
}

bool PropertyValue::read(const nlohmann::json& json, std::vector<Vec2>& out) {
    return read_list(json, out);
}

bool PropertyValue::read(const nlohmann::json& json, std::vector<float>& out) {
    return read_list(json, out);
}

// Nine numbers become "a list of 9 items", while [1, 2] is printed as [1,2].
std::string PropertyValue::describe(const nlohmann::json& json) {
    if (!is_flat(json)) {
        return std::string(json.is_array() ? "a list of " : "an object of ") +
               std::to_string(json.size()) + (json.size() == 1 ? " item" : " items");
    }
    // An indent of -1 keeps the text on one line. The replace handler matters because dump throws
    // on invalid UTF-8 by default, and a message about bad input must not fail itself.
    std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    cut_utf8(text, DESCRIBE_LIMIT);
    return text;
}

}  // namespace engine
