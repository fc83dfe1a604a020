// What the workstation's benchmarks share: an offscreen application, message boxes captured
// instead of shown, and the main window shown at one size on the page being measured.
#pragma once

#include "common/ui/message_box.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/data_base_page.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QApplication>
#include <QString>
#include <QTabWidget>

using vortane::testing::control;

namespace bench {

using vortane::workstation::TForm1;

/// Call before the QApplication exists: without a display setting the windows draw offscreen.
inline void preferOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

/// Every message box's text lands in failure instead of waiting for a click.
inline void captureMessages(QString& failure) {
    vortane::setMessagePresenter(
        [&failure](vortane::MessageKind, const QString&, const QString& text) { failure = text; });
}

/// Shows the main window at 1200 x 800 on the given page and lets it paint once.
inline void showOnPage(TForm1& form, vortane::workstation::Page page) {
    form.resize(1200, 800);
    form.show();
    form.showPage(page);
    QApplication::processEvents();
}

} // namespace bench
