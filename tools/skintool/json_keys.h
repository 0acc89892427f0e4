// Checks on a JSON text that QJsonDocument does not make: it keeps the last of two equal
// keys in an object without a word, and reports a syntax error by byte offset alone.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace skintool {

// The JSON path (as the description's errors write it, e.g. "settings.m_nHue") of the
// first key that an object of `json`, a valid JSON text, holds twice; nothing when every
// key of every object is its own.
std::optional<QString> repeatedKey(const QByteArray& json);

// "line L, column C" of a byte offset, both counted from 1, the column in characters.
QString lineAndColumn(const QByteArray& text, qsizetype offset);

} // namespace skintool
