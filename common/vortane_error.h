// The one error type of the suite's libraries: carries the message a program shows in its error
// box.
#pragma once

#include <QString>
#include <QStringView>
#include <stdexcept>

namespace vortane {

/// The message of a result beyond the floating-point range: the evaluator's and the smoothing's.
/// Shown through QCoreApplication::translate("Analysis", FloatingPointOverflowText).
inline constexpr char FloatingPointOverflowText[] =
    QT_TRANSLATE_NOOP("Analysis", "Floating point overflow");

/// An error with a user-facing message (the platform's conversion texts, file errors, ...).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    /// The message as shown to the user.
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

/// File content as an error message quotes it: at most 60 characters, then "…" when the text
/// goes on (a binary file's "line" can be thousands of bytes long).
inline QString quotedContent(QStringView text) {
    constexpr qsizetype limit = 60;
    qsizetype units = 0;
    for (qsizetype characters = 0; units < text.size() && characters < limit; ++characters)
        units += text[units].isHighSurrogate() && units + 1 < text.size() &&
                         text[units + 1].isLowSurrogate()
                     ? 2
                     : 1;
    if (units >= text.size())
        return text.toString();
    return text.first(units).toString() + QChar(0x2026);
}

} // namespace vortane
