// Answers a window's file dialog from inside its own event loop, as a user would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace vortane::testing {

/// The next time the dialog named name (a child of window) runs: types file into it and accepts,
/// or cancels when file is empty. seen receives the dialog's title; prepare, when given, acts on
/// the dialog first (choosing a filter, say).
inline void answerFileDialog(QWidget& window, const char* name, const QString& file,
                             QString* seen = nullptr,
                             std::function<void(QFileDialog&)> prepare = {}) {
    QTimer::singleShot(0, &window, [&window, name, file, seen, prepare = std::move(prepare)] {
        auto* dialog = window.findChild<QFileDialog*>(QLatin1String(name));
        if (!dialog || !dialog->isVisible()) {
            ADD_FAILURE() << "no dialog " << name;
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        if (seen)
            *seen = dialog->windowTitle();
        if (prepare)
            prepare(*dialog);
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        // A save dialog's name field has the focus, so selectFile() leaves it alone: the name is
        // typed into it, as a user does.
        dialog->setDirectory(QFileInfo(file).path());
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(QFileInfo(file).fileName());
        else
            dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept(); // protected in QFileDialog
        if (dialog->isVisible()) {
            ADD_FAILURE() << name << " did not take " << file.toStdString();
            dialog->reject();
        }
    });
}

} // namespace vortane::testing
