#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vec2.hpp"

namespace engine {

class BoundedFile;

// The width and height a PNG or JPEG file states before its pixels, read without decoding
// anything: what a picture will cost is known before it is decoded.
class PictureHeader {
public:
    struct Size {
        uint32_t width = 0;
        uint32_t height = 0;
        bool operator==(const Size&) const = default;
    };
    // Up to `count` bytes from `offset`; fewer at the end, nothing on a failed read.
    using Reader = std::function<std::optional<std::string>(uint64_t offset, size_t count)>;

    // JPEG segments looked through before giving up on finding the frame header.
    static constexpr int MAX_JPEG_SEGMENTS = 1024;

    // Nothing for a file that is neither, or whose header is cut off or broken.
    static std::optional<Size> size_of(const Reader& read);
    static std::optional<Size> size_of(const BoundedFile& file);
    static std::optional<Size> size_of(std::string_view bytes);
    // The size a picture file states, as renderers keep sizes; nothing when the file cannot be
    // opened or its header read. Only the header is read, so no size cap applies.
    static std::optional<Vec2> stated_size(const std::filesystem::path& file);
};

}  // namespace engine
