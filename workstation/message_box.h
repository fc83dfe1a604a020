// The workstation's message boxes go through one hook, so that tests can capture them instead of
// blocking on a modal window.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vortane::ws {

/// The icon and purpose of a message box.
enum class MessageKind { Error, Warning, Information };

/// Receives every message box of the workstation: its kind, caption and text.
using MessagePresenter =
    std::function<void(MessageKind kind, const QString& caption, const QString& text)>;

/// Replaces the presenter (an empty one restores the modal QMessageBox); returns the previous one.
MessagePresenter setMessagePresenter(MessagePresenter presenter);

/// The application's title: the program's file name without folder and extension, every letter
/// after the first in lower case ("Vortane_system").
QString applicationTitle();

/// Shows a message box with the application's title as caption.
void showMessage(QWidget* parent, MessageKind kind, const QString& text);

/// The application's error box: the error's own message, the application's title as caption.
void showError(QWidget* parent, const QString& message);

} // namespace vortane::ws
