#include "frame_name.hpp"

#include <regex>

std::optional<FrameName> FrameName::parse(const std::filesystem::path& file) {
    // The animation name may itself hold underscores (walk_left_00); the number is the last part.
    static const std::regex pattern(R"(([A-Za-z][A-Za-z0-9_]*)_([0-9]{1,4}))");
    const std::string stem = file.stem().string();
    std::smatch match;
    if (file.extension() != ".png" || !std::regex_match(stem, match, pattern))
        return std::nullopt;
    return FrameName{match[1].str(), std::stoi(match[2].str())};
}
