#include "common/ui/busy_work.h"

#include "common/vortane_error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QTimer>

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
        return e.message().isEmpty() ? QStringLiteral("Unknown error") : e.message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
    return {};
}

} // namespace

QString runBusyWork(QWidget* parent, const QString& label, const std::function<void()>& work,
                    int showAfterMs) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog dialog(label, QString(), 0, 0, parent);
    dialog.setObjectName("BusyDialog");
    dialog.setWindowTitle(QCoreApplication::applicationName());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setCancelButton(nullptr); // the readers and writers cannot be stopped half way
    dialog.setMinimumDuration(showAfterMs);
    dialog.setMinimumWidth(320);
    // Short work shows no dialog at all.
    QTimer showLater;
    showLater.setSingleShot(true);
    QObject::connect(&showLater, &QTimer::timeout, &dialog, &QProgressDialog::show);
    showLater.start(showAfterMs);

    QEventLoop loop;
    QString failure;
    std::thread worker([&] {
        failure = failureOf(work);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Clicks and keys wait: the window must not start another command on the same table.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    showLater.stop();
    dialog.reset();
    QGuiApplication::restoreOverrideCursor();
    return failure;
}

} // namespace vortane
