#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The name of one animation frame file: `<animation>_<nn>.png`, e.g. walk_03.png.
struct FrameName {
    std::string animation;
    int index = 0;

    // Empty when the file name does not follow the pattern.
    static std::optional<FrameName> parse(const std::filesystem::path& file);
};
