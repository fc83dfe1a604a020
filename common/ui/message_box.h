// Every message box of the suite goes through one hook, so that tests (and the command line) can
// capture the boxes instead of blocking on a modal window.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vortane {

/// The icon and purpose of a message box; Plain shows the text without an icon.
enum class MessageKind { Error, Warning, Information, Plain };

/// Receives every message box of the program: its kind, caption and text.
using MessagePresenter =
    std::function<void(MessageKind kind, const QString& caption, const QString& text)>;

/// Replaces the presenter (an empty one restores the modal QMessageBox); returns the previous one.
MessagePresenter setMessagePresenter(MessagePresenter presenter);

/// A program's title: the file name of programPath without folder and extension, every letter
/// after the first in lower case ("C:/x/CURVE_MAKER.EXE" gives "Curve_maker").
QString applicationTitle(const QString& programPath);

/// The running program's title: the name given by setApplicationTitle, otherwise made from its
/// file path (from its name when the path is unknown).
QString applicationTitle();

/// Gives the running program's message boxes and busy dialog their caption: the program's
/// display name, as its desktop entry names it (an empty title goes back to the file's name).
void setApplicationTitle(const QString& title);

/// The workstation's display name (its desktop entry's Name).
inline constexpr char workstationDisplayName[] = "VORTANE system";
/// The curve maker's display name (its desktop entry's Name).
inline constexpr char curveMakerDisplayName[] = "VORTANE curve maker";
/// The converter's display name (its desktop entry's Name).
inline constexpr char converterDisplayName[] = "VORTANE converter";

/// Shows a message box with the given caption (through the presenter when one is installed).
void showMessage(QWidget* parent, MessageKind kind, const QString& caption, const QString& text);

/// Shows a message box with the application's title as caption.
void showMessage(QWidget* parent, MessageKind kind, const QString& text);

/// The application's error box: the error's own message, the application's title as caption.
void showError(QWidget* parent, const QString& message);

} // namespace vortane
