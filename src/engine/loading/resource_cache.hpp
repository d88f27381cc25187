#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/texture_id.hpp"

namespace engine {

class AnimationSet;
class Renderer;

// Pictures and sounds by data path ("assets/ui/panel.png"), loaded once. A missing file
// logs one warning and gives "none", which draws or plays nothing: the game goes on.
class ResourceCache : public SoundSource {
public:
    ResourceCache(std::filesystem::path data_dir, Renderer* renderer, AudioDevice* audio);

    const std::filesystem::path& data_dir() const { return data_dir_; }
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
    std::filesystem::path data_dir_;
    Renderer* renderer_;
    AudioDevice* audio_;
    std::map<std::string, TextureId, std::less<>> textures_;
    std::map<std::string, SoundId, std::less<>> sounds_;
    std::map<std::string, std::shared_ptr<const AnimationSet>, std::less<>> animations_;
};

}  // namespace engine
