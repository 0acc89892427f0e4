// Grapheme clusters and words in UTF-16 text, from the Unicode character database's tables,
// without a toolkit. Clusters are the extended grapheme clusters of the Unicode text
// segmentation rules; a word is a run of letters, marks and digits (and the connector '_'),
// with format characters such as ZWNJ inside it.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The boundaries are found from a bounded stretch of text around the position, so a step is
// as fast in megabytes as in a word; a cluster longer than that stretch is cut.
std::size_t nextGraphemeBoundary(std::u16string_view text, std::size_t position);
std::size_t previousGraphemeBoundary(std::u16string_view text, std::size_t position);
bool isGraphemeBoundary(std::u16string_view text, std::size_t position);

// Format characters (LRM, ZWNJ, ...) join the run they stand in.
enum class WordClass { Other, Word, Space, Format };
WordClass wordClassOf(char32_t c);
bool isNonspacingMark(char32_t c);

// The start of the next word, or of this word or the one before, as moving by words goes.
std::size_t nextWordStart(std::u16string_view text, std::size_t position);
std::size_t previousWordStart(std::u16string_view text, std::size_t position);
// The run of one class that holds the character at the position (the one before it at the
// end of the text).
struct WordRange {
    std::size_t start = 0;
    std::size_t end = 0;
};
WordRange wordAt(std::u16string_view text, std::size_t position);

} // namespace platform
