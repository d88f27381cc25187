#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the game's data and the player's own files live.
class DataPaths {
public:
    // The program's own file: a menu or a shell starts it by a bare name from PATH, so argv[0]
    // alone does not say where it lies. argv[0] when the system cannot tell.
    static std::filesystem::path running_binary(const char* argv0);
    // The data folder: the override when given, else `data` beside the binary, else the
    // installed share folder. Empty when none holds a `scenes` folder.
    static std::filesystem::path find_data_dir(const std::filesystem::path& binary,
                                               const std::filesystem::path& override_dir,
                                               const std::string& product);
    // The per-user folder: the override, else $XDG_DATA_HOME/<product>, else
    // ~/.local/share/<product>. Created when missing.
    static std::filesystem::path user_dir(const std::filesystem::path& override_dir,
                                          const std::string& product);
    // Whether a path taken from data or scripts stays inside the folder it is relative to:
    // not empty, not absolute, and no "..", "." or empty parts, backslashes or NUL bytes.
    static bool stays_inside(std::string_view relative);
};

}  // namespace engine
