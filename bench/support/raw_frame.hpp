#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/platform/sdl/sdl_font_set.hpp"
#include "engine/platform/sdl/sdl_text_cache.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/view_mapping.hpp"
#include "support/picture_log.hpp"
#include "support/raw_pictures.hpp"

// A canvas's frame turned into what raw SDL draws, in the same order: runs of shapes as
// SDL_RenderGeometry (one call per shape, or consecutive shapes merged), pictures and text
// lines as SDL_RenderCopy, textured triangles for what is neither upright nor a quad.
class RawFrame {
public:
    RawFrame(SDL_Renderer* renderer, const engine::ViewMapping& view, const PictureLog& files,
             bool merge_shapes);
    RawFrame(const RawFrame&) = delete;
    RawFrame& operator=(const RawFrame&) = delete;

    // Turns the canvas's frame into calls, in the same order; pictures and text pictures stay
    // loaded from frame to frame.
    void take(engine::Canvas& canvas);

    size_t calls() const { return ops_.size(); }

    void draw() const;

private:
    struct Op {
        bool triangles = false;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // triangles
        size_t first_vertex = 0;
        size_t vertex_count = 0;
        size_t first_index = 0;
        size_t index_count = 0;
        // copies
        SDL_Rect source{};
        bool whole = true;
        SDL_FRect dest{};
        double angle = 0.0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color tint{255, 255, 255, 255};
    };

    void add_triangles(const engine::Canvas& canvas, const engine::DrawCommand& command,
                       SDL_Texture* texture, SDL_BlendMode blend);

    void add_picture(const engine::Canvas& canvas, const engine::DrawCommand& command,
                     const std::filesystem::path& file);

    // Upright and within 2 % of its size in texels, as the engine's rule for the copies.
    bool natural_size(const engine::Vertex* v, float w, float h) const;

    static void set_source(Op& op, float u0, float t0, float u1, float t1, float w, float h);

    // Any quad of the canvas (corners top-left, top-right, bottom-right, bottom-left of the
    // picture) as a rectangle turned about its centre; a mirroring transform comes out as a
    // half turn with a vertical flip.
    void place_quad(Op& op, const engine::Vertex* v) const;

    // The run rasterised once, at the size it is shown at, as the engine's text is.
    void add_text(const engine::Canvas& canvas, const engine::DrawCommand& command);

    void add_text_line(SDL_Texture* texture, engine::Vec2 local_corner, engine::Vec2 pixel_size,
                       const engine::Transform& t, engine::Rgba color);

    SDL_Renderer* renderer_;
    engine::ViewMapping view_;
    const PictureLog& files_;
    RawPictures pictures_;
    engine::SdlFontSet fonts_;
    engine::SdlTextCache text_;
    bool merge_;
    std::vector<Op> ops_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};