/*
 * Shows the program's messages in modal boxes, or hands them to a presenter set in their place.
 * Errors take the same path, so a presenter receives them too.
 */
#include "message_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace vortane::ws {

namespace {

MessagePresenter& presenter() {
    // Empty until one is set, which means real boxes.
    static MessagePresenter current;
    return current;
}

} // namespace

MessagePresenter setMessagePresenter(MessagePresenter next) {
    // The old presenter goes back to the caller, who can restore it later.
    MessagePresenter previous = std::move(presenter());
    presenter() = std::move(next);
    return previous;
}

QString applicationTitle() {
    QString name = QCoreApplication::instance()
                       ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                       : QString();
    if (name.isEmpty())
        name = QStringLiteral("vortane_system");
    // Only the first letter keeps its case: MyTool.exe gives "Mytool".
    return name.left(1) + name.mid(1).toLower();
}

void showMessage(QWidget* parent, MessageKind kind, const QString& text) {
    const QString caption = applicationTitle();
    // A presenter replaces the box entirely, and parent is not passed to it.
    if (presenter()) {
        presenter()(kind, caption, text);
        return;
    }
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == MessageKind::Error)
        icon = QMessageBox::Critical;
    else if (kind == MessageKind::Warning)
        icon = QMessageBox::Warning;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void showError(QWidget* parent, const QString& message) {
    showMessage(parent, MessageKind::Error, message);
}

} // namespace vortane::ws
