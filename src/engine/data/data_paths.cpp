/*
 * Works out the program's own location, the game data folder and the per-user folder, and checks
 * relative paths. The path from running_binary is suited to be the binary that find_data_dir
 * searches around. In both folder lookups an override wins at once, and the one for game data is
 * returned without a check for its contents.
 */
#include "engine/data/data_paths.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

bool holds_data(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "scenes", ec);
}

}  // namespace

std::filesystem::path DataPaths::running_binary(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty())
        return self;
    return argv0 ? std::filesystem::path(argv0) : std::filesystem::path();
}

std::filesystem::path DataPaths::find_data_dir(const std::filesystem::path& binary,
                                               const std::filesystem::path& override_dir,
                                               const std::string& product) {
    if (!override_dir.empty())
        return override_dir;
    std::error_code ec;
    // Links are resolved first, so a linked launcher leads to the real install. For
    // /opt/game/bin/run the candidates are /opt/game/bin/data and then /opt/game/share/<product>.
    const auto binary_dir = std::filesystem::weakly_canonical(binary, ec).parent_path();
    for (const auto& candidate :
         {binary_dir / "data", binary_dir.parent_path() / "share" / product}) {
        if (holds_data(candidate))
            return candidate;
    }
    return {};
}

std::filesystem::path DataPaths::user_dir(const std::filesystem::path& override_dir,
                                          const std::string& product) {
    std::filesystem::path dir = override_dir;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable that is set but empty counts as unset; otherwise the folder would become a
        // path relative to the working directory.
        if (xdg && *xdg) {
            dir = std::filesystem::path(xdg) / product;
        } else if (home && *home) {
            dir = std::filesystem::path(home) / ".local" / "share" / product;
        } else {
            dir = std::filesystem::temp_directory_path() / product;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Failure is only logged and the path is still returned, so a caller cannot take the result as
    // proof that the folder exists.
    if (ec)
        spdlog::warn("DataPaths: cannot create user folder {}: {}", dir.string(), ec.message());
    return dir;
}

bool DataPaths::stays_inside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/')
        return false;
    // The explicit length 2 keeps the NUL in the set; without it the literal would end at the
    // backslash.
    if (relative.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= gives a trailing slash its empty last part: for "a/" the second round starts at 2,
    // the length, and is refused. "a/b" ends with start at 4 and passes.
    while (start <= relative.size()) {
        const size_t slash = std::min(relative.find('/', start), relative.size());
        const std::string_view part = relative.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace engine
