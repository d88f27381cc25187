#pragma once

#include <cstdint>

namespace engine {

// A picture loaded by the renderer; 0 is no picture (draws nothing).
using TextureId = uint32_t;
inline constexpr TextureId NO_TEXTURE = 0;

}  // namespace engine
