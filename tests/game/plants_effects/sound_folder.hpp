#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "support/temp_dir.hpp"

namespace vk_test {

// A data folder holding short silent WAV files under assets/sounds, so sound players load
// real sounds whatever the synthesized ones are doing.
class SoundFolder {
public:
    static constexpr double SOUND_SECONDS = 0.2;

    explicit SoundFolder(std::initializer_list<std::string_view> file_names);

    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
};

}  // namespace vk_test
