/*
 * Decodes UTF-8 by reading the sequence length from the lead byte and folding in six bits from
 * each continuation byte, and sorts code points into wide and narrow by fixed ranges.
 */
#include "engine/render/utf8_text.hpp"

namespace engine {

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

}  // namespace

// pos must be below text.size(), since the lead byte is read unchecked.
Utf8Text::Decoded Utf8Text::decode(std::string_view text, size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return {lead, 1};
    size_t length = 0;
    char32_t value = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        value = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        value = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {REPLACEMENT, 1};
    }
    // A sequence cut off by the end of the text uses up one byte only, so its remaining bytes are
    // decoded one by one.
    if (pos + length > text.size())
        return {REPLACEMENT, 1};
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!is_continuation(byte))
            return {REPLACEMENT, 1};
        // For E4 B8 AD the value goes from 0x4 to 0x138 to 0x4e2d.
        value = (value << 6) | (byte & 0x3f);
    }
    return {value, length};
}

bool Utf8Text::is_wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115f) ||  // Hangul leading consonants
           (c >= 0x2e80 && c <= 0xa4cf) ||  // radicals, CJK punctuation, kana, ideographs, Yi
           (c >= 0xac00 && c <= 0xd7a3) ||  // Hangul syllables
           (c >= 0xf900 && c <= 0xfaff) ||  // compatibility ideographs
           (c >= 0xfe30 && c <= 0xfe4f) ||  // compatibility forms
           (c >= 0xff00 && c <= 0xff60) ||  // full-width forms
           (c >= 0xffe0 && c <= 0xffe6) ||  // full-width signs
           (c >= 0x20000 && c <= 0x3fffd);  // supplementary ideographs
}

}  // namespace engine
