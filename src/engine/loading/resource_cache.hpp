#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/texture_id.hpp"

namespace engine {

class AnimationSet;
class BoundedFile;
class Renderer;

// Pictures and sounds by data path ("assets/ui/panel.png"), loaded once. A missing file
// logs one warning and gives "none", which draws or plays nothing: the game goes on. So does
// a file refused before any decoder sees it: a path leaving the data folder, anything but a
// regular file, a file over its kind's size cap, a picture that is not a PNG or JPEG or
// whose header promises more pixels than the caps.
class ResourceCache : public SoundSource {
public:
    static constexpr uint64_t MAX_PICTURE_BYTES = 64 * 1024 * 1024;
    static constexpr uint32_t MAX_PICTURE_SIDE = 16384;
    static constexpr uint64_t MAX_PICTURE_PIXELS = 32 * 1024 * 1024;
    static constexpr uint64_t MAX_SOUND_BYTES = 64 * 1024 * 1024;

    ResourceCache(std::filesystem::path data_dir, Renderer* renderer, AudioDevice* audio);

    const std::filesystem::path& data_dir() const { return data_dir_; }
    // The file a data path names; empty for a path that would leave the data folder.
    std::filesystem::path file_of(std::string_view data_path) const;

    TextureId texture(std::string_view data_path);
    Vec2 texture_size(TextureId texture) const;
    // Music streams; short sounds are decoded whole.
    SoundId sound(std::string_view data_path, bool stream = false) override;
    double sound_length(SoundId sound) const override;
    // A sprite-sheet description, shared by every picture that plays it; an empty set when
    // the sheet is missing.
    std::shared_ptr<const AnimationSet> animations(std::string_view sheet_path);

    Renderer* renderer() const { return renderer_; }
    AudioDevice* audio() const { return audio_; }

private:
    // What a file of one kind must also pass; the reason when it does not.
    using Inspect = std::optional<std::string> (*)(const BoundedFile& file);

    bool may_load(std::string_view data_path, uint64_t max_bytes, std::string_view kind,
                  Inspect inspect = nullptr) const;

    std::filesystem::path data_dir_;
    Renderer* renderer_;
    AudioDevice* audio_;
    std::map<std::string, TextureId, std::less<>> textures_;
    std::map<std::string, SoundId, std::less<>> sounds_;
    std::map<std::string, std::shared_ptr<const AnimationSet>, std::less<>> animations_;
};

}  // namespace engine
