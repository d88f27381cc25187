#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// A data file opened for reading that a hostile path cannot turn into an endless read or a
// hang: only a regular file within the caller's size cap is accepted. A FIFO, a device or a
// folder is refused without waiting on it, and no read goes past the cap even if the file
// grows meanwhile.
class BoundedFile {
public:
    // The opened file, or nothing with error naming the path and why.
    static std::optional<BoundedFile> open(const std::filesystem::path& path, uint64_t max_bytes,
                                           std::string& error);
    // The whole file, or nothing with error naming the path and why.
    static std::optional<std::string> read(const std::filesystem::path& path, uint64_t max_bytes,
                                           std::string& error);

    BoundedFile(BoundedFile&& other) noexcept;
    BoundedFile& operator=(BoundedFile&& other) noexcept;
    BoundedFile(const BoundedFile&) = delete;
    BoundedFile& operator=(const BoundedFile&) = delete;
    ~BoundedFile();

    uint64_t size() const { return size_; }
    // Up to `count` bytes from `offset`, fewer at the end of the file; nothing on a failed read.
    std::optional<std::string> read_at(uint64_t offset, size_t count) const;
    // The whole file, or nothing with error set (a failed read, or a file grown past the cap).
    std::optional<std::string> read_all(std::string& error) const;

private:
    BoundedFile(int fd, std::filesystem::path path, uint64_t max_bytes)
        : fd_(fd), path_(std::move(path)), max_bytes_(max_bytes) {}

    int fd_ = -1;
    std::filesystem::path path_;
    uint64_t max_bytes_ = 0;
    uint64_t size_ = 0;
};

}  // namespace engine
