// The one error type of the suite's libraries: carries the message a program shows in its error
// box.
#pragma once

#include <QString>
#include <stdexcept>

namespace vortane {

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
