#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace platform {
namespace {

// Unicode's separators (Zs, Zl, Zp) and the control characters that act as spaces.
bool isSpace(char16_t c)
{
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0
        || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029
        || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Direction marks that pasting from right-to-left text brings along. They only give
// neutral characters a direction and move nothing; the embeddings, overrides and isolates
// (U+202A-U+202E, U+2066-U+2069) reorder what the box shows, so a text holding one is
// not read as the number it seems to be.
bool isIgnorableAround(char16_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || isSpace(c);
}

int digitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= 0x0660 && c <= 0x0669)
        return c - 0x0660;
    if (c >= 0x06F0 && c <= 0x06F9)
        return c - 0x06F0;
    return -1;
}

// Significant digits kept for rounding: a double or a midpoint between two doubles has at
// most 768 of them, so past these a digit only matters as zero or not, and a box holding
// megabytes of digits costs no more than a short number.
constexpr std::size_t keptDigits = 800;

} // namespace

Conversion textToNumber(std::u16string_view text)
{
    const char16_t* begin = text.data();
    const char16_t* end = begin + text.size();
    while (begin != end && isIgnorableAround(*begin))
        ++begin;
    while (end != begin && isIgnorableAround(end[-1]))
        --end;
    if (begin == end)
        return {ConversionStatus::Empty};

    const char16_t* p = begin;
    bool negative = false;
    if (*p == u'-' || *p == 0x2212) {
        negative = true;
        ++p;
    } else if (*p == u'+') {
        ++p;
    }

    // The value is significand × 10^scale; leading zeros are not kept.
    std::string significand;
    std::int64_t scale = 0;
    bool anyDigit = false;
    bool seenSeparator = false;
    bool droppedNonZero = false;
    for (; p != end; ++p) {
        const int d = digitValue(*p);
        if (d >= 0) {
            anyDigit = true;
            if (significand.empty() && d == 0) {
                scale -= seenSeparator ? 1 : 0;
            } else if (significand.size() < keptDigits) {
                significand += static_cast<char>('0' + d);
                scale -= seenSeparator ? 1 : 0;
            } else {
                droppedNonZero = droppedNonZero || d != 0;
                scale += seenSeparator ? 0 : 1;
            }
        } else if ((*p == u'.' || *p == 0x066B) && !seenSeparator) {
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return {ConversionStatus::NotANumber};

    std::int64_t exponent = 0;
    if (p != end && (*p == u'e' || *p == u'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == u'+' || *p == u'-' || *p == 0x2212)) {
            negativeExponent = *p != u'+';
            ++p;
        }
        std::size_t exponentDigits = 0;
        for (; p != end; ++p) {
            const int d = digitValue(*p);
            if (d < 0)
                break;
            ++exponentDigits;
            if (exponent < 1'000'000'000'000) // far past any double; saturates, never wraps
                exponent = exponent * 10 + d;
        }
        if (exponentDigits == 0)
            return {ConversionStatus::NotANumber};
        if (negativeExponent)
            exponent = -exponent;
    }
    if (p != end)
        return {ConversionStatus::NotANumber};

    const double zero = negative ? -0.0 : 0.0;
    if (significand.empty())
        return {ConversionStatus::Ok, zero};
    if (droppedNonZero) {
        // Stands for the dropped digits: above the kept ones, below the next step up.
        significand += '1';
        --scale;
    }
    scale += exponent;
    // Decimal exponent of the leading digit; beyond these bounds from_chars is not needed.
    const std::int64_t lead = scale + static_cast<std::int64_t>(significand.size()) - 1;
    if (lead > 309)
        return {ConversionStatus::Overflow};
    if (lead < -400)
        return {ConversionStatus::Ok, zero};

    std::string ascii = negative ? "-" : "";
    ascii += significand;
    ascii += 'e';
    ascii += std::to_string(scale);
    double value = 0.0;
    const auto [last, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (last != ascii.data() + ascii.size())
        return {ConversionStatus::NotANumber};
    if (error == std::errc::result_out_of_range) {
        // from_chars reports underflow the same way; a tiny magnitude reads as zero.
        if (lead > 0)
            return {ConversionStatus::Overflow};
        value = zero;
    } else if (error != std::errc()) {
        return {ConversionStatus::NotANumber};
    }
    if (!std::isfinite(value))
        return {ConversionStatus::Overflow};
    return {ConversionStatus::Ok, value};
}

std::u16string numberToText(double value)
{
    if (std::isnan(value))
        return u"NaN";
    if (std::isinf(value))
        return value < 0 ? u"-Infinity" : u"Infinity";
    if (value == 0.0)
        return u"0"; // negative zero too

    // Correctly rounded to 15 significant digits: d.dddddddddddddde±x
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, 14);
    std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    const int exponent = std::stoi(scientific.substr(e + 1));
    std::string digits;
    bool negative = false;
    for (std::size_t i = 0; i < e; ++i) {
        const char c = scientific[i];
        if (c == '-')
            negative = true;
        else if (c != '.')
            digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= -5 && exponent <= 14) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (count <= exponent + 1) {
            out += digits;
            out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
            out += '.';
            out += digits.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    }
    return std::u16string(out.begin(), out.end());
}

} // namespace platform
