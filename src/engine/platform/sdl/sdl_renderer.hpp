#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/sdl/sdl_font_set.hpp"
#include "engine/platform/sdl/sdl_text_cache.hpp"
#include "engine/platform/sdl/sdl_texture_store.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/view_mapping.hpp"

namespace engine {

class Canvas;
struct DrawCommand;
class SdlWindow;

// Draws canvases with SDL's renderer: on a window (accelerated with vsync when the machine has
// a graphics card, else software) or offscreen into a surface with the software renderer
// (headless screenshots; needs no video driver). The design space is letterboxed onto the
// output; runs of commands with the same picture go to SDL in one geometry call.
class SdlRenderer final : public Renderer {
public:
    enum class Acceleration {
        off,
        // Accelerated unless the graphics driver itself draws on the processor (llvmpipe and
        // its kind, on machines without a graphics card): SDL's software renderer draws a
        // crowded battle two to three times faster than those. A machine that shows no
        // graphics device goes straight to software; SDL_RENDER_DRIVER overrides.
        hardware,
        // Whatever accelerated renderer SDL offers (to measure it).
        any,
    };

    // Null, with the reason logged, when SDL can make no renderer.
    static std::unique_ptr<SdlRenderer> create_for_window(
        SdlWindow& window, Acceleration acceleration = Acceleration::hardware);
    // An OpenGL renderer name (GL_RENDERER) of a driver that draws on the processor.
    static bool is_processor_gl(std::string_view gl_renderer);
    static std::unique_ptr<SdlRenderer> create_offscreen(int width, int height);
    ~SdlRenderer() override;

    TextureId load_texture(const std::filesystem::path& file) override;
    Vec2 texture_size(TextureId texture) const override;
    Vec2 output_size() const override { return view_.output_size(); }
    float units_per_pixel() const override { return view_.units_per_pixel(); }
    // Also tells the canvas the units per pixel and soft edge width its next frame is
    // recorded with.
    void render(Canvas& canvas, Rgba clear_color) override;
    // Always 2560 x 1440: the letterboxed area without its bars, scaled when the output has
    // another size. A window renderer draws the last canvas again to read it back, so the
    // canvas must still hold that frame.
    bool save_screenshot(const std::filesystem::path& file) override;
    // A window's pictures decode on worker threads; offscreen ones at once, so headless runs
    // stay the same from run to run.
    PictureProgress take_decoded_pictures(bool wait) override;
    bool prepare(Canvas& canvas) override;

    // At design size, with the game's font.
    Vec2 measure(std::string_view text, float size, bool bold) override;
    float line_height(float size) override;

    bool accelerated() const { return accelerated_; }
    // Presenting waits for the display.
    bool vsync() const { return vsync_; }
    const std::string& driver_name() const { return driver_name_; }
    const ViewMapping& view() const { return view_; }
    bool has_font() const { return fonts_.available(); }
    // The output changed size or lost its render targets: re-letterbox, drop the copies made
    // for the old scale. Rendering notices a new size by itself too.
    void output_changed();
    // Pictures shown at their natural size use copies pre-scaled to the output, mirrored and
    // tinted ones such copies mirrored and tinted (on by default; the benchmark compares).
    void set_picture_cache_enabled(bool enabled) { picture_cache_enabled_ = enabled; }
    // The offscreen target; null for a window.
    SDL_Surface* offscreen_surface() const { return surface_.get(); }
    SDL_Renderer* sdl_renderer() const { return renderer_.get(); }

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool for_window);

    void use_output_format_for_opaque_copies();
    void follow_output_size();
    void draw_frame(Canvas& canvas, Rgba clear_color);
    bool first_picture_covers_output(Canvas& canvas) const;
    void clear_frame(Rgba clear_color);
    SDL_Rect viewport_rect() const;
    void add_geometry(const Canvas& canvas, const DrawCommand& command);
    // The texture a picture command draws from: the picture, or its copy at the output scale,
    // which is placed on whole pixels, mirrored when the picture is shown mirrored and tinted
    // when it is tinted at full opacity; or a piece's copy at its shown size, which holds the
    // part of the picture from uv_from to uv_to.
    struct PictureSource {
        SDL_Texture* texture = nullptr;
        bool snap = false;
        bool mirrored_copy = false;
        bool tinted_copy = false;
        Vec2 uv_from{};
        Vec2 uv_to{};
    };
    PictureSource picture_source(const Canvas& canvas, const DrawCommand& command);
    PictureSource piece_source(TextureId id, const Vertex* v);
    void spread_over_piece(size_t first_vertex, Vec2 uv_from, Vec2 uv_to);
    void snap_picture(size_t first_vertex, SDL_Texture* texture);
    void unmirror_picture(size_t first_vertex);
    void untint_picture(size_t first_vertex);
    void draw_text(const Canvas& canvas, const DrawCommand& command);
    const SdlTextCache::Block* text_block(const Canvas& canvas, const DrawCommand& command,
                                          float& pixels_per_unit);
    void add_text_picture(SDL_Texture* texture, Vec2 local_corner, Vec2 pixel_size,
                          float pixels_per_unit, const Transform& transform, Rgba color);
    void use_texture(SDL_Texture* texture, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void flush();

    // Declared first so they go last: everything below holds SDL objects of this renderer.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    bool for_window_;
    bool accelerated_ = false;
    bool vsync_ = false;
    std::string driver_name_;
    ViewMapping view_;
    SdlTextureStore textures_;
    SdlFontSet fonts_;
    SdlTextCache text_cache_;
    bool picture_cache_enabled_ = true;

    std::vector<SDL_Vertex> batch_vertices_;
    std::vector<int> batch_indices_;
    SDL_Texture* batch_texture_ = nullptr;
    SDL_BlendMode batch_blend_ = SDL_BLENDMODE_BLEND;
    Canvas* last_canvas_ = nullptr;
    Rgba last_clear_color_ = Rgba::black();
};

}  // namespace engine
