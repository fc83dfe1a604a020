// The project commands of the main window: Open project, Save project, Save project as, the
// rebuild of a project's plots (OpenProjPostr) and the command-line open of a project.
#include "workstation/main_window/main_form.h"

#include "common/chart/chart.h"
#include "common/ui/busy_work.h"
#include "common/ui/message_box.h"
#include "common/ui/up_down.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/project/project_file.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vortane::workstation {

namespace {

using namespace project;
using analysis::Smoothing;

/// The item a chooser shows when a project stores no portrait: the second column, when the
/// table has one.
void selectSecondColumn(QComboBox* box) {
    if (box->count() > 1)
        box->setCurrentIndex(1);
}

/// Sets the Schedule page as the record says and presses Construct; false when the page
/// refused the column (its box was shown).
bool replaySchedule(SchedulePage& page, const ScheduleStep& step, const Session& session) {
    page.CheckBox5->setChecked(false);
    // A code the writer never writes keeps the page's smoothing.
    if (step.smoothing)
        switch (*step.smoothing) {
        case Smoothing::None:
            page.RadioButton3->setChecked(true);
            break;
        case Smoothing::Lsm:
            page.RadioButton1->setChecked(true);
            page.UpDown2->setPosition(step.degree);
            page.CheckBox5->setChecked(step.derivative);
            break;
        case Smoothing::Spline:
            page.RadioButton2->setChecked(true);
            page.CheckBox5->setChecked(step.derivative);
            break;
        }
    page.ComboBox1->setCurrentIndex(step.column);
    const int before = session.Analysis.SeriesSlot;
    page.consGraph->click();
    return session.Analysis.SeriesSlot > before;
}

/// The phase portrait as stored: the chooser, the smoothing, Construct. False when refused.
bool replayPhase(PhasePage& page, const PhaseStep& step) {
    if (step.column < 0) {
        selectSecondColumn(page.ComboBox2);
        return true;
    }
    page.ComboBox2->setCurrentIndex(step.column);
    if (step.smoothing == Smoothing::Lsm) {
        page.RadioButton4->setChecked(true);
        page.UpDown3->setPosition(step.degree);
    } else if (step.smoothing == Smoothing::Spline) {
        page.RadioButton5->setChecked(true);
    }
    page.Button5->click();
    // Drawn at once: a portrait that was built has its points.
    return page.Series6->count() > 0;
}

/// The pseudo-phase portrait as stored: the two choosers, the smoothing, Construct. False when
/// refused.
bool replayPseudoPhase(PseudoPhasePage& page, const PseudoStep& step) {
    if (step.xColumn < 0 || step.yColumn < 0) {
        selectSecondColumn(page.ComboBox3);
        selectSecondColumn(page.ComboBox4);
        return true;
    }
    page.ComboBox3->setCurrentIndex(step.xColumn);
    page.ComboBox4->setCurrentIndex(step.yColumn);
    if (step.smoothing == Smoothing::Lsm) {
        page.RadioButton6->setChecked(true);
        page.UpDown1->setPosition(step.degree);
    } else if (step.smoothing == Smoothing::Spline) {
        page.RadioButton7->setChecked(true);
    }
    page.Button6->click();
    return page.LineSeries1->count() > 0;
}

} // namespace

void TForm1::OpenProjectActionExecute() {
    if (OpenDialog2->exec() != QDialog::Accepted || OpenDialog2->selectedFiles().isEmpty())
        return;
    openProject(OpenDialog2->selectedFiles().first());
}

bool TForm1::openProject(const QString& fileName) {
    ConstructionGuard& guard = session_.Guard;
    guard.setEnabled(ActionList1.RedoAction, false);
    if (!session_.BaseLoaded)
        session_.Records.ScheduleLog = QStringList();
    // Emptied also when nothing was loaded yet: a failed earlier read may have left cells behind.
    session_.replaceTable(TableStore());
    for (QComboBox* box : columnChoosers())
        box->clear();
    // The table is no longer the earlier project's: should this open fail, Save project must not
    // write it over that project's file.
    session_.Records.ProjectFileName.clear();
    session_.BaseLoaded = true;
    ClearC2C3();
    // Clear does something only while schedules are drawn, that is while it is enabled.
    if (ActionList1.ClearAction->isEnabled())
        ActionList1.ClearAction->trigger();

    project::ProjectFile file;
    if (!readProjectReporting(fileName, file) || !OpenProjPostr(file))
        return false;

    session_.Records.ProjectFileName = fileName;
    setOpenedCaption(fileName);
    guard.setEnabled(TabSheet3->Button5, true);
    guard.setEnabled(TabSheet4->Button6, true);
    // As after opening one from the command line: the Schedule page takes further curves while
    // it has free slots, and the five schedules can be drawn.
    guard.setEnabled(TabSheet2->consGraph, session_.Analysis.SeriesSlot < 6);
    guard.setEnabled(TabSheet5->Button9, true);
    ActionList1.SaveProjectasAction->setEnabled(true);
    ActionList1.SaveProjectAction->setEnabled(false);
    return true;
}

bool TForm1::openProjectAtStart(const QString& fileName) {
    project::ProjectFile file;
    if (!readProjectReporting(fileName, file) || !OpenProjPostr(file))
        return false;
    session_.Records.ProjectFileName = fileName;
    session_.Guard.setEnabled(TabSheet2->consGraph, session_.Analysis.SeriesSlot < 6);
    return true;
}

bool TForm1::readProjectReporting(const QString& fileName, project::ProjectFile& file) {
    const QString failure =
        runBusyWork(this, WindowTexts::label(windowTexts_.reading, fileName), windowTexts_.busy,
                    [&] { project::readProject(fileName, file); });
    if (failure.isEmpty())
        return true;
    // The grid shows what was read, also up to a failure, and the window no project or data base.
    session_.replaceTable(std::move(file.table));
    showError(this, failure);
    showNothingOpened();
    return false;
}

bool TForm1::OpenProjPostr(project::ProjectFile& file) {
    session_.replaceTable(std::move(file.table));
    ZapolnenieComboboxov();
    TabSheet2->CheckBox1->setChecked(false);
    TabSheet3->CheckBox2->setChecked(false);
    TabSheet4->CheckBox3->setChecked(false);
    // The rebuild presses the Construct buttons, which a first open finds disabled.
    ConstructionGuard& guard = session_.Guard;
    guard.setEnabled(TabSheet2->consGraph, true);
    guard.setEnabled(TabSheet3->Button5, true);
    guard.setEnabled(TabSheet4->Button6, true);

    int schedules = 0;
    for (const ReplayStep& step : replayPlan(file.header, session_.table().columnCount())) {
        bool done = true;
        if (const auto* s = std::get_if<ScheduleStep>(&step)) {
            done = replaySchedule(*TabSheet2, *s, session_);
            ++schedules;
        } else if (const auto* ph = std::get_if<PhaseStep>(&step)) {
            // Each of the six slots begins with Derivative unchecked, the empty ones too.
            if (schedules < ScheduleSlotCount)
                TabSheet2->CheckBox5->setChecked(false);
            done = replayPhase(*TabSheet3, *ph);
        } else if (const auto* ps = std::get_if<PseudoStep>(&step)) {
            done = replayPseudoPhase(*TabSheet4, *ps);
        } else {
            showError(this, std::get<ReplayFailure>(step).message);
            return false;
        }
        // A refused construction has shown its own box.
        if (!done)
            return false;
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
