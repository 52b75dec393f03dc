/*
 * PrintTo overloads that GoogleTest finds by argument-dependent lookup, so a failed comparison
 * shows a string in quotes and a variant with its type.
 */
#pragma once

#include <QString>
#include <QVariant>

#include <ostream>

// Readable Qt values in test failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QVariant& value, std::ostream* os) {
    *os << "QVariant(" << value.metaType().name() << ", " << value.toString().toStdString() << ')';
}
QT_END_NAMESPACE
