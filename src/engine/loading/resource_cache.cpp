#include "engine/loading/resource_cache.hpp"

#include <spdlog/spdlog.h>

#include "engine/loading/animation_set.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

ResourceCache::ResourceCache(std::filesystem::path data_dir, Renderer* renderer, AudioDevice* audio)
    : data_dir_(std::move(data_dir)), renderer_(renderer), audio_(audio) {}

std::filesystem::path ResourceCache::file_of(std::string_view data_path) const {
    // "res://"-style prefixes are not ours; a data path is relative to the data folder.
    std::filesystem::path relative(data_path);
    return relative.is_absolute() ? relative : data_dir_ / relative;
}

TextureId ResourceCache::texture(std::string_view data_path) {
    if (data_path.empty()) return NO_TEXTURE;
    if (const auto it = textures_.find(data_path); it != textures_.end()) return it->second;
    TextureId id = NO_TEXTURE;
    if (renderer_) {
        id = renderer_->load_texture(file_of(data_path));
        if (id == NO_TEXTURE) spdlog::warn("ResourceCache: missing picture {}", data_path);
    }
    textures_.emplace(std::string(data_path), id);
    return id;
}

Vec2 ResourceCache::texture_size(TextureId texture) const {
    return renderer_ && texture != NO_TEXTURE ? renderer_->texture_size(texture) : Vec2{};
}

SoundId ResourceCache::sound(std::string_view data_path, bool stream) {
    if (data_path.empty()) return NO_SOUND;
    if (const auto it = sounds_.find(data_path); it != sounds_.end()) return it->second;
    SoundId id = NO_SOUND;
    if (audio_) {
        id = audio_->load_sound(file_of(data_path), stream);
        if (id == NO_SOUND) spdlog::warn("ResourceCache: missing sound {}", data_path);
    }
    sounds_.emplace(std::string(data_path), id);
    return id;
}

double ResourceCache::sound_length(SoundId sound) const {
    return audio_ && sound != NO_SOUND ? audio_->sound_length(sound) : 0.0;
}

std::shared_ptr<const AnimationSet> ResourceCache::animations(std::string_view sheet_path) {
    if (const auto it = animations_.find(sheet_path); it != animations_.end()) return it->second;
    auto loaded = AnimationSet::load_sheet(*this, sheet_path);
    auto shared = std::make_shared<const AnimationSet>(loaded ? std::move(*loaded) : AnimationSet{});
    animations_.emplace(std::string(sheet_path), shared);
    return shared;
}

}  // namespace engine
