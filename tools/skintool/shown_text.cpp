/*
 * Escapes text in a single pass over its UTF-16 units, copying valid surrogate pairs whole and
 * turning whatever could break or reorder a line of output into a visible code.
 */
#include "shown_text.h"

namespace skintool {
namespace {

bool isBidiControl(char16_t c)
{
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Newline, carriage return and tab match here too, but escaped() tests for them first, so they get
// their short forms.
bool mustEscape(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029 || isBidiControl(c);
}

void appendCode(QString& out, char16_t c) { out += QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0')); }

} // namespace

QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Tested before the lone-surrogate branch, which would otherwise escape both halves of a
        // valid pair.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out += text[i];
            out += text[++i];
        } else if (QChar::isSurrogate(c)) {
            appendCode(out, c);
        } else if (c == '\\' || c == '"') {
            out += '\\';
            out += QChar(c);
        } else if (c == '\n') {
            out += QLatin1String("\\n");
        } else if (c == '\r') {
            out += QLatin1String("\\r");
        } else if (c == '\t') {
            out += QLatin1String("\\t");
        } else if (mustEscape(c)) {
            appendCode(out, c);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString quoted(QStringView text) { return '"' + escaped(text) + '"'; }

} // namespace skintool
