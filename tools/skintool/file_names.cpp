/*
 * Converts file names from bytes to QString and back without loss, by storing a byte outside valid
 * UTF-8 as a single unit that valid text cannot contain on its own. nameFromBytes sets these marks
 * where utf8Sequence finds no character, and bytesOfName undoes them. shownName finds the marks by
 * the same test as bytesOfName but spells them out for messages, so its result does not lead back
 * to the file.
 */
#include "file_names.h"

#include "shown_text.h"

namespace skintool {
namespace {

constexpr char16_t firstByteMark = 0xdc80, lastByteMark = 0xdcff;

bool isByteMark(char16_t c) { return c >= firstByteMark && c <= lastByteMark; }

// The length of the valid UTF-8 sequence at `at`, and its code point; 0 when there is none.
int utf8Sequence(QByteArrayView bytes, qsizetype at, char32_t* code)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        *code = lead;
        return 1;
    }
    int length;
    char32_t least;
    if ((lead & 0xe0) == 0xc0) length = 2, least = 0x80, *code = lead & 0x1f;
    else if ((lead & 0xf0) == 0xe0) length = 3, least = 0x800, *code = lead & 0x0f;
    else if ((lead & 0xf8) == 0xf0) length = 4, least = 0x10000, *code = lead & 0x07;
    else return 0;
    // A sequence cut off by the end of the bytes is rejected before its missing part would be
    // read.
    if (at + length > bytes.size()) return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        *code = (*code << 6) | (byte(at + i) & 0x3f);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not valid UTF-8.
    if (*code < least || (*code >= 0xd800 && *code <= 0xdfff) || *code > 0x10ffff) return 0;
    return length;
}

} // namespace

QString nameFromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        if (const int length = utf8Sequence(bytes, at, &code)) {
            name += QString::fromUcs4(&code, 1);
            at += length;
        } else {
            // Only bytes from 0x80 up get here, since utf8Sequence accepts every lower one, so the
            // sum stays in the mark range: 0xE9 gives 0xDCE9. Stepping a single byte lets decoding
            // resume inside a broken sequence: E2 82 41 becomes two marks and an A.
            name += QChar(char16_t(firstByteMark - 0x80 + static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return name;
}

std::string bytesOfName(const QString& name)
{
    std::string bytes;
    bytes.reserve(std::size_t(name.size()));
    qsizetype from = 0;
    const auto flush = [&](qsizetype to) {
        if (to > from) bytes += name.mid(from, to - from).toStdString();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // After a high surrogate the unit is half of a real character, not a mark: U+1F480 is D83D
        // DC80 and must go out as its four UTF-8 bytes.
        if (!isByteMark(c) || (i > 0 && name[i - 1].isHighSurrogate())) continue;
        flush(i);
        bytes += char(c - firstByteMark + 0x80);
        from = i + 1;
    }
    flush(name.size());
    return bytes;
}

QStringList commandLine(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << nameFromBytes(argv[i]);
    return arguments;
}

QString shownName(const QString& name)
{
    QString shown;
    qsizetype from = 0;
    // The extra pass at i == name.size() has no unit to test; it adds the text after the last
    // mark.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        const bool mark = i < name.size() && isByteMark(name[i].unicode()) && !(i > 0 && name[i - 1].isHighSurrogate());
        if (!mark && i < name.size()) continue;
        shown += escaped(QStringView(name).mid(from, i - from));
        if (mark) shown += "\\x" + QString::number(name[i].unicode() - firstByteMark + 0x80, 16).toUpper();
        from = i + 1;
    }
    return shown;
}

} // namespace skintool
