#include "engine/platform/null/headless_platform.hpp"

#include <spdlog/spdlog.h>

#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"

namespace engine {

HeadlessPlatform::HeadlessPlatform() {
    // The real software renderer, so text measures and screenshots match a window's.
    const auto size = Renderer::DESIGN_SIZE;
    renderer_ = SdlRenderer::create_offscreen(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!renderer_) {
        spdlog::warn("HeadlessPlatform: no offscreen renderer; drawing is recorded only");
        renderer_ = std::make_unique<NullRenderer>();
    }
}

HeadlessPlatform::~HeadlessPlatform() = default;

}  // namespace engine
