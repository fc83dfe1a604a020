// The workstation's application object: no event a command handles may end the program because
// the memory ran out.
#pragma once

#include <QApplication>

namespace vortane::workstation {

/// The message a command stopped for want of memory shows.
QString outOfMemoryMessage();

/// QApplication that turns an allocation failure in any event handler (a construction, a read, a
/// project's rebuild, a drawing) into the usual error box instead of ending the program.
class WorkstationApplication : public QApplication {
public:
    /// As QApplication's constructor.
    WorkstationApplication(int& argc, char** argv);
    /// Delivers the event; a std::bad_alloc from its handler is shown as an error box.
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vortane::workstation
