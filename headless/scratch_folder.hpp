#pragma once

#include <filesystem>

// A fresh folder under the system's temporary one, removed with everything in it at the end:
// the user folder of a headless game, so a victory's progress or a save lands nowhere else.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
