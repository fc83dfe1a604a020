// Long work (reading or writing a large table) away from the window's thread, so that the window
// stays painted and says what it is doing instead of freezing.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QWidget;

namespace vortane {

/// How long work ended.
struct BusyResult {
    /// What went wrong (the error's own message); empty when the work succeeded or was cancelled.
    QString failure;
    /// The user stopped the work (Cancel or Escape in the busy dialog).
    bool cancelled = false;
    /// The work ran to its end.
    bool succeeded() const { return failure.isEmpty() && !cancelled; }
};

/// The busy dialog's own texts and the failure a stopped work reports; the defaults are in the
/// interface language (English source texts).
struct BusyTexts {
    /// the dialog's button
    QString cancel = QCoreApplication::translate("BusyWork", "Cancel");
    /// the label once Cancel was pressed
    QString cancelling = QCoreApplication::translate("BusyWork", "Cancelling...");
    /// runBusyWork's failure when stopped
    QString cancelled = QCoreApplication::translate("BusyWork", "Cancelled");
};

/// Runs work on a worker thread and waits for it while the window keeps painting; user input to
/// the windows waits until the work is done. A busy dialog with the label and a Cancel button
/// appears when the work lasts longer than showAfterMs; Cancel (or Escape) asks the work to stop
/// through the worker thread's cancel flag (common/cancellation.h), which the readers and writers
/// poll. The work must not touch widgets. The dialog's caption is the application's title (applicationTitle).
BusyResult runCancellableWork(QWidget* parent, const QString& label,
                              const std::function<void()>& work, int showAfterMs = 400);
/// runCancellableWork with the dialog's texts in the window's language.
BusyResult runCancellableWork(QWidget* parent, const QString& label, const BusyTexts& texts,
                              const std::function<void()>& work, int showAfterMs = 400);

/// Runs work nothing can stop (a construction) as runCancellableWork does: the busy cursor at
/// once, and once the work lasts longer than showAfterMs the busy dialog with its running bar and
/// no Cancel button. Returns the failure: the error's message, empty when the work succeeded.
QString runUnstoppableWork(QWidget* parent, const QString& label,
                           const std::function<void()>& work, int showAfterMs = 500);

/// The busy cursor while it lives: long work on the window's own thread shows it at once.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

/// runCancellableWork for callers that only need the failure: the error's message, "Cancelled"
/// when the user stopped the work, empty when it succeeded.
QString runBusyWork(QWidget* parent, const QString& label, const std::function<void()>& work,
                    int showAfterMs = 400);
/// runBusyWork with the dialog's texts in the window's language (texts.cancelled when stopped).
QString runBusyWork(QWidget* parent, const QString& label, const BusyTexts& texts,
                    const std::function<void()>& work, int showAfterMs = 400);

} // namespace vortane
