#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/text_measurer.hpp"
#include "engine/render/text_style.hpp"

namespace engine {

// One laid-out line: its text (a view into the laid-out text, without the spaces it ended on)
// and where it sits, in the coordinates of the box.
struct TextLine {
    std::string_view text;
    Rect rect;
};

// Breaks text into lines and places them in a box. Lines end at every '\n'; with wrapping they
// also break where the box is full: between any two Chinese characters, at the spaces between
// Latin words, and inside a word only when it is wider than the box on its own. Closing
// punctuation (，。！？、）」 …) never starts a line and opening punctuation never ends one.
// An instance keeps its line list between calls, so reusing one does not allocate; the renderer
// lays out text runs with it, labels size themselves with `measure`.
class TextLayout {
public:
    explicit TextLayout(TextMeasurer& measurer) : measurer_(&measurer) {}

    // Lays `text` out in `box` (text must outlive the lines). Without wrapping only '\n' breaks.
    void lay_out(std::string_view text, const Rect& box, float size, bool bold,
                 TextAlign align_x = TextAlign::begin, TextAlign align_y = TextAlign::begin,
                 bool wrap = false);
    std::span<const TextLine> lines() const { return lines_; }
    // The widest line by the height of all lines.
    Vec2 size() const { return size_; }
    float line_height() const { return line_height_; }

    // The size text takes wrapped to `wrap_width`; 0 or less does not wrap.
    Vec2 measure(std::string_view text, float size, bool bold, float wrap_width = 0.0f);

private:
    // A piece lines do not break inside: a Chinese character or a Latin word, with the
    // punctuation that clings to it, and the spaces after it.
    struct Piece {
        size_t end;   // past the last printed character
        size_t next;  // past the spaces that follow
    };

    void break_paragraph(std::string_view paragraph, size_t offset, float width);
    void break_wide_piece(size_t begin, size_t end, float width);
    Piece next_piece(size_t pos, size_t end) const;
    float width_of(size_t begin, size_t end);
    void add_line(size_t begin, size_t end, float width);
    void place(const Rect& box, TextAlign align_x, TextAlign align_y);

    TextMeasurer* measurer_;
    std::vector<TextLine> lines_;
    std::string_view text_;
    float size_px_ = 0.0f;
    bool bold_ = false;
    float line_height_ = 0.0f;
    Vec2 size_;
    size_t line_begin_ = 0;
    size_t line_end_ = 0;
    float line_width_ = 0.0f;
};

}  // namespace engine
