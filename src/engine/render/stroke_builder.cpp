#include "engine/render/stroke_builder.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Points closer than this are one point: a segment this short has no usable direction.
constexpr float kMinStepSquared = 1e-12f;

bool is_finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

StrokeBuilder::StrokeBuilder(float miter_limit) : miter_limit_(std::max(1.0f, miter_limit)) {}

void StrokeBuilder::build(std::span<const Vec2> points, float width, Rgba color, bool closed,
                          std::vector<Vertex>& vertices, std::vector<uint32_t>& indices,
                          float feather) {
    if (!(width > 0.0f) || !std::isfinite(width))
        return;
    collect_path(points, closed);
    if (path_.size() < 2)
        return;
    vertices_ = &vertices;
    indices_ = &indices;
    color_ = color;
    choose_bands(width, std::isfinite(feather) ? std::max(feather, 0.0f) : 0.0f, color.a);
    // Two points have nothing to close around: draw them as one segment.
    if (closed && path_.size() > 2) {
        build_closed();
    } else {
        build_open();
    }
    vertices_ = nullptr;
    indices_ = nullptr;
}

void StrokeBuilder::collect_path(std::span<const Vec2> points, bool closed) {
    path_.clear();
    for (const Vec2& p : points) {
        if (!is_finite(p))
            continue;
        if (path_.empty() || (p - path_.back()).length_squared() > kMinStepSquared) {
            path_.push_back(p);
        }
    }
    if (closed) {
        while (path_.size() > 1 &&
               (path_.back() - path_.front()).length_squared() <= kMinStepSquared) {
            path_.pop_back();
        }
    }
}

// The core keeps full alpha and ends half a feather inside the true edge; the feather fades
// to zero half a feather outside it, so the summed coverage across the line is its width.
// A line thinner than the feather has no core and is drawn fainter instead.
void StrokeBuilder::choose_bands(float width, float feather, float alpha) {
    feather_ = feather;
    if (feather <= 0.0f) {
        bands_ = {{{width * 0.5f, alpha}, {-width * 0.5f, alpha}}};
        band_count_ = 2;
    } else if (width > feather) {
        const float core = (width - feather) * 0.5f;
        bands_ = {{{core + feather, 0.0f}, {core, alpha}, {-core, alpha}, {-core - feather, 0.0f}}};
        band_count_ = 4;
    } else {
        bands_ = {{{feather, 0.0f}, {0.0f, alpha * width / feather}, {-feather, 0.0f}}};
        band_count_ = 3;
    }
}

void StrokeBuilder::build_open() {
    const size_t last = path_.size() - 1;
    const Vec2 first_step = segment(0);
    Vec2 incoming = first_step.normalized();
    uint32_t previous = add_start(path_[0], incoming, first_step.length());
    for (size_t i = 1; i < last; ++i) {
        const Vec2 outgoing = segment(i).normalized();
        const Join join = add_join(path_[i], incoming, outgoing);
        connect(previous, join.incoming);
        previous = join.outgoing;
        incoming = outgoing;
    }
    add_finish(previous, path_[last], incoming, segment(last - 1).length());
}

void StrokeBuilder::build_closed() {
    const size_t count = path_.size();
    Vec2 incoming = segment(0).normalized();
    const Join first = add_join(path_[0], segment(count - 1).normalized(), incoming);
    uint32_t previous = first.outgoing;
    for (size_t i = 1; i < count; ++i) {
        const Vec2 outgoing = segment(i).normalized();
        const Join join = add_join(path_[i], incoming, outgoing);
        connect(previous, join.incoming);
        previous = join.outgoing;
        incoming = outgoing;
    }
    connect(previous, first.incoming);
}

Vec2 StrokeBuilder::segment(size_t from) const {
    const size_t to = from + 1 == path_.size() ? 0 : from + 1;
    return path_[to] - path_[from];
}

// The core stops short of an open end so that the fade ends half a feather beyond it; on a
// segment shorter than the feather the two ends share what length there is.
float StrokeBuilder::end_inset(float segment_length) const {
    return std::min(feather_, segment_length) * 0.5f;
}

uint32_t StrokeBuilder::add_start(Vec2 at, Vec2 direction, float segment_length) {
    const Vec2 across = direction.perpendicular();
    if (feather_ <= 0.0f)
        return add_section(at, across, 1.0f, 1.0f);
    const uint32_t cap = add_section(at - direction * (feather_ * 0.5f), across, 1.0f, 0.0f);
    const uint32_t core =
        add_section(at + direction * end_inset(segment_length), across, 1.0f, 1.0f);
    connect(cap, core);
    return core;
}

void StrokeBuilder::add_finish(uint32_t previous, Vec2 at, Vec2 direction, float segment_length) {
    const Vec2 across = direction.perpendicular();
    if (feather_ <= 0.0f) {
        connect(previous, add_section(at, across, 1.0f, 1.0f));
        return;
    }
    const uint32_t core =
        add_section(at - direction * end_inset(segment_length), across, 1.0f, 1.0f);
    connect(previous, core);
    connect(core, add_section(at + direction * (feather_ * 0.5f), across, 1.0f, 0.0f));
}

StrokeBuilder::Join StrokeBuilder::add_join(Vec2 at, Vec2 incoming, Vec2 outgoing) {
    const Vec2 normal_in = incoming.perpendicular();
    const Vec2 normal_out = outgoing.perpendicular();
    const Vec2 sum = normal_in + normal_out;
    const float sum_length = sum.length();
    if (sum_length > 1e-6f) {
        const Vec2 miter = sum / sum_length;
        const float cos_half_turn = miter.dot(normal_in);
        if (cos_half_turn * miter_limit_ >= 1.0f) {
            const uint32_t shared = add_section(at, miter, 1.0f / cos_half_turn, 1.0f);
            return {shared, shared};
        }
    }
    const Join bevel{add_section(at, normal_in, 1.0f, 1.0f),
                     add_section(at, normal_out, 1.0f, 1.0f)};
    // Turning towards the positive side leaves the gap on the negative one.
    fill_bevel(at, bevel, incoming.cross(outgoing) > 0.0f);
    return bevel;
}

// Closes the wedge between the two cross-sections on the outside of the corner, band by band
// from the middle outwards; the inside needs nothing, the segments overlap there.
void StrokeBuilder::fill_bevel(Vec2 at, const Join& join, bool negative_side) {
    const int count = static_cast<int>(band_count_);
    const int step = negative_side ? 1 : -1;
    int row = negative_side ? count / 2 : (count - 1) / 2;
    const auto in = [&](int r) { return join.incoming + static_cast<uint32_t>(r); };
    const auto out = [&](int r) { return join.outgoing + static_cast<uint32_t>(r); };
    if (bands_[static_cast<size_t>(row)].offset != 0.0f) {
        const uint32_t hub = add_vertex(at, bands_[static_cast<size_t>(row)].alpha);
        add_triangle(hub, in(row), out(row));
    }
    for (int i = 1; i < (count + 1) / 2; ++i, row += step) {
        const int outer = row + step;
        add_triangle(in(row), in(outer), out(outer));
        if (bands_[static_cast<size_t>(row)].offset != 0.0f)
            add_triangle(in(row), out(outer), out(row));
    }
}

uint32_t StrokeBuilder::add_section(Vec2 at, Vec2 across, float scale, float alpha_factor) {
    const auto first = static_cast<uint32_t>(vertices_->size());
    for (uint32_t r = 0; r < band_count_; ++r) {
        add_vertex(at + across * (bands_[r].offset * scale), bands_[r].alpha * alpha_factor);
    }
    return first;
}

uint32_t StrokeBuilder::add_vertex(Vec2 at, float alpha) {
    const auto index = static_cast<uint32_t>(vertices_->size());
    vertices_->push_back({at, color_.with_alpha(alpha), {}});
    return index;
}

void StrokeBuilder::connect(uint32_t from, uint32_t to) {
    for (uint32_t r = 0; r + 1 < band_count_; ++r) {
        add_triangle(from + r, from + r + 1, to + r + 1);
        add_triangle(from + r, to + r + 1, to + r);
    }
}

void StrokeBuilder::add_triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices_->push_back(a);
    indices_->push_back(b);
    indices_->push_back(c);
}

}  // namespace engine
