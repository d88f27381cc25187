/*
 * Creates a uniquely named temporary folder and deletes it on destruction, ignoring removal errors
 * so that the destructor never throws.
 */
#include "headless/scratch_folder.hpp"

#include <stdlib.h>

#include <string>
#include <system_error>

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vk-headless-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ec);
}
