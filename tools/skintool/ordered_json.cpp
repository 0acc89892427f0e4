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
    const bool object = shape_ == Shape::Object;
    out += object ? '{' : '[';
    if (members_.empty()) {
        out += object ? '}' : ']';
        return;
    }
    // Short lists of plain values (names, colours) read best on one line.
    const bool plainList = !object && std::all_of(members_.begin(), members_.end(), [](const auto& m) {
        return m.second.shape_ == Shape::Scalar;
    });
    oneLine = oneLine || oneLine_ || plainList;
    const QByteArray inner(2 * (indent + 1), ' ');
    bool first = true;
    for (const auto& [key, value] : members_) {
        if (!first) out += oneLine ? ", " : ",";
        first = false;
        if (!oneLine) out += '\n' + inner;
        if (object) out += scalarText(key) + ": ";
        value.print(out, indent + 1, oneLine);
    }
    if (!oneLine) out += '\n' + QByteArray(2 * indent, ' ');
    out += object ? '}' : ']';
}

} // namespace skintool
