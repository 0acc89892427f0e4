/*
 * Finds grapheme and word boundaries in UTF-16 text from one property byte per code point, looked
 * up in a sorted table of runs. breaksAt() judges a single gap between two code points, and the
 * grapheme functions walk from gap to gap asking it, within a capped distance. The word functions
 * instead compare the classes of neighbouring characters. Nothing is kept between calls, and an
 * unpaired surrogate is treated as a code point of its own.
 */
#include "platform/text_segments.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace platform {
namespace {

// A run reaches from first up to the next entry's first, so the table must be sorted and begin at
// 0 for each lookup to find an entry. In value, the low four bits are the Break, 0x10 marks a
// pictograph, the two bits from 5 up are the WordClass and 0x80 marks a nonspacing mark.
struct Run {
    char32_t first;
    std::uint8_t value;
};

constexpr Run runs[] = {
#include "platform/text_segment_table.inc"
};

// The grapheme cluster break property, in the table's order.
enum class Break : std::uint8_t {
    Other, CR, LF, Control, Extend, ZWJ, RegionalIndicator, Prepend, SpacingMark, L, V, T, LV, LVT
};

// How far back a rule looks and how long a cluster may grow: clusters of real text are a
// handful of code units; a pasted run of thousands of marks is cut, not scanned.
constexpr std::size_t lookBehind = 128;
constexpr std::size_t longestCluster = 256;

std::uint8_t valueOf(char32_t c)
{
    if (c < 0x80) {
        // Built at compile time in one pass over the sorted runs, so ASCII text needs no binary
        // search.
        static constexpr auto ascii = [] {
            struct Table {
                std::uint8_t values[0x80] {};
            } table;
            std::size_t run = 0;
            for (char32_t code = 0; code < 0x80; ++code) {
                while (run + 1 < std::size(runs) && runs[run + 1].first <= code)
                    ++run;
                table.values[code] = runs[run].value;
            }
            return table;
        }();
        return ascii.values[c];
    }
    // Finds the first run starting beyond c; the one before it holds c. With runs starting at 10,
    // 20 and 30, code 25 finds 30 and so uses the run from 20.
    const Run* after = std::upper_bound(std::begin(runs), std::end(runs), c,
                                        [](char32_t code, const Run& run) { return code < run.first; });
    return (after - 1)->value;
}

Break breakOf(char32_t c) { return Break(valueOf(c) & 0x0F); }
bool isPictographic(char32_t c) { return valueOf(c) & 0x10; }

bool isHigh(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLow(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

// The code point starting at `at`, and the one ending at `at`.
char32_t at(std::u16string_view text, std::size_t i)
{
    const char16_t u = text[i];
    if (isHigh(u) && i + 1 < text.size() && isLow(text[i + 1]))
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    return u;
}

// Needs i >= 1; at 0 the subtraction would wrap.
std::size_t codePointBefore(std::u16string_view text, std::size_t i)
{
    if (i >= 2 && isLow(text[i - 1]) && isHigh(text[i - 2]))
        return i - 2;
    return i - 1;
}

std::size_t codePointAfter(std::u16string_view text, std::size_t i)
{
    if (i + 1 < text.size() && isHigh(text[i]) && isLow(text[i + 1]))
        return i + 2;
    return i + 1;
}

bool insideSurrogatePair(std::u16string_view text, std::size_t i)
{
    return i > 0 && i < text.size() && isLow(text[i]) && isHigh(text[i - 1]);
}

// Whether a cluster may break between the code point ending at `i` and the one starting there.
bool breaksAt(std::u16string_view text, std::size_t i)
{
    // Needs 0 < i < text.size(), since a code point is read on each side of the gap. Callers
    // handle the ends of the text themselves.
    const std::size_t beforeStart = codePointBefore(text, i);
    const char32_t before = at(text, beforeStart);
    const char32_t after = at(text, i);
    const Break b = breakOf(before);
    const Break a = breakOf(after);
    // Comes before the control rules, which would otherwise split the pair.
    if (b == Break::CR && a == Break::LF)
        return false;
    if (b == Break::CR || b == Break::LF || b == Break::Control)
        return true;
    if (a == Break::CR || a == Break::LF || a == Break::Control)
        return true;
    // This rule and the next two keep the parts of a Hangul syllable together: leading consonants,
    // then vowels, then trailing consonants.
    if (b == Break::L && (a == Break::L || a == Break::V || a == Break::LV || a == Break::LVT))
        return false;
    if ((b == Break::LV || b == Break::V) && (a == Break::V || a == Break::T))
        return false;
    if ((b == Break::LVT || b == Break::T) && a == Break::T)
        return false;
    // These attach to whatever comes before. The control rules have already returned, so a mark
    // after a line break starts a cluster of its own.
    if (a == Break::Extend || a == Break::ZWJ || a == Break::SpacingMark)
        return false;
    if (b == Break::Prepend)
        return false;
    const std::size_t limit = i > lookBehind ? i - lookBehind : 0;
    if (b == Break::ZWJ && isPictographic(after)) {
        // A pictograph, any extenders, the joiner: an emoji sequence goes on.
        std::size_t p = beforeStart;
        while (p > limit) {
            const std::size_t q = codePointBefore(text, p);
            const char32_t c = at(text, q);
            if (breakOf(c) == Break::Extend) {
                p = q;
                continue;
            }
            // Reached at the first code point that is not an extender. For pictograph, U+FE0F,
            // joiner, pictograph, the walk skips U+FE0F, finds the first pictograph and reports no
            // break; a letter before the joiner gives a break.
            return !isPictographic(c);
        }
        // The text's start or the look-behind limit came before any pictograph, so nothing joins.
        return true;
    }
    if (b == Break::RegionalIndicator && a == Break::RegionalIndicator) {
        // Flags pair their indicators from the start of the run.
        std::size_t count = 0;
        std::size_t p = i;
        while (p > limit) {
            const std::size_t q = codePointBefore(text, p);
            if (breakOf(at(text, q)) != Break::RegionalIndicator)
                break;
            ++count;
            p = q;
        }
        // The count includes the indicator just before the gap. In a run of four, the gaps have 1,
        // 2 and 3 before them, so only the middle one breaks, giving two flags.
        return count % 2 == 0;
    }
    return true;
}

WordClass classAt(std::u16string_view text, std::size_t i) { return wordClassOf(at(text, i)); }

} // namespace

bool isGraphemeBoundary(std::u16string_view text, std::size_t position)
{
    // The ends of the text are boundaries by definition, and returning here keeps breaksAt()
    // within its range.
    if (position == 0 || position >= text.size())
        return true;
    if (insideSurrogatePair(text, position))
        return false;
    return breaksAt(text, position);
}

std::size_t nextGraphemeBoundary(std::u16string_view text, std::size_t position)
{
    if (position >= text.size())
        return text.size();
    // A letter followed by 1000 combining marks, started from 0, is cut at 256. The result may
    // pass the limit by one unit, because p moves by whole code points and does not split a pair.
    const std::size_t limit = std::min(text.size(), position + longestCluster);
    std::size_t p = codePointAfter(text, position);
    while (p < limit && !breaksAt(text, p))
        p = codePointAfter(text, p);
    return p;
}

std::size_t previousGraphemeBoundary(std::u16string_view text, std::size_t position)
{
    position = std::min(position, text.size());
    if (position == 0)
        return 0;
    const std::size_t limit = position > longestCluster ? position - longestCluster : 0;
    // One code point is taken before any test, so the result is less than position whenever
    // position is above 0.
    std::size_t p = codePointBefore(text, position);
    while (p > limit && !breaksAt(text, p))
        p = codePointBefore(text, p);
    return p;
}

WordClass wordClassOf(char32_t c) { return WordClass((valueOf(c) >> 5) & 0x03); }

bool isNonspacingMark(char32_t c) { return valueOf(c) & 0x80; }

namespace {

// The class of the run a position's character belongs to: a format character takes that of
// the next character that is not one (or Other at the end of the text).
WordClass runClassFrom(std::u16string_view text, std::size_t i)
{
    while (i < text.size()) {
        const WordClass c = classAt(text, i);
        if (c != WordClass::Format)
            return c;
        i = codePointAfter(text, i);
    }
    return WordClass::Other;
}

bool continues(WordClass c, WordClass run) { return c == run || c == WordClass::Format; }

} // namespace

std::size_t nextWordStart(std::u16string_view text, std::size_t position)
{
    std::size_t p = std::min(position, text.size());
    if (p < text.size()) {
        // From 1 in "ab  cd", the run ends at 2 and the spaces at 4, the start of "cd". From a
        // space, only the second loop moves.
        const WordClass run = runClassFrom(text, p);
        if (run != WordClass::Space)
            while (p < text.size() && continues(classAt(text, p), run))
                p = codePointAfter(text, p);
    }
    while (p < text.size() && classAt(text, p) == WordClass::Space)
        p = codePointAfter(text, p);
    return p;
}

std::size_t previousWordStart(std::u16string_view text, std::size_t position)
{
    std::size_t p = std::min(position, text.size());
    // Spaces just before the position are passed first, so from the end of "ab cd " this goes to
    // 5, and the run before it leads back to 3.
    while (p > 0 && classAt(text, codePointBefore(text, p)) == WordClass::Space)
        p = codePointBefore(text, p);
    if (p == 0)
        return 0;
    // The run's class is that of its last character that is not a format character.
    std::size_t q = p;
    // Starting as Format makes the loop below read at least one character.
    WordClass run = WordClass::Format;
    while (q > 0 && run == WordClass::Format) {
        q = codePointBefore(text, q);
        run = classAt(text, q);
    }
    if (run == WordClass::Format)
        return 0;
    while (p > 0 && continues(classAt(text, codePointBefore(text, p)), run))
        p = codePointBefore(text, p);
    return p;
}

WordRange wordAt(std::u16string_view text, std::size_t position)
{
    if (text.empty())
        return {};
    // A position at or past the end uses the last character, so a click beyond the text selects
    // the last run.
    std::size_t start = std::min(position, text.size() - 1);
    // Otherwise the class would be read from half a pair.
    if (insideSurrogatePair(text, start))
        --start;
    const WordClass run = runClassFrom(text, start);
    // Taken before start moves back, so the two scans grow outwards from the same character:
    // position 4 in "ab cd" begins as [4, 5) and becomes [3, 5). On a space, the run of spaces is
    // what gets selected.
    std::size_t end = codePointAfter(text, start);
    while (start > 0 && continues(classAt(text, codePointBefore(text, start)), run))
        start = codePointBefore(text, start);
    while (end < text.size() && continues(classAt(text, end), run))
        end = codePointAfter(text, end);
    return {start, end};
}

} // namespace platform
