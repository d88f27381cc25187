/*
 * Turns a string into lines placed in a box. lay_out() splits the text at '\n' and hands each
 * paragraph to break_paragraph(), which takes unbreakable pieces from next_piece() and measures
 * them against the width; place() then aligns the finished lines. The line being filled is held in
 * line_begin_ and line_end_, byte offsets into text_, and line_width_, all shared with
 * break_wide_piece(). The text and its settings must be stored before a paragraph is broken,
 * because measuring and adding lines read them.
 */
#include "engine/render/text_layout.hpp"

#include <algorithm>
#include <array>

#include "engine/render/utf8_text.hpp"

namespace engine {

namespace {

// Keep the declared count in step with the list: a larger one pads the array with zeros, and
// U+0000 would then pass as a closing mark.
constexpr std::array<char32_t, 30> kClosing{U'，', U'。', U'！', U'？', U'、', U'；', U'：', U'）',
                                            U'」', U'』', U'》', U'〉', U'】', U'〕', U'〗', U'”',
                                            U'’',  U'…',  U'～', U'％', U'‰',  U',',  U'.',  U'!',
                                            U'?',  U';',  U':',  U')',  U']',  U'%'};
constexpr std::array<char32_t, 14> kOpening{U'（', U'「', U'『', U'《', U'〈', U'【', U'〔',
                                            U'〖', U'“',  U'‘',  U'(',  U'[',  U'￥', U'$'};

bool is_closing(char32_t c) {
    return std::find(kClosing.begin(), kClosing.end(), c) != kClosing.end();
}
bool is_opening(char32_t c) {
    return std::find(kOpening.begin(), kOpening.end(), c) != kOpening.end();
}
bool is_space(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

void TextLayout::lay_out(std::string_view text, const Rect& box, float size, bool bold,
                         TextAlign align_x, TextAlign align_y, bool wrap) {
    lines_.clear();
    text_ = text;
    size_px_ = size;
    bold_ = bold;
    line_height_ = measurer_->line_height(size);
    // A negative width means no wrapping; break_paragraph() tests for it.
    const float width = wrap ? box.size.x : -1.0f;
    size_t start = 0;
    // The <= gives empty text one empty line, and text that ends in '\n' an empty last line.
    while (start <= text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos)
            stop = text.size();
        // A Windows line end leaves its '\r' behind.
        const size_t printed = stop > start && text[stop - 1] == '\r' ? stop - 1 : stop;
        break_paragraph(text.substr(start, printed - start), start, width);
        start = stop + 1;
    }
    place(box, align_x, align_y);
}

Vec2 TextLayout::measure(std::string_view text, float size, bool bold, float wrap_width) {
    const bool wrap = wrap_width > 0.0f;
    // This is a full layout, so it replaces the lines of an earlier lay_out().
    lay_out(text, Rect{0.0f, 0.0f, wrap ? wrap_width : 0.0f, 0.0f}, size, bold, TextAlign::begin,
            TextAlign::begin, wrap);
    return size_;
}

// Greedy: each piece joins the line while the line still fits, else starts the next one.
void TextLayout::break_paragraph(std::string_view paragraph, size_t offset, float width) {
    const size_t end = offset + paragraph.size();
    line_begin_ = line_end_ = offset;
    line_width_ = 0.0f;
    if (width < 0.0f) {
        add_line(offset, end, width_of(offset, end));
        return;
    }
    size_t pos = offset;
    while (pos < end) {
        const Piece piece = next_piece(pos, end);
        // Measured from the start of the line, not summed piece by piece, so spaces between pieces
        // count while those after the last piece do not.
        const float joined = width_of(line_begin_, piece.end);
        if (joined <= width) {
            line_end_ = piece.end;
            line_width_ = joined;
        } else if (line_end_ == line_begin_) {
            break_wide_piece(pos, piece.end, width);
        } else {
            add_line(line_begin_, line_end_, line_width_);
            // The same piece is tried again on an empty line, where it either fits or goes to
            // break_wide_piece(), so this cannot repeat forever. Starting at pos also drops the
            // spaces before the break.
            line_begin_ = line_end_ = pos;
            line_width_ = 0.0f;
            continue;
        }
        pos = piece.next;
    }
    add_line(line_begin_, line_end_, line_width_);
}

// A piece wider than the whole box goes character by character, leaving its tail on the line.
void TextLayout::break_wide_piece(size_t begin, size_t end, float width) {
    for (size_t pos = begin; pos < end;) {
        const size_t next = pos + Utf8Text::decode(text_, pos).length;
        const float joined = width_of(line_begin_, next);
        // A line takes at least one character even if that is wider than the box. With width 100
        // and characters 40 wide, five of them give two lines of two and leave the fifth, 40 wide,
        // on the open line.
        if (joined > width && line_end_ > line_begin_) {
            add_line(line_begin_, line_end_, line_width_);
            line_begin_ = pos;
            line_width_ = width_of(pos, next);
        } else {
            line_width_ = joined;
        }
        line_end_ = next;
        pos = next;
    }
}

// For "「你好」 ok" the pieces are "「你", then "好」" with the space counted only in next, then "ok".
TextLayout::Piece TextLayout::next_piece(size_t pos, size_t end) const {
    auto at = [&](size_t p) { return Utf8Text::decode(text_, p); };
    auto stops = [&](size_t p) { return p >= end; };
    // Opening marks cling to what follows them.
    while (!stops(pos) && is_opening(at(pos).code_point))
        pos += at(pos).length;
    if (!stops(pos)) {
        const auto first = at(pos);
        pos += first.length;
        if (!Utf8Text::is_wide(first.code_point) && !is_space(first.code_point)) {
            // A Latin word runs on to a space or a wide character.
            while (!stops(pos)) {
                const auto c = at(pos);
                const bool wide = Utf8Text::is_wide(c.code_point) && !is_closing(c.code_point);
                if (is_space(c.code_point) || wide)
                    break;
                pos += c.length;
            }
        }
    }
    // Closing marks cling to what precedes them.
    while (!stops(pos) && is_closing(at(pos).code_point))
        pos += at(pos).length;
    Piece piece{pos, pos};
    while (!stops(piece.next) && is_space(at(piece.next).code_point)) {
        piece.next += at(piece.next).length;
    }
    return piece;
}

float TextLayout::width_of(size_t begin, size_t end) {
    if (end <= begin)
        return 0.0f;
    return measurer_->measure(text_.substr(begin, end - begin), size_px_, bold_).x;
}

void TextLayout::add_line(size_t begin, size_t end, float width) {
    lines_.push_back({text_.substr(begin, end - begin), Rect{0.0f, 0.0f, width, line_height_}});
}

void TextLayout::place(const Rect& box, TextAlign align_x, TextAlign align_y) {
    float widest = 0.0f;
    for (const TextLine& line : lines_)
        widest = std::max(widest, line.rect.size.x);
    size_ = {widest, line_height_ * static_cast<float>(lines_.size())};
    // The free space is negative when the text is taller than the box, so centred text sticks out
    // equally at both ends. In a box 100 high, two centred lines of 30 start 20 and 50 below its
    // top.
    const float top = box.top() + align_offset(align_y, box.size.y - size_.y);
    for (size_t i = 0; i < lines_.size(); ++i) {
        Rect& rect = lines_[i].rect;
        rect.position = {box.left() + align_offset(align_x, box.size.x - rect.size.x),
                         top + line_height_ * static_cast<float>(i)};
    }
}

}  // namespace engine
