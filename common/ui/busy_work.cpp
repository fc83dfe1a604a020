#include "common/ui/busy_work.h"

#include "common/cancellation.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <new>
#include <thread>

namespace vortane {

namespace {

// Nothing a file or the memory does may end the program; the user sees the reason instead.
QString failureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const vortane::Error& e) {
        return e.message().isEmpty() ? QCoreApplication::translate("BusyWork", "Unknown error")
                                     : e.message();
    } catch (const std::bad_alloc&) {
        return QCoreApplication::translate("BusyWork", "Out of memory");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QCoreApplication::translate("BusyWork", "Unknown error");
    }
    return {};
}

/// Lets through to the busy dialog what the user does there (its Cancel button, Escape) and holds
/// back every other click and key: the window must not start another command on the same table.
class InputOnlyFor : public QObject {
public:
    /// dialog null: no input goes anywhere (the dialog has nothing to press).
    explicit InputOnlyFor(QWidget* dialog) : dialog_(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close: // the windows stay while their table is being read or written
            break;
        default:
            return false;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        return !(w && dialog_ && (w == dialog_ || dialog_->isAncestorOf(w)));
    }

private:
    QWidget* dialog_;
};

} // namespace

BusyResult runCancellableWork(QWidget* parent, const QString& label,
                              const std::function<void()>& work, int showAfterMs) {
    return runCancellableWork(parent, label, BusyTexts(), work, showAfterMs);
}

namespace {

/// The work on a worker thread with the window waiting for it: the busy cursor at once, the
/// dialog after showAfterMs, its Cancel button (and Escape) only when the work can be stopped.
BusyResult runWork(QWidget* parent, const QString& label, const BusyTexts& texts,
                   const std::function<void()>& work, int showAfterMs, bool cancellable) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog dialog(label, texts.cancel, 0, 0, parent);
    dialog.setObjectName("BusyDialog");
    dialog.setWindowTitle(applicationTitle());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(showAfterMs);
    dialog.setMinimumWidth(320);
    if (!cancellable)
        dialog.setCancelButton(nullptr);
    // Short work shows no dialog at all.
    QTimer showLater;
    showLater.setSingleShot(true);
    QObject::connect(&showLater, &QTimer::timeout, &dialog, &QProgressDialog::show);
    showLater.start(showAfterMs);

    std::atomic<bool> cancel{false};
    if (cancellable) {
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
            cancel.store(true);
            dialog.setLabelText(texts.cancelling);
            dialog.setCancelButton(nullptr);
        });
    }

    QEventLoop loop;
    BusyResult result;
    std::thread worker([&] {
        CancelScope scope(&cancel);
        try {
            result.failure = failureOf(work);
        } catch (...) {
            result.failure = QCoreApplication::translate("BusyWork", "Unknown error");
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    InputOnlyFor filter(cancellable ? &dialog : nullptr);
    qApp->installEventFilter(&filter);
    loop.exec();
    qApp->removeEventFilter(&filter);
    worker.join();
    showLater.stop();
    dialog.hide();
    QGuiApplication::restoreOverrideCursor();
    if (result.failure == QLatin1String(CancelledText) && cancel.load()) {
        result.failure.clear();
        result.cancelled = true;
    }
    return result;
}

} // namespace

BusyResult runCancellableWork(QWidget* parent, const QString& label, const BusyTexts& texts,
                              const std::function<void()>& work, int showAfterMs) {
    return runWork(parent, label, texts, work, showAfterMs, true);
}

QString runUnstoppableWork(QWidget* parent, const QString& label,
                           const std::function<void()>& work, int showAfterMs) {
    return runWork(parent, label, BusyTexts(), work, showAfterMs, false).failure;
}

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

QString runBusyWork(QWidget* parent, const QString& label, const std::function<void()>& work,
                    int showAfterMs) {
    return runBusyWork(parent, label, BusyTexts(), work, showAfterMs);
}

QString runBusyWork(QWidget* parent, const QString& label, const BusyTexts& texts,
                    const std::function<void()>& work, int showAfterMs) {
    const BusyResult r = runCancellableWork(parent, label, texts, work, showAfterMs);
    return r.cancelled ? texts.cancelled : r.failure;
}

} // namespace vortane
