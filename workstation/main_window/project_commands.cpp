// The project commands of the main window: Open project, Save project, Save project as, the
// rebuild of a project's plots (OpenProjPostr) and the command-line open of a project.
#include "workstation/main_window/main_form.h"

#include "common/ui/busy_work.h"
#include "common/ui/message_box.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/project/project_file.h"

#include <QAction>
#include <QFileDialog>

namespace vortane::workstation {

using namespace project;

void TForm1::OpenProjectActionExecute() {
    if (OpenDialog2->exec() != QDialog::Accepted || OpenDialog2->selectedFiles().isEmpty())
        return;
    openProject(OpenDialog2->selectedFiles().first());
}

bool TForm1::openProject(const QString& fileName) {
    // Read and checked before anything is emptied: an unreadable or damaged project leaves the
    // table, the curves and the current project as they were.
    project::ProjectFile file;
    if (!readProjectReporting(fileName, file))
        return false;

    ConstructionGuard& guard = session_.Guard;
    guard.setEnabled(ActionList1.RedoAction, false);
    if (!session_.BaseLoaded)
        session_.Records.ScheduleLog = QStringList();
    // Emptied also when nothing was loaded yet: a failed earlier read may have left cells behind.
    session_.replaceTable(TableStore());
    clearColumnChoosers();
    // The table is no longer the earlier project's: should this open fail, Save project must not
    // write it over that project's file.
    session_.Records.ProjectFileName.clear();
    session_.BaseLoaded = true;
    ClearC2C3();
    // Clear does something only while schedules are drawn, that is while it is enabled.
    if (ActionList1.ClearAction->isEnabled())
        ActionList1.ClearAction->trigger();

    if (!OpenProjPostr(file))
        return false;

    session_.Records.ProjectFileName = fileName;
    setOpenedCaption(fileName);
    TabSheet3->setConstructEnabled(true);
    TabSheet4->setConstructEnabled(true);
    // As after opening one from the command line: the Schedule page takes further curves while
    // it has free slots, and the five schedules can be drawn.
    TabSheet2->setConstructEnabled(session_.Analysis.SeriesSlot < 6);
    TabSheet5->setConstructEnabled(true);
    ActionList1.SaveProjectasAction->setEnabled(true);
    ActionList1.SaveProjectAction->setEnabled(false);
    return true;
}

bool TForm1::openProjectAtStart(const QString& fileName) {
    project::ProjectFile file;
    if (!readProjectReporting(fileName, file) || !OpenProjPostr(file)) {
        showNothingOpened();
        return false;
    }
    session_.Records.ProjectFileName = fileName;
    TabSheet2->setConstructEnabled(session_.Analysis.SeriesSlot < 6);
    return true;
}

bool TForm1::readProjectReporting(const QString& fileName, project::ProjectFile& file) {
    const BusyResult read =
        runCancellableWork(this, WindowTexts::label(windowTexts_.reading, fileName),
                           windowTexts_.busy, [&] { project::readProject(fileName, file); });
    // Stopped by the user, as a data base read: nothing changed, nothing to say.
    if (read.cancelled)
        return false;
    // Damage anywhere in the header is found before the rebuild begins, so that a damaged
    // project changes nothing rather than leaving half of itself behind.
    const QString damage = read.failure.isEmpty()
                               ? planDamage(replayPlan(file.header, file.table.columnCount()))
                               : read.failure;
    if (damage.isEmpty())
        return true;
    showError(this, damage);
    return false;
}

bool TForm1::OpenProjPostr(project::ProjectFile& file) {
    session_.replaceTable(std::move(file.table));
    ZapolnenieComboboxov();
    TabSheet2->setAnimated(false);
    TabSheet3->setAnimated(false);
    TabSheet4->setAnimated(false);
    // The rebuild presses the Construct buttons, which a first open finds disabled.
    TabSheet2->setConstructEnabled(true);
    TabSheet3->setConstructEnabled(true);
    TabSheet4->setConstructEnabled(true);

    // A refused construction (no number in its column, too few values) shows its own box, as a
    // Construct pressed by hand, and the rebuild goes on with the other curves.
    int schedules = 0;
    for (const ReplayStep& step : replayPlan(file.header, session_.table().columnCount())) {
        if (const auto* s = std::get_if<ScheduleStep>(&step)) {
            TabSheet2->replay(*s);
            ++schedules;
        } else if (const auto* ph = std::get_if<PhaseStep>(&step)) {
            // Each of the six slots begins with Derivative unchecked, the empty ones too.
            if (schedules < ScheduleSlotCount)
                TabSheet2->setDerivative(false);
            TabSheet3->replay(*ph);
        } else if (const auto* ps = std::get_if<PseudoStep>(&step)) {
            TabSheet4->replay(*ps);
        } else {
            showError(this, std::get<ReplayFailure>(step).message);
            return false;
        }
    }
    return true;
}

void TForm1::SaveProjectActionExecute() {
    ActionList1.SaveProjectAction->setEnabled(false);
    if (session_.Records.ProjectFileName.isEmpty()) {
        SaveProjectasActionExecute();
        return;
    }
    saveProject(session_.Records.ProjectFileName);
}

void TForm1::SaveProjectasActionExecute() {
    if (SaveDialog2->exec() != QDialog::Accepted || SaveDialog2->selectedFiles().isEmpty())
        return;
    const QString fileName = SaveDialog2->selectedFiles().first();
    session_.Records.ProjectFileName = fileName;
    saveProject(fileName);
}

bool TForm1::saveProject(const QString& fileName) {
    // A large table takes a moment to write: the window stays painted meanwhile.
    const QString failure =
        runBusyWork(this, WindowTexts::label(windowTexts_.saving, fileName), windowTexts_.busy,
                    [&] { project::writeProject(fileName, session_.table(), session_.Records); });
    if (failure.isEmpty())
        return true;
    showError(this, failure);
    return false;
}

} // namespace vortane::workstation
