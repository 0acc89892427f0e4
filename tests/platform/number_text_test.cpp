/*
 * Checks the conversion of typed text to a double and of a double back to text. Tables fix the
 * accepted forms, the status given for the others and the exact output; longer inputs then test
 * rounding and range where the digits far exceed a double's precision. A final test joins the two
 * directions, sending pseudo-random values through numberToText and textToNumber and comparing the
 * outcome with the C library's own rounding to fifteen digits.
 */
#include "platform/number_text.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

using platform::ConversionStatus;
using platform::numberToText;
using platform::textToNumber;

namespace {

// The value is compared only when the status is Ok; in the other rows its 0 merely fills the
// field.
struct TextCase {
    const char16_t* text;
    ConversionStatus status;
    double value;
};

TEST(TextToNumber, ReadsTheAcceptedFormsAndRejectsTheRest)
{
    // Spaces and the marks U+200E, U+200F and U+061C are dropped at the ends, and a text with
    // nothing else is Empty, not NotANumber. A sign, a point or an exponent without digits is
    // NotANumber. Range is judged on the number as a whole: 1e-400 is Ok and reads as 0, 1e400 is
    // Overflow, and 0e99999999999 is still 0 despite its huge exponent.
    const TextCase cases[] = {
        {u"12", ConversionStatus::Ok, 12},
        {u"  -3.5  ", ConversionStatus::Ok, -3.5},
        {u"+7", ConversionStatus::Ok, 7},
        {u"\u22124", ConversionStatus::Ok, -4},
        {u".5", ConversionStatus::Ok, 0.5},
        {u"5.", ConversionStatus::Ok, 5},
        {u"1e3", ConversionStatus::Ok, 1000},
        {u"2.5E-2", ConversionStatus::Ok, 0.025},
        {u"1e+2", ConversionStatus::Ok, 100},
        {u"\u0661\u0662\u066B\u0665", ConversionStatus::Ok, 12.5},   // Arabic-Indic, U+066B
        {u"\u06F3\u06F4", ConversionStatus::Ok, 34},                  // Extended Arabic-Indic
        {u"\u200F12\u200F", ConversionStatus::Ok, 12},                // pasted with RLM
        {u"\u061C3", ConversionStatus::Ok, 3},
        {u"1e-400", ConversionStatus::Ok, 0},                        // underflow reads as 0
        {u"0e99999999999", ConversionStatus::Ok, 0},
        {u"1.7976931348623157e308", ConversionStatus::Ok, std::numeric_limits<double>::max()},
        {u"", ConversionStatus::Empty, 0},
        {u" \t\u00A0", ConversionStatus::Empty, 0},
        {u"\u200E", ConversionStatus::Empty, 0},
        {u"1e400", ConversionStatus::Overflow, 0},
        {u"-1e400", ConversionStatus::Overflow, 0},
        {u"1.8e308", ConversionStatus::Overflow, 0},
        {u"1e99999999999999999999", ConversionStatus::Overflow, 0},
        {u"1.2.3", ConversionStatus::NotANumber, 0},
        {u"inf", ConversionStatus::NotANumber, 0},
        {u"nan", ConversionStatus::NotANumber, 0},
        {u"0x10", ConversionStatus::NotANumber, 0},
        {u"1,000", ConversionStatus::NotANumber, 0},
        {u"1 2", ConversionStatus::NotANumber, 0},
        {u"abc", ConversionStatus::NotANumber, 0},
        {u"-", ConversionStatus::NotANumber, 0},
        {u".", ConversionStatus::NotANumber, 0},
        {u"1e", ConversionStatus::NotANumber, 0},
        {u"e5", ConversionStatus::NotANumber, 0},
        {u"--1", ConversionStatus::NotANumber, 0},
        {u"1\u200F2", ConversionStatus::NotANumber, 0}, // marks are ignored only around it
        // Embeddings, overrides and isolates reorder what the box shows: "\u202E123"
        // reads 321 on screen, so none of them is skipped.
        {u"\u202E123", ConversionStatus::NotANumber, 0},
        {u"\u202D5\u202C", ConversionStatus::NotANumber, 0},
        {u"\u202A5", ConversionStatus::NotANumber, 0},
        {u"\u202B-8\u202C", ConversionStatus::NotANumber, 0},
        {u"\u20667\u2069", ConversionStatus::NotANumber, 0},
        {u"\u2067\u202B-8\u202C\u2069 ", ConversionStatus::NotANumber, 0},
        {u"\u20689", ConversionStatus::NotANumber, 0},
        {u"12\u202C", ConversionStatus::NotANumber, 0},
        {u"\u202E", ConversionStatus::NotANumber, 0},
        {u"\u200E\u200F\u061C 4 \u061C\u200F\u200E", ConversionStatus::Ok, 4},
    };
    for (const TextCase& c : cases) {
        const std::u16string text = c.text;
        const platform::Conversion result = textToNumber(text);
        EXPECT_EQ(result.status, c.status) << platform::toUtf8(text);
        if (c.status == ConversionStatus::Ok) {
            EXPECT_EQ(result.value, c.value) << platform::toUtf8(text);
        }
    }
}

// Texts far longer than a double's digits: read in place, still correctly rounded.
TEST(TextToNumber, ReadsLongTextsToTheNearestDouble)
{
    struct LongCase {
        std::u16string text;
        ConversionStatus status;
        double value;
    };
    // Long enough that digits and exponent must be weighed together: "1" with 2000 zeros is far
    // beyond a double, yet followed by e-2000 it is exactly 1. Likewise "0." with 2000 zeros and
    // "1e2001" gives 1.
    const std::u16string zeros(2000, u'0');
    // Read as a fraction these ones are 1/9. With an "x" after them the answer must be NotANumber,
    // so the range may not be settled before the last character has been read.
    const std::u16string manyOnes(5'000'000, u'1');
    // 2^53 + 1 lies halfway between two doubles: ties go to the even one, and a digit
    // however far past the kept ones tips it upwards.
    const std::u16string midpoint = u"9007199254740993.";
    // The doubles around the midpoint are 9007199254740992 and 9007199254740994. Zeros after the
    // point leave the tie, which goes to the first; a single 1 after 2000 zeros makes it the
    // second.
    const LongCase cases[] = {
        {zeros + u"12.5", ConversionStatus::Ok, 12.5},
        {u"12.5" + zeros, ConversionStatus::Ok, 12.5},
        {u"1" + zeros + u"e-2000", ConversionStatus::Ok, 1},
        {u"0." + zeros + u"1e2001", ConversionStatus::Ok, 1},
        {u"0." + zeros + u"1", ConversionStatus::Ok, 0},
        {u"1" + zeros, ConversionStatus::Overflow, 0},
        {midpoint + zeros, ConversionStatus::Ok, 9007199254740992.0},
        {midpoint + zeros + u"1", ConversionStatus::Ok, 9007199254740994.0},
        {u"\u0669" + zeros + u"\u066B\u0665e-2000", ConversionStatus::Ok, 9},
        {manyOnes, ConversionStatus::Overflow, 0},
        {u"0." + manyOnes, ConversionStatus::Ok, 1.0 / 9},
        {manyOnes + u"x", ConversionStatus::NotANumber, 0},
        {u"\u202E" + manyOnes, ConversionStatus::NotANumber, 0},
    };
    for (const LongCase& c : cases) {
        // Only the first 24 characters and the length go into the message, so that a failure does
        // not print millions of digits.
        const std::string shown = platform::toUtf8(c.text.substr(0, 24)) + "... ("
            + std::to_string(c.text.size()) + " characters)";
        const platform::Conversion result = textToNumber(c.text);
        EXPECT_EQ(result.status, c.status) << shown;
        if (c.status == ConversionStatus::Ok) {
            EXPECT_EQ(result.value, c.value) << shown;
        }
    }
}

TEST(TextToNumber, KeepsTheSignOfZero)
{
    // Tested with signbit because -0.0 == 0.0 is true, so comparing values would not notice a lost
    // sign. The second text gets its zero through underflow and must keep the sign as well.
    EXPECT_TRUE(std::signbit(textToNumber(u"-0").value));
    EXPECT_TRUE(std::signbit(textToNumber(u"-1e-400").value));
}

TEST(NumberToText, WritesFifteenSignificantDigitsInTheAgreedForm)
{
    // Whether an exponent is written depends on the value after rounding to fifteen digits:
    // 999999999999999.4 stays 999999999999999, but 999999999999999.9 rounds up to sixteen digits
    // and becomes 1E+15. At the small end 0.00001 is written out and 0.000001 is 1E-06, with at
    // least two exponent digits. Negative zero loses its sign here, unlike in textToNumber.
    const std::pair<double, const char*> cases[] = {
        {15, "15"},
        {-9, "-9"},
        {0.25, "0.25"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {36, "36"},
        {0.00001, "0.00001"},
        {0.000001, "1E-06"},
        {1.5e-7, "1.5E-07"},
        {123456789012345, "123456789012345"},
        {999999999999999.4, "999999999999999"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {-2.5e100, "-2.5E+100"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {5e-324, "4.94065645841247E-324"},
        {-0.0, "0"},
        {0.0, "0"},
        {100, "100"},
        {1e14, "100000000000000"},
        {12.5, "12.5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(platform::toUtf8(numberToText(value)), text) << value;
}

TEST(NumberToText, RoundTripsToTheValueRoundedToFifteenDigits)
{
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int i = 0; i < 2000; ++i) {
        // Scales by a power of two, so the largest magnitude is 10 * 2^300, about 2E+91, well
        // inside the range of a double: neither direction should meet an overflow.
        const double value = std::ldexp(mantissa(random), exponent(random));
        const std::u16string text = numberToText(value);
        const platform::Conversion back = textToNumber(text);
        // ASSERT ends the test at the first text that is not read back, as its value would mean
        // nothing in the comparison below.
        ASSERT_EQ(back.status, ConversionStatus::Ok) << platform::toUtf8(text);
        char expected[64];
        // One digit before the point and fourteen after it make the same fifteen significant
        // digits that numberToText keeps. strtod then gives the nearest double to that decimal,
        // which is the expected value, not the original one.
        std::snprintf(expected, sizeof expected, "%.14e", value);
        EXPECT_EQ(back.value, std::strtod(expected, nullptr)) << platform::toUtf8(text);
    }
}

} // namespace
