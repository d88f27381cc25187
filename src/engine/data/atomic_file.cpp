#include "engine/data/atomic_file.hpp"

#include <fcntl.h>
#include <spdlog/fmt/fmt.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace engine {

namespace {

constexpr int TEMP_NAME_TRIES = 16;
// Leaves room for the suffix within the usual 255-byte limit of a file name.
constexpr size_t MAX_NAME_IN_TEMP = 200;
// As the kernel's own limit on links followed in one path.
constexpr int MAX_LINK_HOPS = 40;

std::string errno_text() {
    return std::error_code(errno, std::generic_category()).message();
}

bool make_folder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    if (ec)
        error = fmt::format("cannot create folder {}: {}", folder.string(), ec.message());
    return !ec;
}

// Where a write to path lands: a symbolic link is followed to its target, which need not
// exist yet, so that the rename replaces the target and leaves the link.
bool follow_links(const std::filesystem::path& path, std::filesystem::path& target,
                  std::string& error) {
    target = path;
    std::error_code ec;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        if (!std::filesystem::is_symlink(target, ec))
            return true;
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            error = fmt::format("cannot read the link {}: {}", target.string(), ec.message());
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    error = fmt::format("{} is a loop of symbolic links", path.string());
    return false;
}

// A name no other writer uses: process id plus a counter, O_EXCL guarding the rest.
std::filesystem::path temp_path_for(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    const std::string name = path.filename().string().substr(0, MAX_NAME_IN_TEMP);
    return path.parent_path() /
           fmt::format(".{}.{}-{}.tmp", name, ::getpid(), counter.fetch_add(1));
}

int open_temp(const std::filesystem::path& path, std::filesystem::path& temp) {
    for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
        temp = temp_path_for(path);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool write_all(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Creates the temporary file with the whole contents on disk; removes it again on failure.
bool write_temp(const std::filesystem::path& path, std::string_view contents,
                std::filesystem::path& temp, std::string& error) {
    const int fd = open_temp(path, temp);
    if (fd < 0) {
        error = fmt::format("cannot create temporary file for {}: {}", path.string(), errno_text());
        return false;
    }
    bool ok = write_all(fd, contents) && ::fsync(fd) == 0;
    if (!ok)
        error = fmt::format("cannot write temporary file {}: {}", temp.string(), errno_text());
    if (::close(fd) != 0 && ok) {
        error = fmt::format("cannot close temporary file {}: {}", temp.string(), errno_text());
        ok = false;
    }
    std::error_code ec;
    if (!ok)
        std::filesystem::remove(temp, ec);
    return ok;
}

bool sync_file(const std::filesystem::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (!ok)
        error = fmt::format("cannot sync temporary file {}: {}", path.string(), errno_text());
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Creates an empty temporary file for a writer to fill by name, and lets it.
bool fill_temp(const std::filesystem::path& path, const AtomicFile::Writer& writer,
               std::filesystem::path& temp, std::string& error) {
    const int fd = open_temp(path, temp);
    if (fd < 0) {
        error = fmt::format("cannot create temporary file for {}: {}", path.string(), errno_text());
        return false;
    }
    ::close(fd);
    bool ok = writer(temp);
    if (!ok)
        error = fmt::format("cannot write temporary file {}", temp.string());
    ok = ok && sync_file(temp, error);
    std::error_code ec;
    if (!ok)
        std::filesystem::remove(temp, ec);
    return ok;
}

// So that the rename itself survives a power cut; a folder that refuses is no reason to fail.
void sync_folder(const std::filesystem::path& folder) {
    const char* name = folder.empty() ? "." : folder.c_str();
    const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Puts the finished temporary file in place; removes it when that fails.
bool commit(const std::filesystem::path& temp, const std::filesystem::path& path,
            std::string& error) {
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = fmt::format("cannot replace {}: {}", path.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    sync_folder(path.parent_path());
    return true;
}

}  // namespace

bool AtomicFile::write(const std::filesystem::path& path, std::string_view contents,
                       std::string& error) {
    std::filesystem::path target;
    std::filesystem::path temp;
    return follow_links(path, target, error) && make_folder(target.parent_path(), error) &&
           write_temp(target, contents, temp, error) && commit(temp, target, error);
}

bool AtomicFile::write_with(const std::filesystem::path& path, const Writer& writer,
                            std::string& error) {
    std::filesystem::path target;
    std::filesystem::path temp;
    return follow_links(path, target, error) && make_folder(target.parent_path(), error) &&
           fill_temp(target, writer, temp, error) && commit(temp, target, error);
}

}  // namespace engine
