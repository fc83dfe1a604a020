// The one error type of the suite's libraries: carries the message a program shows in its error
// box.
#pragma once

#include <QString>
#include <stdexcept>

namespace vortane {

/// The message of a result beyond the floating-point range: the evaluator's and the smoothing's.
inline constexpr char FloatingPointOverflowText[] = "Floating point overflow";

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

} // namespace vortane
