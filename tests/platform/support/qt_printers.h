#pragma once

#include <QString>
#include <ostream>

// Lets GoogleTest print Qt strings (and lists of them) as text in failures.
inline void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}
