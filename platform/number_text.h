// The run-time conversions between a control's text and a double.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class ConversionStatus { Ok, Empty, NotANumber, Overflow };

struct Conversion {
    ConversionStatus status = ConversionStatus::Ok;
    double value = 0.0; // meaningful only when status is Ok
};

// Reads a decimal number, optionally signed and with an exponent. Digits may be ASCII,
// Arabic-Indic or Extended Arabic-Indic, the separator '.' or U+066B. White space and the
// marks LRM, RLM and ALM around the number are ignored; a text holding a direction
// embedding, override or isolate is not a number. The value is correctly rounded, and the
// text is read in place, however long.
Conversion textToNumber(std::u16string_view text);

// At most 15 significant digits; fixed notation for decimal exponents -5 to 14, otherwise
// E notation such as 1E+15 or 1.5E-07.
std::u16string numberToText(double value);

} // namespace platform
