/*
 * Funnels the message calls into the four-argument showMessage, which hands the text to the
 * installed presenter or else runs a modal box. The shorter overloads only fill in the kind or the
 * caption, taking the latter from applicationTitle. The presenter and the given title are
 * program-wide state, so a change affects every later message.
 */
#include "common/ui/message_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace vortane {

namespace {

MessagePresenter& presenter() {
    static MessagePresenter current;
    return current;
}

QString& givenTitle() {
    static QString title;
    return title;
}

QMessageBox::Icon boxIcon(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessagePresenter setMessagePresenter(MessagePresenter next) {
    // Moving from a std::function leaves its content unspecified, so the assignment below must
    // follow; the returned one lets a caller reinstate it.
    MessagePresenter previous = std::move(presenter());
    presenter() = std::move(next);
    return previous;
}

QString applicationTitle(const QString& programPath) {
    // Only the last extension goes: "C:/x/My.Tool.EXE" gives "My.Tool", then "My.tool".
    const QString name = QFileInfo(programPath).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() {
    if (!givenTitle().isEmpty())
        return givenTitle();
    QString title = QCoreApplication::instance()
                        ? applicationTitle(QCoreApplication::applicationFilePath())
                        : QString();
    if (title.isEmpty())
        title = applicationTitle(QCoreApplication::applicationName());
    return title;
}

void setApplicationTitle(const QString& title) {
    givenTitle() = title;
}

void showMessage(QWidget* parent, MessageKind kind, const QString& caption, const QString& text) {
    if (presenter()) {
        // The parent is not passed on, and no event loop runs here.
        presenter()(kind, caption, text);
        return;
    }
    QMessageBox box(boxIcon(kind), caption, text, QMessageBox::Ok, parent);
    // The texts are the program's and the files': a file named "<b>x</b>.csv" shows as named.
    box.setTextFormat(Qt::PlainText);
    // Blocks until the user closes the box.
    box.exec();
}

void showMessage(QWidget* parent, MessageKind kind, const QString& text) {
    showMessage(parent, kind, applicationTitle(), text);
}

void showError(QWidget* parent, const QString& message) {
    showMessage(parent, MessageKind::Error, message);
}

} // namespace vortane
