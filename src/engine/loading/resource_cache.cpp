/*
 * Hands out textures, sounds and animation sets by data path and remembers each answer, failures
 * included, so a broken path costs one attempt and is not logged again at each use. For textures
 * and sounds a request first looks in its map, then lets may_load check the path and file, and
 * only then calls the renderer or audio device. Without that device the answer is the "none" id,
 * and the file is not touched.
 */
#include "engine/loading/resource_cache.hpp"

#include <spdlog/spdlog.h>

#include <system_error>

#include "engine/data/bounded_file.hpp"
#include "engine/data/data_paths.hpp"
#include "engine/data/picture_header.hpp"
#include "engine/loading/animation_set.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

namespace {

// Only a definite "not found" counts. Another status error leaves the file to BoundedFile::open,
// which gives a reason for refusing it.
bool is_absent(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::status(file, ec).type() == std::filesystem::file_type::not_found;
}

std::optional<std::string> picture_refusal(const BoundedFile& file) {
    const auto size = PictureHeader::size_of(file);
    if (!size)
        return "not a PNG or JPEG picture";
    // Widened before multiplying, as the product of two 32-bit sides can wrap: 65536 × 65536 would
    // come out as 0.
    const uint64_t pixels = uint64_t{size->width} * size->height;
    // Both caps are needed. 16384 × 16384 passes the side cap but makes 268435456 pixels, eight
    // times the total allowed; 16384 × 2048 meets that total exactly and passes.
    if (size->width > ResourceCache::MAX_PICTURE_SIDE ||
        size->height > ResourceCache::MAX_PICTURE_SIDE ||
        pixels > ResourceCache::MAX_PICTURE_PIXELS) {
        return fmt::format("{} × {} pixels, more than {} a side or {} in all", size->width,
                           size->height, ResourceCache::MAX_PICTURE_SIDE,
                           ResourceCache::MAX_PICTURE_PIXELS);
    }
    return std::nullopt;
}

}  // namespace

// Both pointers may be null and are not owned; a device that is given must outlive the cache.
ResourceCache::ResourceCache(std::filesystem::path data_dir, Renderer* renderer, AudioDevice* audio)
    : data_dir_(std::move(data_dir)), renderer_(renderer), audio_(audio) {}

std::filesystem::path ResourceCache::file_of(std::string_view data_path) const {
    // Must come before the join, because appending an absolute path with operator/ would replace
    // the data folder altogether.
    if (!DataPaths::stays_inside(data_path))
        return {};
    return data_dir_ / data_path;
}

TextureId ResourceCache::texture(std::string_view data_path) {
    if (data_path.empty())
        return NO_TEXTURE;
    if (const auto it = textures_.find(data_path); it != textures_.end())
        return it->second;
    TextureId id = NO_TEXTURE;
    if (renderer_ && may_load(data_path, MAX_PICTURE_BYTES, "picture", picture_refusal)) {
        id = renderer_->load_texture(file_of(data_path));
        // Reached for an absent file, which may_load lets through, and for one that passed the
        // checks but gave no texture.
        if (id == NO_TEXTURE)
            spdlog::warn("ResourceCache: missing picture {}", data_path);
    }
    // Stored even when it is NO_TEXTURE, which is what keeps a failing path from being tried and
    // logged again.
    textures_.emplace(std::string(data_path), id);
    return id;
}

Vec2 ResourceCache::texture_size(TextureId texture) const {
    return renderer_ && texture != NO_TEXTURE ? renderer_->texture_size(texture) : Vec2{};
}

// The path alone is the key, so the first request settles whether a sound is streamed; a later
// call with the other flag gets the same id.
SoundId ResourceCache::sound(std::string_view data_path, bool stream) {
    if (data_path.empty())
        return NO_SOUND;
    if (const auto it = sounds_.find(data_path); it != sounds_.end())
        return it->second;
    SoundId id = NO_SOUND;
    if (audio_ && may_load(data_path, MAX_SOUND_BYTES, "sound")) {
        id = audio_->load_sound(file_of(data_path), stream);
        if (id == NO_SOUND)
            spdlog::warn("ResourceCache: missing sound {}", data_path);
    }
    sounds_.emplace(std::string(data_path), id);
    return id;
}

double ResourceCache::sound_length(SoundId sound) const {
    return audio_ && sound != NO_SOUND ? audio_->sound_length(sound) : 0.0;
}

std::shared_ptr<const AnimationSet> ResourceCache::animations(std::string_view sheet_path) {
    if (const auto it = animations_.find(sheet_path); it != animations_.end())
        return it->second;
    auto loaded = AnimationSet::load_sheet(*this, sheet_path);
    // A failed load becomes an empty set and is kept like the others, so callers get a non-null
    // pointer and the sheet is not tried again.
    auto shared =
        std::make_shared<const AnimationSet>(loaded ? std::move(*loaded) : AnimationSet{});
    animations_.emplace(std::string(sheet_path), shared);
    return shared;
}

// An absent file is left to the loader, which tells it missing.
bool ResourceCache::may_load(std::string_view data_path, uint64_t max_bytes, std::string_view kind,
                             Inspect inspect) const {
    const std::filesystem::path file = file_of(data_path);
    if (file.empty()) {
        spdlog::warn("ResourceCache: refused {} {}: it leaves the data folder", kind, data_path);
        return false;
    }
    // Passing an absent file on makes the caller log it as missing, so it gets one warning and not
    // a refusal as well.
    if (is_absent(file))
        return true;
    std::string error;
    const auto opened = BoundedFile::open(file, max_bytes, error);
    // The order matters: inspect takes the opened file, so it may run only after the open
    // succeeded. Sounds pass no inspect and are held to the path, open and size checks alone.
    const auto refusal = !opened   ? std::optional<std::string>(error)
                         : inspect ? inspect(*opened)
                                   : std::nullopt;
    if (refusal)
        spdlog::warn("ResourceCache: refused {} {}: {}", kind, data_path, *refusal);
    return !refusal;
}

}  // namespace engine
