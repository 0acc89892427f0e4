/*
 * Shapes one line of text once, in the constructor, and answers every later question from what
 * that left behind. The constructor cleans the text, works out the visual order of the positions,
 * then has Uniscribe analyse the line and notes where a caret may stand. The const methods only
 * read these results. Empty text leaves the analysis null, which the methods that use it test for
 * first. The analysis stays tied to the DC it was made with, so that DC must outlive the line.
 */
#include "platform/win32/shaped_line.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace platform::win32 {
namespace {

bool shownAsSpace(char16_t c)
{
    // A tab (0x09) passes through; 0x2028 and 0x2029 are the line and paragraph separators, 0xFFFC
    // the object replacement character.
    return (c < 0x20 && c != 0x09) || c == 0x7F || c == 0x2028 || c == 0x2029 || c == 0xFFFC;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// Every position of `text`, in the order a caret meets them across the line from the left.
std::vector<int> positionsLeftToRight(std::u16string_view text, bool rightToLeft)
{
    const int n = static_cast<int>(text.size());
    if (n == 0)
        return {0};
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    state.uBidiLevel = rightToLeft ? 1 : 0;
    // Uniscribe adds a closing item whose iCharPos is the text's length, so it is told of one
    // entry fewer than the buffer has. That closing item is what makes items[item + 1] below valid
    // for the last run.
    std::vector<SCRIPT_ITEM> items(static_cast<std::size_t>(n) + 2);
    int count = 0;
    while (ScriptItemize(reinterpret_cast<const wchar_t*>(text.data()), n, static_cast<int>(items.size()) - 1,
                         &control, &state, items.data(), &count)
           == E_OUTOFMEMORY)
        items.resize(items.size() * 2);
    std::vector<BYTE> levels(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        levels[static_cast<std::size_t>(i)] = static_cast<BYTE>(items[static_cast<std::size_t>(i)].a.s.uBidiLevel);
    // Entry i is the logical index of the run shown i-th from the left. An empty result tells the
    // constructor to fall back to plain reading order.
    std::vector<int> visualToLogical(static_cast<std::size_t>(count));
    if (count == 0 || FAILED(ScriptLayout(count, levels.data(), visualToLogical.data(), nullptr)))
        return {};
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(n) + 1);
    for (const int item : visualToLogical) {
        const int from = items[static_cast<std::size_t>(item)].iCharPos;
        const int to = items[static_cast<std::size_t>(item) + 1].iCharPos;
        // An odd level is a right-to-left run, so its positions are listed downwards. With two
        // Latin letters and then two Hebrew ones, left to right, the runs are [0,2) and [2,4) and
        // the order is 0, 1, 4, 3, 2.
        if (levels[static_cast<std::size_t>(item)] & 1) {
            if (to == n)
                order.push_back(n);
            for (int p = to - 1; p >= from; --p)
                order.push_back(p);
        } else {
            for (int p = from; p < to; ++p)
                order.push_back(p);
            if (to == n)
                order.push_back(n);
        }
    }
    return order;
}

} // namespace

ShapedLine::ShapedLine(HDC dc, std::u16string_view text, bool rightToLeft)
    : text_(text), rightToLeft_(rightToLeft)
{
    // Done before any measuring, one code unit for one, so the order, the stops and the drawing
    // all speak of the same text.
    for (char16_t& c : text_)
        if (shownAsSpace(c))
            c = u' ';
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    height_ = metrics.tmHeight;
    const int n = length();
    stops_.assign(static_cast<std::size_t>(n) + 1, true);
    leftToRight_ = positionsLeftToRight(text_, rightToLeft);
    if (leftToRight_.size() != stops_.size()) { // not every position in it: reading order instead
        leftToRight_.resize(stops_.size());
        for (int p = 0; p <= n; ++p)
            leftToRight_[static_cast<std::size_t>(p)] = rightToLeft ? n - p : p;
    }
    // The inverse of leftToRight_: leftToRight_[visualIndex_[p]] is p.
    visualIndex_.assign(stops_.size(), 0);
    for (std::size_t i = 0; i < leftToRight_.size(); ++i)
        visualIndex_[static_cast<std::size_t>(leftToRight_[i])] = static_cast<int>(i);
    // An empty line keeps its measured height, so a caret can still be sized, and its single stop
    // at 0.
    if (n == 0)
        return;

    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    state.uBidiLevel = rightToLeft ? 1 : 0;
    // SSA_GLYPHS produces the glyphs and positions that the caret queries and drawing need;
    // SSA_FALLBACK lets another font supply characters this one lacks.
    const DWORD flags = SSA_GLYPHS | SSA_FALLBACK | (rightToLeft ? SSA_RTL : 0);
    const HRESULT result = ScriptStringAnalyse(dc, reinterpret_cast<const wchar_t*>(text_.data()), n,
                                               n * 3 / 2 + 16, -1, flags, 0, &control, &state, nullptr,
                                               nullptr, nullptr, &analysis_);
    if (FAILED(result))
        throw std::runtime_error("Uniscribe could not shape the text");
    if (const SIZE* size = ScriptString_pSize(analysis_))
        width_ = size->cx;
    // Starts at 1 because both ends of the line stay stops, as first assigned; the searches in
    // positionAt rely on that to finish.
    if (const SCRIPT_LOGATTR* attributes = ScriptString_pLogAttr(analysis_))
        for (int i = 1; i < n; ++i)
            stops_[static_cast<std::size_t>(i)] = attributes[i].fCharStop != 0;
    // Never between the halves of a character, whatever the script engine made of it.
    for (int i = 1; i < n; ++i)
        if (isLowSurrogate(text_[static_cast<std::size_t>(i)]) && isHighSurrogate(text_[static_cast<std::size_t>(i - 1)]))
            stops_[static_cast<std::size_t>(i)] = false;
}

ShapedLine::~ShapedLine()
{
    if (analysis_)
        ScriptStringFree(&analysis_);
}

int ShapedLine::caretX(int position) const
{
    if (!analysis_)
        return 0;
    position = std::clamp(position, 0, length());
    int x = 0;
    // No character follows the end, so the last one is asked for its trailing edge instead.
    if (position < length())
        ScriptStringCPtoX(analysis_, position, FALSE, &x);
    else
        ScriptStringCPtoX(analysis_, position - 1, TRUE, &x);
    return x;
}

bool ShapedLine::isCaretStop(int position) const
{
    return position >= 0 && position <= length() && stops_[static_cast<std::size_t>(position)];
}

int ShapedLine::visualNeighbour(int position, bool toTheLeft) const
{
    position = std::clamp(position, 0, length());
    // One step along leftToRight_. In the order 0, 1, 4, 3, 2, the right-hand neighbour of 1 is 4,
    // and 2 has none, so it returns itself.
    const int index = visualIndex_[static_cast<std::size_t>(position)] + (toTheLeft ? -1 : 1);
    if (index < 0 || index > length())
        return position;
    return leftToRight_[static_cast<std::size_t>(index)];
}

int ShapedLine::positionAt(int x) const
{
    if (!analysis_)
        return 0;
    if (x >= 0 && x < width_) {
        int character = 0;
        int trailing = 0;
        if (SUCCEEDED(ScriptStringXtoCP(analysis_, x, &character, &trailing)) && character >= 0
            && character < length()) {
            // trailing is 0 when x falls on the leading half of the character, so the sum is the
            // position on the nearer side.
            int position = character + trailing;
            // Inside a cluster: to its nearer end.
            if (!isCaretStop(position)) {
                int before = position;
                while (before > 0 && !isCaretStop(before))
                    --before;
                int after = position;
                while (after < length() && !isCaretStop(after))
                    ++after;
                // Compares distances on the screen, not in code units; a tie goes to the earlier
                // position.
                position = std::abs(caretX(before) - x) <= std::abs(caretX(after) - x) ? before : after;
            }
            return position;
        }
    }
    // Off the line: the stop whose caret is nearest.
    int best = 0;
    // Carets are compared one by one because in mixed text either end of the line may belong to
    // any position. Of equally near stops the first in reading order wins.
    int bestDistance = std::numeric_limits<int>::max();
    for (int p = 0; p <= length(); ++p) {
        if (!isCaretStop(p))
            continue;
        const int distance = std::abs(caretX(p) - x);
        if (distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<std::pair<int, int>> ShapedLine::spans(int from, int to) const
{
    std::vector<std::pair<int, int>> pieces;
    if (!analysis_)
        return pieces;
    from = std::clamp(from, 0, length());
    // A reversed range becomes empty and gives no spans.
    to = std::clamp(to, from, length());
    for (int i = from; i < to; ++i) {
        int leading = 0;
        int trailing = 0;
        ScriptStringCPtoX(analysis_, i, FALSE, &leading);
        ScriptStringCPtoX(analysis_, i, TRUE, &trailing);
        // In a right-to-left character the leading edge is the right one, so the pair is put in
        // screen order.
        pieces.emplace_back(std::min(leading, trailing), std::max(leading, trailing));
    }
    std::sort(pieces.begin(), pieces.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& piece : pieces) {
        // Touching pieces join: (0,5) and (5,9) become (0,9). A selection crossing a change of
        // direction can leave a gap, and then stays in separate spans.
        if (!merged.empty() && piece.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, piece.second);
        else
            merged.push_back(piece);
    }
    return merged;
}

void ShapedLine::draw(HDC dc, int x, int y, const RECT& clip) const
{
    if (!analysis_)
        return;
    // Clipped by the DC rather than by ETO_CLIPPED, which wine's ScriptStringOut lets
    // glyphs outside the rectangle past.
    const int saved = SaveDC(dc);
    // ScriptStringOut takes no DC; it draws on the one the line was shaped with, so `dc` must be
    // that one for the clip and the text colour to apply.
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    ScriptStringOut(analysis_, x, y, 0, nullptr, 0, 0, FALSE);
    RestoreDC(dc, saved);
}

} // namespace platform::win32
