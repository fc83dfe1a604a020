// Long work (reading or writing a large table) away from the window's thread, so that the window
// stays painted and says what it is doing instead of freezing.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vortane {

/// Runs work on a worker thread and waits for it while the window keeps painting; user input
/// waits until the work is done. A busy dialog with the label appears when the work lasts longer
/// than showAfterMs. Returns what went wrong (an error's own message), empty when it succeeded.
/// The work must not touch widgets. The dialog's caption is the application's name.
QString runBusyWork(QWidget* parent, const QString& label, const std::function<void()>& work,
                    int showAfterMs = 400);

} // namespace vortane
