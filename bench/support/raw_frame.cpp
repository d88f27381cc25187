/*
 * Turns one canvas frame into a flat list of SDL calls and replays it. take() walks the commands
 * in sorted order and sends each to the text, picture or triangle path, which append to the op
 * list and, for triangles, to shared vertex and index arrays. draw() only reads those lists, so it
 * can be repeated for one frame, but it shows whatever the last take() left. Positions go through
 * the view mapping during take(), so the ops already hold output pixels.
 */
#include "support/raw_frame.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

SDL_Color to_bytes(engine::Rgba c) {
    return {engine::Rgba::to_byte(c.r), engine::Rgba::to_byte(c.g), engine::Rgba::to_byte(c.b),
            engine::Rgba::to_byte(c.a)};
}

}  // namespace

// The view is copied but the log is kept by reference, so `files` must outlive the frame. The text
// cache is built on fonts_, which therefore has to stay declared before text_.
RawFrame::RawFrame(SDL_Renderer* renderer, const engine::ViewMapping& view, const PictureLog& files,
                   bool merge_shapes)
    : renderer_(renderer),
      view_(view),
      files_(files),
      pictures_(renderer, view.scale()),
      text_(renderer, fonts_),
      merge_(merge_shapes) {}

// Ops refer to vertices and indices by offset rather than by pointer, because both arrays may move
// as they grow while the frame is collected.
void RawFrame::take(engine::Canvas& canvas) {
    ops_.clear();
    vertices_.clear();
    indices_.clear();
    for (uint32_t index : canvas.sorted_order()) {
        const engine::DrawCommand& command = canvas.commands()[index];
        if (command.shape == engine::DrawCommand::Shape::text) {
            add_text(canvas, command);
        } else if (command.texture != engine::NO_TEXTURE) {
            add_picture(canvas, command, files_.file_of(command.texture));
        } else {
            add_triangles(canvas, command, nullptr,
                          command.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        }
    }
}

void RawFrame::draw() const {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Untextured triangles blend by the draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Op& op : ops_) {
        if (op.triangles) {
            // Triangles carry their colour in the vertices.
            if (op.texture) {
                // Colour and alpha mod stay set on a texture, so a tint left by an earlier copy of
                // the same picture would colour these triangles too.
                SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.texture, 255);
                SDL_SetTextureBlendMode(op.texture, op.blend);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            }
            SDL_RenderGeometry(renderer_, op.texture, &vertices_[op.first_vertex],
                               static_cast<int>(op.vertex_count), &indices_[op.first_index],
                               static_cast<int>(op.index_count));
            continue;
        }
        SDL_SetTextureColorMod(op.texture, op.tint.r, op.tint.g, op.tint.b);
        SDL_SetTextureAlphaMod(op.texture, op.tint.a);
        SDL_SetTextureBlendMode(op.texture, op.blend);
        const SDL_Rect* source = op.whole ? nullptr : &op.source;
        // Only a turned or mirrored picture needs the Ex call; its null centre makes SDL turn
        // about the middle of dest, which is how place_quad lays the rectangle out.
        if (op.angle == 0.0 && op.flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer_, op.texture, source, &op.dest);
        } else {
            SDL_RenderCopyExF(renderer_, op.texture, source, &op.dest, op.angle, nullptr, op.flip);
        }
    }
}

void RawFrame::add_triangles(const engine::Canvas& canvas, const engine::DrawCommand& command,
                             SDL_Texture* texture, SDL_BlendMode blend) {
    // Only the op directly before can be extended, and only with the same blend mode and no
    // texture on either side, so merging keeps the drawing order.
    const bool extend = merge_ && !texture && !ops_.empty() && ops_.back().triangles &&
                        !ops_.back().texture && ops_.back().blend == blend;
    if (!extend) {
        Op op;
        op.triangles = true;
        op.texture = texture;
        op.blend = blend;
        op.first_vertex = vertices_.size();
        op.first_index = indices_.size();
        ops_.push_back(op);
    }
    Op& op = ops_.back();
    // SDL counts indices from the op's own first vertex. If the op already holds 4 vertices, a
    // canvas index of 102 in a command starting at 100 becomes 4 + 2 = 6.
    const auto base = static_cast<int>(op.vertex_count);
    for (uint32_t i = 0; i < command.vertex_count; ++i) {
        const engine::Vertex& v = canvas.vertices()[command.first_vertex + i];
        const engine::Vec2 p = view_.to_output(v.position);
        vertices_.push_back({{p.x, p.y}, to_bytes(v.color), {v.uv.x, v.uv.y}});
    }
    for (uint32_t i = 0; i < command.index_count; ++i) {
        const uint32_t index = canvas.indices()[command.first_index + i];
        indices_.push_back(base + static_cast<int>(index - command.first_vertex));
    }
    op.vertex_count += command.vertex_count;
    op.index_count += command.index_count;
}

void RawFrame::add_picture(const engine::Canvas& canvas, const engine::DrawCommand& command,
                           const std::filesystem::path& file) {
    // A texture without a known file, or a file that does not load, adds no op.
    RawPictures::Picture* picture = file.empty() ? nullptr : pictures_.load(file);
    if (!picture)
        return;
    // Blending is dropped only when neither the picture nor the tint lets anything through;
    // additive commands override this below.
    SDL_BlendMode blend =
        picture->opaque && command.color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (command.additive)
        blend = SDL_BLENDMODE_ADD;
    // A copy can only show a quad; other shapes keep their vertex colours and go out as textured
    // triangles.
    if (command.vertex_count != 4) {
        add_triangles(canvas, command, picture->texture, blend);
        return;
    }
    const engine::Vertex* v = &canvas.vertices()[command.first_vertex];
    Op op;
    op.texture = picture->texture;
    op.blend = blend;
    op.tint = to_bytes(command.color);
    // Sorting the edges gives a source rectangle with positive size even for mirrored coordinates;
    // the mirroring comes back as flip bits at the end.
    const float u0 = std::min(v[0].uv.x, v[1].uv.x);
    const float u1 = std::max(v[0].uv.x, v[1].uv.x);
    const float t0 = std::min(v[1].uv.y, v[2].uv.y);
    const float t1 = std::max(v[1].uv.y, v[2].uv.y);
    const auto w = static_cast<float>(picture->width);
    const auto h = static_cast<float>(picture->height);
    if (natural_size(v, w, h)) {
        // The window-scale copy, on whole pixels.
        op.texture = pictures_.scaled(*picture);
        int sw = 0;
        int sh = 0;
        SDL_QueryTexture(op.texture, nullptr, nullptr, &sw, &sh);
        // The source is measured on the scaled copy, not the original: for u from 0.25 to 0.75 on
        // a copy 150 pixels wide, dest becomes 75 pixels wide.
        set_source(op, u0, t0, u1, t1, static_cast<float>(sw), static_cast<float>(sh));
        const engine::Vec2 corner = view_.to_output(v[0].position);
        op.dest = {std::round(corner.x), std::round(corner.y),
                   std::round((u1 - u0) * static_cast<float>(sw)),
                   std::round((t1 - t0) * static_cast<float>(sh))};
    } else {
        set_source(op, u0, t0, u1, t1, w, h);
        place_quad(op, v);
    }
    // Toggled rather than set, since place_quad may already have flipped the op: a vertical flip
    // there and another from the coordinates cancel out.
    if (v[0].uv.x > v[1].uv.x)
        op.flip = static_cast<SDL_RendererFlip>(op.flip ^ SDL_FLIP_HORIZONTAL);
    if (v[1].uv.y > v[2].uv.y)
        op.flip = static_cast<SDL_RendererFlip>(op.flip ^ SDL_FLIP_VERTICAL);
    ops_.push_back(op);
}

// Compares canvas units with texels, before the view scale is applied: 200 texels shown 203 units
// wide pass (the limit is 4), 205 do not. At a view scale within 0.01 of 1 the answer is no, and
// the original picture is used.
bool RawFrame::natural_size(const engine::Vertex* v, float w, float h) const {
    if (std::fabs(view_.scale() - 1.0f) < 0.01f)
        return false;
    if (v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x)
        return false;
    const float texels_x = std::fabs(v[1].uv.x - v[0].uv.x) * w;
    const float texels_y = std::fabs(v[2].uv.y - v[1].uv.y) * h;
    const float shown_x = std::fabs(v[1].position.x - v[0].position.x);
    const float shown_y = std::fabs(v[2].position.y - v[1].position.y);
    return std::fabs(shown_x - texels_x) <= 0.02f * texels_x &&
           std::fabs(shown_y - texels_y) <= 0.02f * texels_y;
}

void RawFrame::set_source(Op& op, float u0, float t0, float u1, float t1, float w, float h) {
    // Coordinates reaching or passing all four edges count as the whole picture, and draw() then
    // ignores the source. Otherwise it is rounded to whole texels: 0.25 to 0.5 of 256 gives x 64,
    // width 64.
    op.whole = u0 <= 0.0f && t0 <= 0.0f && u1 >= 1.0f && t1 >= 1.0f;
    op.source = {static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround(t0 * h)),
                 static_cast<int>(std::lround((u1 - u0) * w)),
                 static_cast<int>(std::lround((t1 - t0) * h))};
}

// Builds the unturned rectangle around the quad's middle and leaves the turn to SDL. Corners
// (0,0), (0,10), (-20,10), (-20,0) give width 10, height 20, centre (-10,5), so dest starts at
// (-15,-5) with an angle of 90.
void RawFrame::place_quad(Op& op, const engine::Vertex* v) const {
    const engine::Vec2 p0 = view_.to_output(v[0].position);
    const engine::Vec2 p1 = view_.to_output(v[1].position);
    const engine::Vec2 p2 = view_.to_output(v[2].position);
    const engine::Vec2 p3 = view_.to_output(v[3].position);
    const engine::Vec2 across = p1 - p0;
    const engine::Vec2 down = p3 - p0;
    const engine::Vec2 center = (p0 + p2) * 0.5f;
    const float width = across.length();
    const float height = down.length();
    op.dest = {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
    op.angle = std::atan2(across.y, across.x) * 180.0 / std::numbers::pi;
    // Rounding noise is snapped to zero so that an upright picture takes the plain copy in draw().
    if (std::fabs(op.angle) < 1e-4)
        op.angle = 0.0;
    // A negative cross product means the corners run the other way round. With across (-10,0) and
    // down (0,5) the angle is 180, and the vertical flip turns that into a left-right mirror.
    if (across.cross(down) < 0.0f)
        op.flip = SDL_FLIP_VERTICAL;
}

void RawFrame::add_text(const engine::Canvas& canvas, const engine::DrawCommand& command) {
    const engine::TextRun& run = canvas.text_runs()[command.text_run];
    const engine::Transform& t = run.transform;
    // The square root of the determinant is the mean scale of the transform: a = d = 2 without
    // shear gives 2, and a view scale of 1.5 makes 3 pixels per unit. The negated test below also
    // stops NaN.
    const float scale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    if (!(scale > 0.0f))
        return;
    const float pixels_per_unit = scale * view_.scale();
    const engine::SdlTextCache::Block* block = text_.find_or_make(run, pixels_per_unit);
    if (!block)
        return;
    const engine::TextStyle& style = run.style;
    using Cache = engine::SdlTextCache;
    // Shadows, outlines and fills each get a pass over all lines, so one line's outline cannot
    // cover the fill of another.
    if (style.shadow) {
        for (const auto& line : block->lines) {
            const bool outlined = line.outline != nullptr;
            const engine::Vec2 corner = outlined ? Cache::outline_corner(*block, line, run)
                                                 : Cache::fill_corner(*block, line, run);
            add_text_line(outlined ? line.outline : line.fill, corner + style.shadow_offset,
                          outlined ? line.outline_size : line.fill_size, t,
                          style.shadow_color * command.color);
        }
    }
    for (const auto& line : block->lines) {
        if (line.outline)
            add_text_line(line.outline, Cache::outline_corner(*block, line, run), line.outline_size,
                          t, style.outline_color * command.color);
    }
    for (const auto& line : block->lines)
        add_text_line(line.fill, Cache::fill_corner(*block, line, run), line.fill_size, t,
                      style.color * command.color);
}

void RawFrame::add_text_line(SDL_Texture* texture, engine::Vec2 local_corner,
                             engine::Vec2 pixel_size, const engine::Transform& t,
                             engine::Rgba color) {
    if (!texture)
        return;
    Op op;
    op.texture = texture;
    op.tint = to_bytes(color);
    // Only the corner goes through the transform, as pixel_size is already in output pixels.
    // Rounding it keeps the text on whole pixels instead of smearing it between them.
    const engine::Vec2 corner = view_.to_output(t.apply(local_corner));
    op.dest = {std::round(corner.x), std::round(corner.y), pixel_size.x, pixel_size.y};
    ops_.push_back(op);
}
