#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

// Writes a whole file, making its folders; gives back its path.
inline std::filesystem::path write_file(const std::filesystem::path& file,
                                        std::string_view contents) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}
