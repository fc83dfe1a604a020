#include "workstation/main_window/workstation_application.h"

#include "common/ui/message_box.h"

#include <QCoreApplication>

#include <new>

namespace vortane::workstation {

QString outOfMemoryMessage() {
    return QCoreApplication::translate("WorkstationApplication",
                                       "Not enough memory: the command was stopped. Close other "
                                       "programs or clear the charts, then try again.");
}

WorkstationApplication::WorkstationApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool WorkstationApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // What the handler had done stays; the box has memory of its own to come up in, as the
        // failed request was the large one.
        showError(activeWindow(), outOfMemoryMessage());
        return false;
    }
}

} // namespace vortane::workstation
