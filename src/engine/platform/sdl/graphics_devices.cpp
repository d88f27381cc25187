/*
 * Looks for graphics device entries by the start of their names, without opening them, and outside
 * Linux answers true without looking.
 */
#include "engine/platform/sdl/graphics_devices.hpp"

#include <string_view>

namespace engine {
namespace {

bool has_entry_starting(const std::filesystem::path& dir, std::string_view prefix) {
    // Errors go into a code rather than an exception: a missing or unreadable folder ends the loop
    // and counts as having no such entry.
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix))
            return true;
    }
    return false;
}

}  // namespace

bool GraphicsDevices::may_be_present(const std::filesystem::path& device_dir) {
#ifdef __linux__
    std::error_code error;
    return has_entry_starting(device_dir / "dri", "card") ||
           has_entry_starting(device_dir / "dri", "renderD") ||
           has_entry_starting(device_dir, "nvidia") ||
           std::filesystem::exists(device_dir / "dxg", error);
#else
    (void)device_dir;
    return true;
#endif
}

}  // namespace engine
