// A JSON value whose object keys keep the order they were added in, printed readably.
//
// QJsonObject sorts its keys; the skin's description lists every group in stored order,
// so the description is written through this and read back with QJsonDocument. Strings
// are written here, without the copies a QJsonValue makes, as a description's texts may
// take megabytes.
#pragma once

#include <QJsonValue>
#include <QString>

#include <utility>
#include <vector>

namespace skintool {

class OrderedJson {
public:
    OrderedJson(QJsonValue scalar = QJsonValue::Null) : scalar_(std::move(scalar)) {}

    // A string, printed straight from `text` (which may be a view of text it does not own:
    // it must outlive the value).
    static OrderedJson string(QString text)
    {
        OrderedJson s(Shape::String);
        s.text_ = std::move(text);
        return s;
    }
    static OrderedJson object() { return OrderedJson(Shape::Object); }
    static OrderedJson array() { return OrderedJson(Shape::Array); }

    // Adds a member to an object or an item to an array; returns *this for chaining.
    OrderedJson& add(const QString& key, OrderedJson value);
    OrderedJson& add(OrderedJson value);

    // A one-line value: printed on a single line however deep it is.
    OrderedJson& oneLine() { oneLine_ = true; return *this; }

    bool isEmpty() const { return members_.empty(); }

    // UTF-8 text, two spaces an indent, ending with a newline.
    QByteArray print() const;

private:
    enum class Shape { Scalar, String, Object, Array };
    explicit OrderedJson(Shape shape) : shape_(shape) {}
    void print(QByteArray& out, int indent, bool oneLine) const;

    Shape shape_ = Shape::Scalar;
    QJsonValue scalar_;
    QString text_;
    std::vector<std::pair<QString, OrderedJson>> members_; // keys are empty in arrays
    bool oneLine_ = false;
};

} // namespace skintool
