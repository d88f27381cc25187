#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Walks UTF-8 text one code point at a time and tells the wide (CJK) characters apart, which
// lines may break between and which take a full em of width.
class Utf8Text {
public:
    static constexpr char32_t REPLACEMENT = 0xfffd;

    // The code point starting at `pos` and its length in bytes; a broken sequence reads as one
    // replacement character a byte long, so every walk moves on.
    struct Decoded {
        char32_t code_point;
        size_t length;
    };
    static Decoded decode(std::string_view text, size_t pos);

    // Chinese, Japanese and Korean characters, their punctuation and full-width forms.
    static bool is_wide(char32_t code_point);
};

}  // namespace engine
