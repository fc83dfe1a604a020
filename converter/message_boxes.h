// The converter's message boxes, behind one hook so that tests can record the texts instead of
// waiting for a person to press OK.
#pragma once

#include <QString>

class QWidget;

namespace vortane::converter {

/// Shows the program's message boxes; replace it to record what would have been shown.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    /// A plain message box with the program's own text ("Converting completed").
    virtual void message(QWidget* parent, const QString& text);
    /// The error box with the error's own message.
    virtual void error(QWidget* parent, const QString& text);
};

/// The boxes in use; the plain message boxes until setMessageBoxes() installs others.
MessageBoxes& messageBoxes();
/// Installs other boxes (not owned); nullptr restores the plain message boxes.
void setMessageBoxes(MessageBoxes* boxes);

} // namespace vortane::converter
