#include "message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace vortane::converter {

namespace {
MessageBoxes plainBoxes;
MessageBoxes* current = &plainBoxes;

// The boxes carry the program's name as their caption, like every box of the suite.
QString boxCaption() {
    return QCoreApplication::applicationName();
}
} // namespace

void MessageBoxes::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, boxCaption(), text, QMessageBox::Ok, parent);
    box.exec();
}

void MessageBoxes::error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, boxCaption(), text, QMessageBox::Ok, parent);
    box.exec();
}

MessageBoxes& messageBoxes() {
    return *current;
}

void setMessageBoxes(MessageBoxes* boxes) {
    current = boxes ? boxes : &plainBoxes;
}

} // namespace vortane::converter
