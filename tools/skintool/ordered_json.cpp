#include "ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace skintool {
namespace {

// Qt writes scalars, with its own escaping; a one-item array is the smallest document.
QByteArray scalarText(const QJsonValue& value)
{
    const QByteArray doc = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return doc.mid(1, doc.size() - 2);
}

// A JSON string: UTF-8, with quotes, backslashes and control characters escaped.
void appendString(QByteArray& out, QStringView text)
{
    out += '"';
    qsizetype run = 0; // start of the characters not yet written
    const auto flush = [&](qsizetype to) {
        // In pieces, so that a long text needs no copy of its own size; never between the
        // two halves of a surrogate pair.
        constexpr qsizetype piece = 1 << 16;
        while (run < to) {
            qsizetype end = std::min(to, run + piece);
            if (end < to && text[end - 1].isHighSurrogate()) --end;
            out += text.mid(run, end - run).toUtf8();
            run = end;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        flush(i);
        run = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += "\\u00" + QByteArray::number(c, 16).rightJustified(2, '0');
        }
    }
    flush(text.size());
    out += '"';
}

} // namespace

OrderedJson& OrderedJson::add(const QString& key, OrderedJson value)
{
    members_.emplace_back(key, std::move(value));
    return *this;
}

OrderedJson& OrderedJson::add(OrderedJson value) { return add(QString(), std::move(value)); }

QByteArray OrderedJson::print() const
{
    QByteArray out;
    print(out, 0, false);
    out += '\n';
    return out;
}

void OrderedJson::print(QByteArray& out, int indent, bool oneLine) const
{
    if (shape_ == Shape::Scalar) {
        out += scalarText(scalar_);
        return;
    }
    if (shape_ == Shape::String) {
        appendString(out, text_);
        return;
    }
    const bool object = shape_ == Shape::Object;
    out += object ? '{' : '[';
    if (members_.empty()) {
        out += object ? '}' : ']';
        return;
    }
    // Short lists of plain values (names, colours) read best on one line.
    const bool plainList = !object && std::all_of(members_.begin(), members_.end(), [](const auto& m) {
        return m.second.shape_ == Shape::Scalar || m.second.shape_ == Shape::String;
    });
    oneLine = oneLine || oneLine_ || plainList;
    const QByteArray inner(2 * (indent + 1), ' ');
    bool first = true;
    for (const auto& [key, value] : members_) {
        if (!first) out += oneLine ? ", " : ",";
        first = false;
        if (!oneLine) out += '\n' + inner;
        if (object) {
            appendString(out, key);
            out += ": ";
        }
        value.print(out, indent + 1, oneLine);
    }
    if (!oneLine) out += '\n' + QByteArray(2 * indent, ' ');
    out += object ? '}' : ']';
}

} // namespace skintool
