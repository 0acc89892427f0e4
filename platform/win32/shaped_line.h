// One line of a text box's text shaped by Uniscribe in a reading order, with what editing
// needs of it: its width, the caret's x at each position, the position under an x, the
// places a caret may stand, the stops next to one on the screen, and the spans a selection
// covers.
//
// A box shapes only the slice of its text that can show, so this is never the whole of a
// long text. Positions are offsets into the shaped text; x runs from the line's left edge.
#pragma once

#include <windows.h>
#include <usp10.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::win32 {

class ShapedLine {
public:
    // Shapes `text` in the font selected into `dc`. Characters a font shows as boxes
    // (controls, separators) are shaped as spaces, positions unchanged.
    ShapedLine(HDC dc, std::u16string_view text, bool rightToLeft);
    ~ShapedLine();
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;

    int length() const { return static_cast<int>(text_.size()); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Where a caret at a position (0 to length) stands: at the leading edge of the
    // character after it, or at the end the trailing edge of the last one.
    int caretX(int position) const;
    // The caret position nearest to x.
    int positionAt(int x) const;
    // True where a caret may stand: not inside a character of two code units or a cluster.
    bool isCaretStop(int position) const;

    // The caret stop next to a position on the screen, to its left or right; the position
    // itself at that end of the line. The stops, from left to right, are each run's positions
    // in the run's direction, the line's end with the run of its last character (after it
    // left to right, before it right to left): every position is met once across the line.
    int visualNeighbour(int position, bool toTheLeft) const;

    // The x spans (left, right) the characters [from, to) cover, in screen order.
    std::vector<std::pair<int, int>> spans(int from, int to) const;

    // Draws the line with its left edge at x and its top at y in the DC's text colour;
    // only what falls in `clip` is touched.
    void draw(HDC dc, int x, int y, const RECT& clip) const;

private:
    std::u16string text_; // as shaped
    SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
    std::vector<bool> stops_; // length + 1 entries
    std::vector<int> leftToRight_; // every position, in the order of the stops across the line
    std::vector<int> visualIndex_; // each position's place in leftToRight_
    int width_ = 0;
    int height_ = 0;
    bool rightToLeft_ = true;
};

} // namespace platform::win32
