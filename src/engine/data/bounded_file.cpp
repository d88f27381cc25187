/*
 * Opens a regular file under a size cap and reads it through one descriptor that the object owns.
 * The type and size checks run on that descriptor rather than on the path, so they concern the
 * same file that later reads use. The static read chains open and read_all, and read_all in turn
 * asks read_at for the bytes. Reads are positioned and move no file offset, so they can be made in
 * any order. open and read_all put failures into words, while read_at leaves the reason in errno.
 */
#include "engine/data/bounded_file.hpp"

#include <fcntl.h>
#include <spdlog/fmt/fmt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

namespace engine {

namespace {

constexpr size_t CHUNK_BYTES = 65536;

std::string errno_text() {
    return std::error_code(errno, std::generic_category()).message();
}

}  // namespace

std::optional<BoundedFile> BoundedFile::open(const std::filesystem::path& path, uint64_t max_bytes,
                                             std::string& error) {
    // Non-blocking, so that opening a FIFO nobody writes to returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("cannot open {}: {}", path.string(), errno_text());
        return std::nullopt;
    }
    // The object owns fd from here on, so the early returns below close it through the destructor.
    BoundedFile file(fd, path, max_bytes);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = fmt::format("cannot read {}: {}", path.string(), errno_text());
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = fmt::format("cannot read {}: not a regular file", path.string());
        return std::nullopt;
    }
    file.size_ = static_cast<uint64_t>(info.st_size);
    if (file.size_ > max_bytes) {
        error = fmt::format("cannot read {}: larger than {} bytes", path.string(), max_bytes);
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> BoundedFile::read(const std::filesystem::path& path, uint64_t max_bytes,
                                             std::string& error) {
    const auto file = open(path, max_bytes, error);
    return file ? file->read_all(error) : std::nullopt;
}

// Leaves other with fd_ at -1, so its destructor does not close the descriptor that now belongs
// here.
BoundedFile::BoundedFile(BoundedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      max_bytes_(other.max_bytes_),
      size_(other.size_) {}

BoundedFile& BoundedFile::operator=(BoundedFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        max_bytes_ = other.max_bytes_;
        size_ = other.size_;
    }
    return *this;
}

BoundedFile::~BoundedFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<std::string> BoundedFile::read_at(uint64_t offset, size_t count) const {
    std::string bytes;
    // The reservation is bounded by the size seen at opening, so a huge count costs no memory in
    // advance.
    bytes.reserve(static_cast<size_t>(std::min<uint64_t>(count, size_)));
    char buffer[CHUNK_BYTES];
    while (bytes.size() < count) {
        const size_t want = std::min(CHUNK_BYTES, count - bytes.size());
        const uint64_t at = offset + bytes.size();
        // off_t is signed, so a larger position could not be passed to pread; it counts as lying
        // past the end, and the bytes gathered so far are returned.
        if (at > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
            break;
        const ssize_t got = ::pread(fd_, buffer, want, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

std::optional<std::string> BoundedFile::read_all(std::string& error) const {
    // One byte past the cap tells a file that grew since it was opened.
    const uint64_t limit = std::min<uint64_t>(max_bytes_, std::numeric_limits<size_t>::max() - 1);
    auto contents = read_at(0, static_cast<size_t>(limit) + 1);
    if (!contents) {
        error = fmt::format("cannot read {}: {}", path_.string(), errno_text());
    } else if (contents->size() > max_bytes_) {
        error = fmt::format("cannot read {}: larger than {} bytes", path_.string(), max_bytes_);
        contents.reset();
    }
    return contents;
}

}  // namespace engine
