// File → Recent files: the last data bases and projects the window opened, opened again as a drop
// of the same file would open them; a data base of no known extension (opened with "All files")
// by its text.
#include "workstation/main_window/main_form.h"

#include "common/ui/recent_files.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace vortane::workstation {

namespace {

RecentFiles recentList() {
    return RecentFiles(QStringLiteral("Recent files"));
}

} // namespace

void TForm1::createRecentFilesMenu() {
    RecentFiles1 = new QMenu(addedTexts_.recentFiles, File1);
    RecentFiles1->setObjectName(QStringLiteral("RecentFiles1"));
    RecentFiles1->menuAction()->setObjectName(QStringLiteral("RecentFiles1"));
    // Before the separator above Exit, after the design's items.
    QAction* before = nullptr;
    for (QAction* item : File1->actions())
        if (item->isSeparator()) {
            before = item;
            break;
        }
    File1->insertMenu(before, RecentFiles1);
    // Filled when the File menu opens: a file deleted meanwhile shows greyed.
    connect(File1, &QMenu::aboutToShow, this, &TForm1::refreshRecentFilesMenu);
    refreshRecentFilesMenu();
}

void TForm1::refreshRecentFilesMenu() {
    recentList().fillMenu(*RecentFiles1, [this](const QString& path) { openRecentFile(path); });
}

bool TForm1::openRecentFile(const QString& fileName) {
    if (!QFileInfo(fileName).isFile())
        return false;
    if (QFileInfo(fileName).suffix().compare(u"vsp", Qt::CaseInsensitive) == 0)
        return ActionList1.OpenProjectAction->isEnabled() && openProject(fileName);
    // Not while Open data base is unavailable (a construction animating).
    return ActionList1.OpenAction->isEnabled() && openFileOfItsKind(fileName);
}

void TForm1::rememberRecentFile(const QString& fileName) {
    recentList().add(fileName);
    if (RecentFiles1)
        refreshRecentFilesMenu();
}

} // namespace vortane::workstation
