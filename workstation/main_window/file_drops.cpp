// Files dropped on the main window open as Open data base or Open project would open them, the
// reader told by the file's content and extension as the open dialog's "All supported files"
// tells it.
#include "workstation/main_window/main_form.h"

#include "common/table_kind.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace vortane::workstation {

namespace {

/// The first local file a drop carries; empty when it carries none.
QString droppedFile(const QMimeData* data) {
    if (!data)
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

bool isProject(const QString& fileName) {
    return QFileInfo(fileName).suffix().compare(u"vsp", Qt::CaseInsensitive) == 0;
}

} // namespace

bool TForm1::canOpenDropped(const QString& fileName) const {
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    // A drop is one more way to give the command: not while the command itself is unavailable
    // (a construction animating keeps Open project disabled).
    if (isProject(fileName))
        return ActionList1.OpenProjectAction->isEnabled();
    // Only a file that names or shows its kind: a drop of anything else is refused at the door.
    return tableKindOfFile(fileName, false).has_value() && ActionList1.OpenAction->isEnabled();
}

bool TForm1::openDropped(const QString& fileName) {
    if (!canOpenDropped(fileName))
        return false;
    if (isProject(fileName))
        return openProject(fileName);
    return openDataBase(fileName, *tableKindOfFile(fileName, false));
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (canOpenDropped(droppedFile(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString fileName = droppedFile(event->mimeData());
    if (!canOpenDropped(fileName)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    openDropped(fileName);
}

} // namespace vortane::workstation
