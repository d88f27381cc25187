#pragma once

#include <cstdint>
#include <string>

// The first bytes of PNG and JPEG files, as far as their headers go: enough to state a size.
namespace picture_bytes {

inline std::string big_endian(uint32_t value, int bytes) {
    std::string out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

inline std::string png(uint32_t width, uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + big_endian(13, 4) + "IHDR" + big_endian(width, 4) +
           big_endian(height, 4) + std::string("\x08\x06\0\0\0", 5);
}

// A segment of the given marker holding `body`.
inline std::string jpeg_segment(uint8_t marker, const std::string& body) {
    return std::string("\xFF", 1) + static_cast<char>(marker) +
           big_endian(static_cast<uint32_t>(body.size() + 2), 2) + body;
}

inline std::string jpeg_frame(uint8_t marker, uint32_t width, uint32_t height) {
    return jpeg_segment(marker, "\x08" + big_endian(height, 2) + big_endian(width, 2) +
                                    std::string("\x01\x01\x11\x00", 4));
}

inline std::string jpeg(uint32_t width, uint32_t height) {
    return std::string("\xFF\xD8", 2) +
           jpeg_segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) +
           jpeg_frame(0xC0, width, height);
}

}  // namespace picture_bytes
