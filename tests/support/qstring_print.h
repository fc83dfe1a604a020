// Shows QStrings as text in the tests' failure messages (GoogleTest finds PrintTo by the type's
// namespace).
#pragma once

#include <QString>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
