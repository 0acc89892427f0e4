/*
 * Scans JSON text byte by byte for a repeated key, and separately turns a byte offset into a
 * position for messages. The scan keeps a stack with one level for each open object or array; a
 * key is looked up in the set of the innermost level, and on a repeat pathOf spells the path from
 * the whole stack. The text must already have passed a JSON parser, because the scan relies on
 * closed strings and matched brackets.
 */
#include "json_keys.h"

#include "shown_text.h"

#include <QSet>

#include <vector>

namespace skintool {
namespace {

// The string literal that starts at `at` (its opening quote), decoded; `at` is left past
// its closing quote. The text is known to be valid JSON.
QString stringAt(const QByteArray& json, qsizetype& at)
{
    QString text;
    qsizetype run = ++at;
    const auto flush = [&] { text += QString::fromUtf8(json.constData() + run, at - run); };
    while (json[at] != '"') {
        if (json[at] != '\\') {
            ++at;
            continue;
        }
        flush();
        const char escape = json[at + 1];
        // Skipping the escaped character together with its backslash keeps an escaped quote from
        // ending the loop.
        at += 2;
        switch (escape) {
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'u':
            text += QChar(char16_t(json.mid(at, 4).toUShort(nullptr, 16)));
            at += 4;
            break;
        default: text += QLatin1Char(escape); break; // " \ /
        }
        run = at;
    }
    flush();
    ++at;
    return text;
}

struct Level {
    bool object;
    QSet<QString> keys;
    QString key;         // the member being read, in an object
    qsizetype index = 0; // the item being read, in an array
};

// For {"a":[{"b":1},{"b":2,"b":3}]} the levels at the repeat give a, [1] and .b, hence a[1].b.
QString pathOf(const std::vector<Level>& levels)
{
    QString path;
    for (const Level& l : levels) {
        if (l.object) path += (path.isEmpty() ? "" : ".") + escaped(l.key);
        else path += QStringLiteral("[%1]").arg(l.index);
    }
    return path;
}

} // namespace

std::optional<QString> repeatedKey(const QByteArray& json)
{
    std::vector<Level> levels;
    bool expectKey = false;
    for (qsizetype at = 0; at < json.size();) {
        const char c = json[at];
        if (c == '"') {
            QString s = stringAt(json, at);
            if (!expectKey) continue;
            expectKey = false;
            Level& level = levels.back();
            // Set before the lookup, because pathOf reads the repeated key from here.
            level.key = s;
            if (level.keys.contains(s)) return pathOf(levels);
            level.keys.insert(std::move(s));
            continue;
        }
        ++at;
        if (c == '{' || c == '[') {
            levels.push_back(Level{c == '{', {}, {}, 0});
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            levels.pop_back();
        } else if (c == ',') {
            if (levels.back().object) expectKey = true;
            else ++levels.back().index;
        }
    }
    return std::nullopt;
}

QString lineAndColumn(const QByteArray& text, qsizetype offset)
{
    offset = std::min(offset, text.size());
    const qsizetype lineStart = text.lastIndexOf('\n', offset - 1) + 1;
    const qsizetype line = text.left(lineStart).count('\n') + 1;
    const qsizetype column = QString::fromUtf8(text.constData() + lineStart, offset - lineStart).size() + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

} // namespace skintool
