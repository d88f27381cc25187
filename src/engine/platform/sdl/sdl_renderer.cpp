#include "engine/platform/sdl/sdl_renderer.hpp"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_opengl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/graphics_devices.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/canvas.hpp"

namespace engine {

namespace {

// A picture drawn within this much of its natural size uses the pre-scaled copy.
constexpr float kNaturalSizeSlack = 0.02f;
// Near a scale of 1 the copy would be the picture again.
constexpr float kMinScaleChange = 0.01f;
// Making textures of decoded pictures takes about this much of a frame at most (a full-screen
// picture takes 3-5 ms).
constexpr double kPictureUploadBudgetMs = 6.0;
// Preparing a new screen's text and picture copies takes about this much of a frame at most.
constexpr double kPrepareBudgetMs = 8.0;

double milliseconds_since(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
// SDL's software renderer puts vertices on whole pixels; a one-pixel soft edge then comes out
// uneven on slanted lines, two pixels hide the rounding.
constexpr float kSoftwareEdgePixels = 2.0f;

SDL_Color to_sdl(Rgba c) {
    return {Rgba::to_byte(c.r), Rgba::to_byte(c.g), Rgba::to_byte(c.b), Rgba::to_byte(c.a)};
}

SDL_FPoint to_point(Vec2 v) {
    return {v.x, v.y};
}

bool near(float a, float b, float slack) {
    return std::fabs(a - b) <= slack * std::fabs(b);
}

// No rotation, no mirroring by the transform: text can sit on whole pixels.
bool is_upright(const Transform& t) {
    return t.b == 0.0f && t.c == 0.0f && t.a > 0.0f && t.d > 0.0f;
}

// The name the current OpenGL context gives for its renderer; empty when there is none.
std::string current_gl_renderer() {
    if (!SDL_GL_GetCurrentContext())
        return {};
    using GetString = const unsigned char*(APIENTRY*)(GLenum);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

// The player named a render driver: it is taken as it is.
bool render_driver_chosen() {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return chosen && *chosen;
}

// Starting OpenGL only to find it drawing on the processor would cost a tenth of a second.
bool gl_can_only_draw_on_processor() {
    if (render_driver_chosen() || GraphicsDevices::may_be_present())
        return false;
    spdlog::info("Renderer: no graphics device, the software renderer is faster");
    return true;
}

// An accelerated renderer whose OpenGL draws on the processor; kept when the player named a
// render driver.
bool drop_processor_gl(SDL_Renderer* renderer) {
    if (render_driver_chosen())
        return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string_view(info.name).find("opengl") == std::string_view::npos) {
        return false;
    }
    const std::string gl = current_gl_renderer();
    if (!SdlRenderer::is_processor_gl(gl))
        return false;
    spdlog::info("Renderer: OpenGL draws on the processor ({}), the software renderer is faster",
                 gl);
    return true;
}

}  // namespace

bool SdlRenderer::is_processor_gl(std::string_view gl_renderer) {
    static constexpr std::string_view PROCESSOR_DRIVERS[] = {
        "llvmpipe", "softpipe", "swrast", "Software Rasterizer", "Software Renderer"};
    for (std::string_view driver : PROCESSOR_DRIVERS) {
        if (gl_renderer.find(driver) != std::string_view::npos)
            return true;
    }
    return false;
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_for_window(SdlWindow& window,
                                                            Acceleration acceleration) {
    SDL_Renderer* renderer = nullptr;
    if (acceleration == Acceleration::hardware && gl_can_only_draw_on_processor())
        acceleration = Acceleration::off;
    if (acceleration != Acceleration::off) {
        renderer = SDL_CreateRenderer(window.sdl_window(), -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer && acceleration == Acceleration::hardware && drop_processor_gl(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) {
        // Straight to the window: SDL would otherwise show the software renderer's pixels
        // through an OpenGL texture, which a driver drawing on the processor makes slower
        // than the drawing itself.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer = SDL_CreateRenderer(window.sdl_window(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        spdlog::error("Renderer: cannot draw on the window: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, true));
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_offscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        spdlog::error("Renderer: cannot make a {}x{} picture: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        spdlog::error("Renderer: cannot draw offscreen: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, false));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool for_window)
    : surface_(surface),
      renderer_(renderer),
      for_window_(for_window),
      textures_(renderer),
      text_cache_(renderer, fonts_) {
    if (for_window)
        textures_.decode_in_background(PictureDecoder::default_threads());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        // SDL's software renderer may report vsync on a window without waiting for it.
        vsync_ = for_window && accelerated_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        driver_name_ = info.name ? info.name : "";
    }
    if (!accelerated_)
        use_output_format_for_opaque_copies();
    output_changed();
    spdlog::info("Renderer: {} ({}), output {}x{}", driver_name_,
                 accelerated_ ? "accelerated" : "software", view_.output_size().x,
                 view_.output_size().y);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::use_output_format_for_opaque_copies() {
    SDL_Window* window = SDL_RenderGetWindow(renderer_.get());
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : surface_->format->format;
    if (SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(format))
        textures_.set_opaque_copy_format(format);
}

TextureId SdlRenderer::load_texture(const std::filesystem::path& file) {
    return textures_.load(file);
}

Renderer::PictureProgress SdlRenderer::take_decoded_pictures(bool wait) {
    return textures_.upload_decoded(kPictureUploadBudgetMs, wait);
}

Vec2 SdlRenderer::texture_size(TextureId texture) const {
    return textures_.size(texture);
}

Vec2 SdlRenderer::measure(std::string_view text, float size, bool bold) {
    return fonts_.measure(text, size, bold);
}

float SdlRenderer::line_height(float size) {
    return fonts_.line_height(size);
}

void SdlRenderer::output_changed() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    view_ = ViewMapping({static_cast<float>(width), static_cast<float>(height)});
    textures_.drop_scaled();
    text_cache_.clear();
}

void SdlRenderer::follow_output_size() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    if (static_cast<float>(width) != view_.output_size().x ||
        static_cast<float>(height) != view_.output_size().y) {
        output_changed();
    }
}

// The same lookups drawing makes, which make what is missing, without drawing anything.
bool SdlRenderer::prepare(Canvas& canvas) {
    follow_output_size();
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto& commands = canvas.commands();
    for (uint32_t index : canvas.sorted_order()) {
        if (milliseconds_since(start) >= kPrepareBudgetMs)
            return false;
        const DrawCommand& command = commands[index];
        if (command.shape == DrawCommand::Shape::text) {
            float pixels_per_unit = 0.0f;
            text_block(canvas, command, pixels_per_unit);
        } else if (command.texture != NO_TEXTURE) {
            picture_source(canvas, command);
        }
    }
    return true;
}

void SdlRenderer::render(Canvas& canvas, Rgba clear_color) {
    follow_output_size();
    draw_frame(canvas, clear_color);
    if (for_window_) {
        SDL_RenderPresent(renderer_.get());
    } else {
        SDL_RenderFlush(renderer_.get());
    }
    canvas.set_units_per_pixel(view_.units_per_pixel());
    canvas.set_edge_pixels(accelerated_ ? 1.0f : kSoftwareEdgePixels);
    canvas.set_whole_pixel_vertices(!accelerated_);
    last_canvas_ = &canvas;
    last_clear_color_ = clear_color;
}

void SdlRenderer::draw_frame(Canvas& canvas, Rgba clear_color) {
    textures_.begin_frame();
    if (!first_picture_covers_output(canvas))
        clear_frame(clear_color);
    const SDL_Rect viewport = viewport_rect();
    SDL_RenderSetClipRect(renderer_.get(), &viewport);
    const auto& commands = canvas.commands();
    for (uint32_t index : canvas.sorted_order()) {
        const DrawCommand& command = commands[index];
        if (command.shape == DrawCommand::Shape::text) {
            draw_text(canvas, command);
        } else {
            add_geometry(canvas, command);
        }
    }
    flush();
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

// An opaque picture drawn first over the whole output (a battle's background) fills every
// pixel a clear would.
bool SdlRenderer::first_picture_covers_output(Canvas& canvas) const {
    const auto& order = canvas.sorted_order();
    if (order.empty())
        return false;
    const DrawCommand& first = canvas.commands()[order.front()];
    if (first.texture == NO_TEXTURE || first.vertex_count != 4 || first.color.a < 1.0f ||
        !textures_.opaque(first.texture)) {
        return false;
    }
    const Vertex* v = &canvas.vertices()[first.first_vertex];
    if (v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x)
        return false;
    const Vec2 corner_a = view_.to_output(v[0].position);
    const Vec2 corner_b = view_.to_output(v[2].position);
    const Vec2 output = view_.output_size();
    constexpr float slack = 0.5f;
    return std::min(corner_a.x, corner_b.x) <= slack && std::min(corner_a.y, corner_b.y) <= slack &&
           std::max(corner_a.x, corner_b.x) >= output.x - slack &&
           std::max(corner_a.y, corner_b.y) >= output.y - slack;
}

// Black bars around the design area, which gets the clear colour.
void SdlRenderer::clear_frame(Rgba clear_color) {
    SDL_Renderer* r = renderer_.get();
    const SDL_Rect viewport = viewport_rect();
    const Vec2 output = view_.output_size();
    const bool has_bars = viewport.x > 0 || viewport.y > 0 ||
                          static_cast<float>(viewport.w) < output.x ||
                          static_cast<float>(viewport.h) < output.y;
    const SDL_Color c = to_sdl(clear_color.with_alpha(1.0f));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    if (has_bars) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(r, &viewport);
    } else {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
        SDL_RenderClear(r);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

SDL_Rect SdlRenderer::viewport_rect() const {
    const Rect& v = view_.viewport();
    const int left = static_cast<int>(std::lround(v.left()));
    const int top = static_cast<int>(std::lround(v.top()));
    return {left, top, static_cast<int>(std::lround(v.right())) - left,
            static_cast<int>(std::lround(v.bottom())) - top};
}

void SdlRenderer::add_geometry(const Canvas& canvas, const DrawCommand& command) {
    PictureSource source;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (command.texture != NO_TEXTURE) {
        source = picture_source(canvas, command);
        if (!source.texture)
            return;
        if (textures_.opaque(command.texture) && command.color.a >= 1.0f)
            blend = SDL_BLENDMODE_NONE;
    }
    if (command.additive)
        blend = SDL_BLENDMODE_ADD;
    use_texture(source.texture, blend);
    const auto& vertices = canvas.vertices();
    const auto& indices = canvas.indices();
    const auto base = static_cast<int>(batch_vertices_.size());
    for (uint32_t i = 0; i < command.vertex_count; ++i) {
        const Vertex& v = vertices[command.first_vertex + i];
        batch_vertices_.push_back(
            {to_point(view_.to_output(v.position)), to_sdl(v.color), to_point(v.uv)});
    }
    for (uint32_t i = 0; i < command.index_count; ++i) {
        const uint32_t index = indices[command.first_index + i];
        batch_indices_.push_back(base + static_cast<int>(index - command.first_vertex));
    }
    if (source.uv_to.x > source.uv_from.x)
        spread_over_piece(static_cast<size_t>(base), source.uv_from, source.uv_to);
    if (source.mirrored_copy)
        unmirror_picture(static_cast<size_t>(base));
    if (source.tinted_copy)
        untint_picture(static_cast<size_t>(base));
    if (source.snap)
        snap_picture(static_cast<size_t>(base), source.texture);
}

// The pre-scaled copy serves a picture drawn upright at (about) its natural size; it then
// covers whole output pixels one texel each, so the software renderer copies it unscaled.
// Shown mirrored or tinted, it is drawn from a mirrored or tinted copy: the software renderer
// flips or tints a picture pixel by pixel every frame, several times slower than a plain copy.
// A fading picture keeps its tint in the vertices: its alpha changes every frame.
SdlRenderer::PictureSource SdlRenderer::picture_source(const Canvas& canvas,
                                                       const DrawCommand& command) {
    SDL_Texture* original = textures_.texture(command.texture);
    if (!original || !picture_cache_enabled_ || command.vertex_count != 4)
        return {original};
    const Vertex* v = &canvas.vertices()[command.first_vertex];
    if (v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x)
        return {original};
    const bool mirrored = (v[1].uv.x - v[0].uv.x) * (v[1].position.x - v[0].position.x) < 0.0f;
    const bool tinted = command.color.a >= 1.0f && command.color != Rgba::white();
    const float scale = view_.scale();
    if (std::fabs(scale - 1.0f) < kMinScaleChange && !mirrored && !tinted)
        return {original};
    const Vec2 size = textures_.size(command.texture);
    const float texels_x = std::fabs(v[1].uv.x - v[0].uv.x) * size.x;
    const float texels_y = std::fabs(v[2].uv.y - v[1].uv.y) * size.y;
    const float shown_x = std::fabs(v[1].position.x - v[0].position.x);
    const float shown_y = std::fabs(v[2].position.y - v[1].position.y);
    if (!near(shown_x, texels_x, kNaturalSizeSlack) ||
        !near(shown_y, texels_y, kNaturalSizeSlack)) {
        return mirrored || tinted ? PictureSource{original} : piece_source(command.texture, v);
    }
    const SDL_Color tint = tinted ? to_sdl(command.color) : SDL_Color{255, 255, 255, 255};
    if (SDL_Texture* copy = textures_.scaled(command.texture, scale, mirrored, tint))
        return {copy, true, mirrored, tinted};
    // No room for another tinted copy: the plain one, tinted as it is drawn.
    SDL_Texture* copy = tinted ? textures_.scaled(command.texture, scale, mirrored) : nullptr;
    return copy ? PictureSource{copy, true, mirrored} : PictureSource{original};
}

// A piece of the picture on whole texels, shown stretched: its copy at the size it is shown
// at, on whole pixels.
SdlRenderer::PictureSource SdlRenderer::piece_source(TextureId id, const Vertex* v) {
    SDL_Texture* original = textures_.texture(id);
    const Vec2 size = textures_.size(id);
    const float left = std::min(v[0].uv.x, v[1].uv.x) * size.x;
    const float right = std::max(v[0].uv.x, v[1].uv.x) * size.x;
    const float top = std::min(v[1].uv.y, v[2].uv.y) * size.y;
    const float bottom = std::max(v[1].uv.y, v[2].uv.y) * size.y;
    const auto whole = [](float texels) { return std::fabs(texels - std::round(texels)) < 0.01f; };
    if (!whole(left) || !whole(right) || !whole(top) || !whole(bottom))
        return {original};
    const auto texel = [](float t) { return static_cast<int>(std::lround(t)); };
    const SDL_Rect source{texel(left), texel(top), texel(right) - texel(left),
                          texel(bottom) - texel(top)};
    // From its rounded edges, as it is placed, so that pieces side by side meet.
    const auto pixels = [](float from, float to) {
        return static_cast<int>(std::abs(std::lround(to) - std::lround(from)));
    };
    const Vec2 corner = view_.to_output(v[0].position);
    const Vec2 opposite = view_.to_output(v[2].position);
    const int width = pixels(corner.x, opposite.x);
    const int height = pixels(corner.y, opposite.y);
    if (source.w <= 0 || source.h <= 0)
        return {original};
    SDL_Texture* copy = textures_.piece(id, source, width, height);
    if (!copy)
        return {original};
    PictureSource piece{copy, true};
    piece.uv_from = {left / size.x, top / size.y};
    piece.uv_to = {right / size.x, bottom / size.y};
    return piece;
}

// The piece's copy holds only its part of the picture, which its coordinates now span.
void SdlRenderer::spread_over_piece(size_t first_vertex, Vec2 uv_from, Vec2 uv_to) {
    const Vec2 span = uv_to - uv_from;
    for (size_t i = first_vertex; i < first_vertex + 4; ++i) {
        SDL_FPoint& uv = batch_vertices_[i].tex_coord;
        uv = {(uv.x - uv_from.x) / span.x, (uv.y - uv_from.y) / span.y};
    }
}

// In the mirrored copy the texel at u sits at 1 - u, so the quad reads it unmirrored.
void SdlRenderer::unmirror_picture(size_t first_vertex) {
    for (size_t i = first_vertex; i < first_vertex + 4; ++i)
        batch_vertices_[i].tex_coord.x = 1.0f - batch_vertices_[i].tex_coord.x;
}

// The copy carries the tint already.
void SdlRenderer::untint_picture(size_t first_vertex) {
    for (size_t i = first_vertex; i < first_vertex + 4; ++i)
        batch_vertices_[i].color = {255, 255, 255, 255};
}

// Whole pixels, one per texel of the copy. The quad is upright: corners 0 and 1 share a row,
// 1 and 2 a column.
void SdlRenderer::snap_picture(size_t first_vertex, SDL_Texture* texture) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    SDL_Vertex* q = &batch_vertices_[first_vertex];
    const float span_x =
        std::round(std::fabs(q[1].tex_coord.x - q[0].tex_coord.x) * static_cast<float>(width));
    const float span_y =
        std::round(std::fabs(q[2].tex_coord.y - q[1].tex_coord.y) * static_cast<float>(height));
    const float x0 = std::round(q[0].position.x);
    const float y0 = std::round(q[0].position.y);
    const float x1 = x0 + std::copysign(span_x, q[1].position.x - q[0].position.x);
    const float y1 = y0 + std::copysign(span_y, q[2].position.y - q[1].position.y);
    q[0].position = {x0, y0};
    q[1].position = {x1, y0};
    q[2].position = {x1, y1};
    q[3].position = {x0, y1};
}

const SdlTextCache::Block* SdlRenderer::text_block(const Canvas& canvas, const DrawCommand& command,
                                                   float& pixels_per_unit) {
    const TextRun& run = canvas.text_runs()[command.text_run];
    const Transform& t = run.transform;
    const float scale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    if (!(scale > 0.0f))
        return nullptr;
    pixels_per_unit = scale * view_.scale();
    return text_cache_.find_or_make(run, pixels_per_unit);
}

void SdlRenderer::draw_text(const Canvas& canvas, const DrawCommand& command) {
    float pixels_per_unit = 0.0f;
    const SdlTextCache::Block* block = text_block(canvas, command, pixels_per_unit);
    if (!block)
        return;
    const TextRun& run = canvas.text_runs()[command.text_run];
    const Transform& t = run.transform;
    const TextStyle& style = run.style;
    if (style.shadow) {
        const Rgba color = style.shadow_color * command.color;
        for (const auto& line : block->lines) {
            // The shadow is cast by the outline where there is one.
            const bool outlined = line.outline != nullptr;
            const Vec2 corner = outlined ? SdlTextCache::outline_corner(*block, line, run)
                                         : SdlTextCache::fill_corner(*block, line, run);
            add_text_picture(outlined ? line.outline : line.fill, corner + style.shadow_offset,
                             outlined ? line.outline_size : line.fill_size, pixels_per_unit, t,
                             color);
        }
    }
    for (const auto& line : block->lines) {
        if (!line.outline)
            continue;
        add_text_picture(line.outline, SdlTextCache::outline_corner(*block, line, run),
                         line.outline_size, pixels_per_unit, t,
                         style.outline_color * command.color);
    }
    for (const auto& line : block->lines) {
        add_text_picture(line.fill, SdlTextCache::fill_corner(*block, line, run), line.fill_size,
                         pixels_per_unit, t, style.color * command.color);
    }
}

void SdlRenderer::add_text_picture(SDL_Texture* texture, Vec2 local_corner, Vec2 pixel_size,
                                   float pixels_per_unit, const Transform& transform, Rgba color) {
    use_texture(texture);
    const Vec2 size = pixel_size / pixels_per_unit;
    Vec2 corners[4] = {local_corner, local_corner + Vec2{size.x, 0.0f}, local_corner + size,
                       local_corner + Vec2{0.0f, size.y}};
    for (Vec2& c : corners)
        c = view_.to_output(transform.apply(c));
    // Upright text lands on whole pixels, one texel each, so it stays sharp.
    if (is_upright(transform)) {
        const Vec2 top_left{std::round(corners[0].x), std::round(corners[0].y)};
        corners[0] = top_left;
        corners[1] = top_left + Vec2{pixel_size.x, 0.0f};
        corners[2] = top_left + pixel_size;
        corners[3] = top_left + Vec2{0.0f, pixel_size.y};
    }
    const SDL_Color c = to_sdl(color);
    const Vec2 uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    const auto base = static_cast<int>(batch_vertices_.size());
    for (int i = 0; i < 4; ++i)
        batch_vertices_.push_back({to_point(corners[i]), c, to_point(uvs[i])});
    batch_indices_.insert(batch_indices_.end(),
                          {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SdlRenderer::use_texture(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture != batch_texture_ || blend != batch_blend_) {
        flush();
        batch_texture_ = texture;
        batch_blend_ = blend;
    }
}

void SdlRenderer::flush() {
    if (!batch_indices_.empty()) {
        // Shapes without a picture blend by the renderer's draw mode, which only clearing
        // sets: a frame whose first picture covers the output skips that.
        if (batch_texture_)
            SDL_SetTextureBlendMode(batch_texture_, batch_blend_);
        else
            SDL_SetRenderDrawBlendMode(renderer_.get(), batch_blend_);
        SDL_RenderGeometry(renderer_.get(), batch_texture_, batch_vertices_.data(),
                           static_cast<int>(batch_vertices_.size()), batch_indices_.data(),
                           static_cast<int>(batch_indices_.size()));
    }
    batch_vertices_.clear();
    batch_indices_.clear();
}

bool SdlRenderer::save_screenshot(const std::filesystem::path& file) {
    if (for_window_) {
        if (!last_canvas_)
            return false;
        draw_frame(*last_canvas_, last_clear_color_);
    }
    const SDL_Rect area = viewport_rect();
    const auto design_w = static_cast<int>(DESIGN_SIZE.x);
    const auto design_h = static_cast<int>(DESIGN_SIZE.y);
    std::unique_ptr<SDL_Surface, SurfaceDeleter> shot(
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888));
    bool ok = shot && SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_ARGB8888,
                                           shot->pixels, shot->pitch) == 0;
    if (ok && (area.w != design_w || area.h != design_h)) {
        std::unique_ptr<SDL_Surface, SurfaceDeleter> full(
            SDL_CreateRGBSurfaceWithFormat(0, design_w, design_h, 32, SDL_PIXELFORMAT_ARGB8888));
        ok = full && SDL_SoftStretchLinear(shot.get(), nullptr, full.get(), nullptr) == 0;
        shot = std::move(full);
    }
    ok = ok && IMG_SavePNG(shot.get(), file.string().c_str()) == 0;
    if (!ok)
        spdlog::error("Renderer: cannot save the screenshot {}: {}", file.string(), SDL_GetError());
    return ok;
}

}  // namespace engine
