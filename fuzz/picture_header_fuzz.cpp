// Picture headers of any bytes: a size or nothing, and a size that does not change with
// what follows the header.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/picture_header.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto stated = engine::PictureHeader::size_of(bytes);
    if (!stated)
        return 0;
    if (stated->width == 0 || stated->height == 0)
        __builtin_trap();
    const std::string longer = std::string(bytes) + "\xFF\xC0 trailing bytes";
    if (engine::PictureHeader::size_of(longer) != stated)
        __builtin_trap();
    return 0;
}
