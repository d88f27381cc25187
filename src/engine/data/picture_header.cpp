/*
 * Finds the pixel width and height of a PNG or JPEG from its leading bytes, without decoding the
 * picture. The overloads for an open file and for bytes in memory wrap their source in a Reader,
 * and the Reader overload picks the format from the first bytes. A PNG is answered from that first
 * read, while a JPEG needs more reads, hopping from segment to segment. Short, broken or
 * zero-sized headers all end as an empty optional.
 */
#include "engine/data/picture_header.hpp"

#include <algorithm>
#include <limits>

#include "engine/data/bounded_file.hpp"

namespace engine {

namespace {

using Size = PictureHeader::Size;

constexpr std::string_view PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);
constexpr uint8_t JPEG_MARK = 0xFF;
constexpr uint8_t JPEG_START = 0xD8;
constexpr uint8_t JPEG_END = 0xD9;
constexpr uint8_t JPEG_SCAN = 0xDA;

// The cast matters where char is signed: 0xFF would otherwise widen to 0xFFFFFFFF and match no
// marker. The index is not checked here, so callers test the size first.
uint32_t byte_at(std::string_view bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}

uint32_t big_endian_16(std::string_view bytes, size_t at) {
    return byte_at(bytes, at) << 8 | byte_at(bytes, at + 1);
}

uint32_t big_endian_32(std::string_view bytes, size_t at) {
    return big_endian_16(bytes, at) << 16 | big_endian_16(bytes, at + 2);
}

std::optional<Size> nonzero(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 ? std::optional<Size>(Size{width, height}) : std::nullopt;
}

// The header chunk always comes first, right after the signature.
std::optional<Size> png_size(std::string_view head) {
    // The 24 bytes are the signature (8), chunk length (4), chunk type at 12, width at 16 and
    // height at 20.
    if (head.size() < 24 || head.substr(12, 4) != "IHDR")
        return std::nullopt;
    return nonzero(big_endian_32(head, 16), big_endian_32(head, 20));
}

// Frame headers are the markers C0 to CF but for C4 (tables), C8 (reserved) and CC
// (arithmetic coding conditions).
bool is_frame_header(uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length.
bool stands_alone(uint32_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= JPEG_START);
}

// Walks the segments before the first scan to the frame header, which holds the size.
std::optional<Size> jpeg_size(const PictureHeader::Reader& read) {
    uint64_t at = 2;
    // Fill bytes and lone markers use up turns too, so the limit bounds the number of reads.
    for (int segment = 0; segment < PictureHeader::MAX_JPEG_SEGMENTS; ++segment) {
        // Nine bytes reach the end of the width in a frame header: marker 2, length 2, precision
        // 1, height 2, width 2. Other segments may return fewer near the end of the data.
        const auto head = read(at, 9);
        if (!head || head->size() < 2 || byte_at(*head, 0) != JPEG_MARK)
            return std::nullopt;
        const uint32_t marker = byte_at(*head, 1);
        if (marker == JPEG_MARK) {  // a fill byte before the marker
            at += 1;
            continue;
        }
        if (stands_alone(marker)) {
            at += 2;
            continue;
        }
        if (marker == JPEG_SCAN || marker == JPEG_END || head->size() < 4)
            return std::nullopt;
        if (is_frame_header(marker)) {
            if (head->size() < 9)
                return std::nullopt;
            // The height is stored before the width, hence the swapped offsets.
            return nonzero(big_endian_16(*head, 7), big_endian_16(*head, 5));
        }
        const uint32_t length = big_endian_16(*head, 2);
        if (length < 2)
            return std::nullopt;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Size> PictureHeader::size_of(const Reader& read) {
    const auto head = read(0, 24);
    if (!head)
        return std::nullopt;
    if (head->starts_with(PNG_SIGNATURE))
        return png_size(*head);
    if (head->size() >= 2 && byte_at(*head, 0) == JPEG_MARK && byte_at(*head, 1) == JPEG_START)
        return jpeg_size(read);
    return std::nullopt;
}

std::optional<Size> PictureHeader::size_of(const BoundedFile& file) {
    return size_of([&file](uint64_t offset, size_t count) { return file.read_at(offset, count); });
}

std::optional<Size> PictureHeader::size_of(std::string_view bytes) {
    return size_of([bytes](uint64_t offset, size_t count) {
        // Clamping keeps substr from throwing when a segment length points past the end; the empty
        // result then stops the JPEG walk.
        const size_t start = static_cast<size_t>(std::min<uint64_t>(offset, bytes.size()));
        return std::optional<std::string>(bytes.substr(start, count));
    });
}

std::optional<Vec2> PictureHeader::stated_size(const std::filesystem::path& file) {
    std::string error;
    const auto opened = BoundedFile::open(file, std::numeric_limits<uint64_t>::max(), error);
    const auto size = opened ? size_of(*opened) : std::nullopt;
    if (!size)
        return std::nullopt;
    return Vec2{static_cast<float>(size->width), static_cast<float>(size->height)};
}

}  // namespace engine
