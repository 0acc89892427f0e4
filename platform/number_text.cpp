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

bool isIgnorableAround(char16_t c)
{
    // Direction marks that pasting from right-to-left text brings along.
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069) || isSpace(c);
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

    // Normalise to the ASCII form std::from_chars reads, checking the grammar on the way.
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(end - begin));
    const char16_t* p = begin;
    if (*p == u'-' || *p == 0x2212) {
        ascii += '-';
        ++p;
    } else if (*p == u'+') {
        ++p;
    }
    std::string integerPart;
    std::string fractionPart;
    bool seenSeparator = false;
    for (; p != end; ++p) {
        const int d = digitValue(*p);
        if (d >= 0) {
            (seenSeparator ? fractionPart : integerPart) += static_cast<char>('0' + d);
        } else if ((*p == u'.' || *p == 0x066B) && !seenSeparator) {
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (integerPart.empty() && fractionPart.empty())
        return {ConversionStatus::NotANumber};
    ascii += integerPart.empty() ? "0" : integerPart;
    if (!fractionPart.empty())
        ascii += '.' + fractionPart;

    // Decimal exponent of the leading significant digit: tells an overflow from an
    // underflow when from_chars finds the value out of range.
    const std::size_t firstInteger = integerPart.find_first_not_of('0');
    const std::size_t firstFraction = fractionPart.find_first_not_of('0');
    const bool nonZero = firstInteger != std::string::npos || firstFraction != std::string::npos;
    const std::int64_t leadExponent = firstInteger != std::string::npos
        ? static_cast<std::int64_t>(integerPart.size() - firstInteger - 1)
        : -static_cast<std::int64_t>(firstFraction + 1);

    std::int64_t exponent = 0;
    if (p != end && (*p == u'e' || *p == u'E')) {
        ascii += 'e';
        ++p;
        bool negative = false;
        if (p != end && (*p == u'+' || *p == u'-' || *p == 0x2212)) {
            negative = *p != u'+';
            ascii += negative ? '-' : '+';
            ++p;
        }
        std::size_t exponentDigits = 0;
        for (; p != end; ++p) {
            const int d = digitValue(*p);
            if (d < 0)
                break;
            ascii += static_cast<char>('0' + d);
            ++exponentDigits;
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + d;
        }
        if (exponentDigits == 0)
            return {ConversionStatus::NotANumber};
        if (negative)
            exponent = -exponent;
    }
    if (p != end)
        return {ConversionStatus::NotANumber};

    double value = 0.0;
    const auto [last, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (last != ascii.data() + ascii.size())
        return {ConversionStatus::NotANumber};
    if (error == std::errc::result_out_of_range) {
        // from_chars reports underflow the same way; a tiny magnitude reads as zero.
        if (nonZero && leadExponent + exponent > 0)
            return {ConversionStatus::Overflow};
        value = ascii.front() == '-' ? -0.0 : 0.0;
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
