/*
 * Checks the text segmentation functions on UTF-16 text, where positions are counted in code
 * units. Cluster boundaries are compared with a data file by walking forward, walking backward and
 * asking about each position, so the three functions must agree with each other as well as with
 * the file. Word movement and word lookup are checked against small tables worked out by hand, and
 * a huge cluster checks that one step stays bounded.
 */
#include "platform/text_segments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Code points from 0x10000 up become a surrogate pair: U+1D7D8 leaves 0xD7D8 after the
// subtraction, whose upper bits give 0xD835 and lower ten bits 0xDFD8. Boundaries in the tests
// therefore count such a character as two.
void appendUtf16(std::u16string& text, char32_t c)
{
    if (c >= 0x10000) {
        text.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
        text.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        text.push_back(char16_t(c));
    }
}

// Every case of the Unicode consortium's own test of cluster boundaries: its lines give code
// points with ÷ (a boundary) or × (none) between them.
TEST(TextSegments, GraphemeClustersAsTheUnicodeTestFileHasThem)
{
    std::ifstream file(GRAPHEME_BREAK_TEST_FILE);
    ASSERT_TRUE(file) << "from the unicode-data package: " << GRAPHEME_BREAK_TEST_FILE;
    std::string line;
    int cases = 0;
    while (std::getline(file, line)) {
        // With no '#' in the line, find gives npos and substr keeps the whole line. A line that
        // starts with '#' becomes empty and is skipped.
        line = line.substr(0, line.find('#'));
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::string word;
        std::u16string text;
        std::vector<std::size_t> boundaries;
        while (words >> word) {
            if (word == "\xC3\xB7") // ÷
                boundaries.push_back(text.size());
            else if (word != "\xC3\x97") // ×
                appendUtf16(text, char32_t(std::stoul(word, nullptr, 16)));
        }
        ++cases;
        // Position 0 is put in by hand, as the file marks a boundary before the first character.
        // Each call must move on, or the loop would not end.
        std::vector<std::size_t> forward {0};
        while (forward.back() < text.size())
            forward.push_back(platform::nextGraphemeBoundary(text, forward.back()));
        EXPECT_EQ(forward, boundaries) << line;
        std::vector<std::size_t> backward {text.size()};
        while (backward.front() > 0)
            backward.insert(backward.begin(), platform::previousGraphemeBoundary(text, backward.front()));
        EXPECT_EQ(backward, boundaries) << line;
        for (std::size_t i = 0; i <= text.size(); ++i)
            EXPECT_EQ(platform::isGraphemeBoundary(text, i), std::count(boundaries.begin(), boundaries.end(), i) == 1)
                << line << " at " << i;
    }
    // A file that opens but yields few or no cases would otherwise pass without checking anything.
    EXPECT_GT(cases, 500);
}

TEST(TextSegments, WordsAreRunsOfLettersMarksAndDigits)
{
    // Both functions are asked from the same position. In "ab  ,cd" from 4, the comma, the next
    // start is 5 and the previous is 0, because the blanks at 2 and 3 start nothing.
    const struct {
        std::u16string text;
        std::size_t from;
        std::size_t next;
        std::size_t previous;
    } cases[] = {
        {u"ab cd", 0, 3, 0},
        {u"ab cd", 5, 5, 3},
        {u"ab  ,cd", 0, 4, 0},
        {u"ab  ,cd", 4, 5, 0},
        {u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645", 0, 6, 0},
        {u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645", 9, 9, 6},
        // Vowel signs and Arabic-Indic digits are inside the word; ZWNJ and LRM join it too.
        {u"\u0628\u064E\u0661\u0662 x", 0, 5, 0},
        {u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 x", 0, 9, 0},
        {u"4\u200E2 x", 5, 5, 4},
        {u"4\u200E2 x", 4, 5, 0},
        {u"a_b-c", 0, 3, 0},
        {u"\U0001D7D8\U0001D7D9 z", 0, 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::nextWordStart(c.text, c.from), c.next) << c.from;
        EXPECT_EQ(platform::previousWordStart(c.text, c.from), c.previous) << c.from;
    }
    const std::u16string text = u"12 \u0628\u064E\u0643 ..";
    const auto range = [&](std::size_t at) {
        const platform::WordRange word = platform::wordAt(text, at);
        return std::pair {word.start, word.end};
    };
    EXPECT_EQ(range(0), std::pair(std::size_t(0), std::size_t(2)));
    EXPECT_EQ(range(4), std::pair(std::size_t(3), std::size_t(6)));
    EXPECT_EQ(range(2), std::pair(std::size_t(2), std::size_t(3)));
    // The text is 9 units long, so 99 lies past its end and gives the last run, the two dots at 7
    // to 9.
    EXPECT_EQ(range(99), std::pair(std::size_t(7), std::size_t(9)));
}

// A run of marks pasted in by the thousand is cut into clusters, never scanned whole on
// every step.
TEST(TextSegments, AnEndlessClusterIsCut)
{
    std::u16string text = u"a";
    text.append(100'000, u'\u0301');
    const std::size_t next = platform::nextGraphemeBoundary(text, 0);
    EXPECT_GT(next, 1u);
    EXPECT_LT(next, 1000u);
    const std::size_t previous = platform::previousGraphemeBoundary(text, text.size());
    EXPECT_LT(previous, text.size());
    EXPECT_GT(previous, text.size() - 1000);
}

} // namespace
