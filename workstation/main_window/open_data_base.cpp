// Opening a data base: from the command line at start (FormCreate) and with the Open command.
#include "workstation/main_window/main_form.h"

#include "common/table_kind.h"
#include "common/ui/busy_work.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "workstation/parts/about_box.h"
#include "workstation/options/options_form.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include <exception>
#include <new>
#include <optional>

namespace vortane::workstation {

namespace {

/// The extension with its dot, as the command-line tests compare it ("" without one).
QString extensionOf(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

/// Reads the file into a table of its own on a worker thread while the window keeps painting; a
/// read that takes a while shows a busy dialog, whose Cancel stops it, and which keeps the user
/// from starting anything else meanwhile. The window itself is not touched.
BusyResult readFresh(QWidget* window, const WindowTexts& texts, const QString& fileName,
                     TableKind kind, TableStore& fresh) {
    return runCancellableWork(window, WindowTexts::label(texts.reading, fileName), texts.busy,
                              [&] { readTable(kind, fileName, fresh); });
}

} // namespace
void TForm1::FormCreate(const QStringList& arguments) {
    Form4 = std::make_unique<TForm4>(*this);
    // The portrait pages' "Fat portait" boxes choose Thin or Fat in the dialog.
    connect(TabSheet3, &PhasePage::portraitFatToggled, Form4.get(),
            &TForm4::phasePortraitFatToggled);
    connect(TabSheet4, &PseudoPhasePage::portraitFatToggled, Form4.get(),
            &TForm4::pseudoPortraitFatToggled);
    AboutBox = new TAboutBox;
    Form4->setAboutBox(AboutBox); // its caption and credit lines follow the language

    if (arguments.isEmpty())
        return;
    const QString& fileName = arguments.first();
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;

    session_.BaseLoaded = true;
    session_.Records.ScheduleLog = QStringList();

    // The tests compare the extension case-sensitively: only these spellings are recognised.
    const QString ext = extensionOf(fileName);
    static const QStringList workbookExts = {QStringLiteral(".XLS"), QStringLiteral(".xls"),
                                             QStringLiteral(".xlsx"), QStringLiteral(".XLSx")};
    std::optional<TableKind> kind;
    if (workbookExts.contains(ext))
        kind = TableKind::Workbook;
    else if (ext == QLatin1String(".vsdb") || ext == QLatin1String(".VSDB"))
        kind = TableKind::DataBase;
    else if (ext == QLatin1String(".txt") || ext == QLatin1String(".TXT"))
        kind = TableKind::Text;
    else if (hasMacroOrTemplateWorkbookExtension(fileName))
        kind = TableKind::Workbook; // macro-enabled workbooks and templates, in any case
    else if (const std::optional<TableKind> added = tableKindOfExtension(fileName);
             added == TableKind::Csv || added == TableKind::Ods)
        kind = added; // the kinds the open dialog reads beyond those, in any case

    if (kind) {
        if (!readIntoTableReporting(fileName, *kind)) {
            // The window opens; the remaining steps are skipped.
            showNothingOpened();
            return;
        }
        ZapolnenieComboboxov();
        TabSheet2->setConstructEnabled(true);
    }
    if (ext == QLatin1String(".vsp") || ext == QLatin1String(".VSP")) {
        if (!openProjectAtStart(fileName))
            return; // the window opens; the remaining steps are skipped
    }

    TabSheet5->setConstructEnabled(true);
    TabSheet3->setConstructEnabled(true);
    TabSheet4->setConstructEnabled(true);
    setOpenedCaption(fileName);
    ActionList1.SaveProjectasAction->setEnabled(true);
    ActionList1.SaveProjectAction->setEnabled(false);
}

QStringList TForm1::openFilters() const {
    // The design's workbook filter, with the workbook extensions read beyond .xls and .xlsx.
    return {QStringLiteral("Excel files (%1)").arg(workbookFilePatterns()),
            QStringLiteral("VORTANE system data base (*.vsdb)"), QStringLiteral("TXT (*.txt)"),
            // More kinds after the design filters, then the two whose reader the file tells.
            addedTexts_.csvFilter, addedTexts_.odsFilter, addedTexts_.allSupportedFilter,
            addedTexts_.allFilesFilter};
}

void TForm1::OpenActionExecute() {
    if (!OpenDialog1) {
        OpenDialog1 = new QFileDialog(this, QStringLiteral("Open"));
        OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        OpenDialog1->setFileMode(QFileDialog::ExistingFile);
        OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
        OpenDialog1->setNameFilters(openFilters());
    }
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    const int filterIndex =
        static_cast<int>(OpenDialog1->nameFilters().indexOf(OpenDialog1->selectedNameFilter())) + 1;
    const QString fileName = OpenDialog1->selectedFiles().first();
    // No filter selected reads as the first one, the workbook.
    const int chosen = filterIndex < 1 ? 1 : filterIndex;
    const std::optional<TableKind> kind = tableKindForOpen(chosen, fileName);
    if (!kind) {
        // Past the filters no reader is named; the two last ones found none for the file.
        showError(this, chosen > openFilterCount ? windowTexts_.unknownKind
                                                 : unknownTableKindMessage(fileName));
        return;
    }
    openDataBase(fileName, *kind);
}

bool TForm1::openFileOfItsKind(const QString& fileName) {
    const std::optional<TableKind> kind = tableKindOfFile(fileName, true);
    if (!kind) {
        showError(this, unknownTableKindMessage(fileName));
        return false;
    }
    return openDataBase(fileName, *kind);
}

bool TForm1::openDataBase(const QString& fileName, TableKind kind) {
    // Read before anything changes: a cancelled read, or a file that holds no table, leaves the
    // table, the grid, the choosers, the caption, the pages and the project records as they
    // were before the command.
    if (fileHoldsNoTable(kind, fileName)) {
        showError(this, noTableMessage(fileName));
        return false;
    }
    TableStore fresh;
    const BusyResult read = readFresh(this, windowTexts_, fileName, kind, fresh);
    if (read.cancelled)
        return false;
    if (read.failure.isEmpty() && tableHoldsNoText(fresh)) {
        showError(this, noTableMessage(fileName));
        return false;
    }

    ConstructionGuard& guard = session_.Guard;
    if (session_.BaseLoaded) {
        // Clear does something only while schedules are drawn, that is while it is enabled.
        if (ActionList1.ClearAction->isEnabled())
            ActionList1.ClearAction->trigger();
        // Through the guard: a running portrait would otherwise give Redo back when it ends.
        guard.setEnabled(ActionList1.RedoAction, false);
    }
    // The grid shows what was read, also up to a failure; nothing is left of an earlier table.
    session_.replaceTable(std::move(fresh));
    clearColumnChoosers();
    if (!read.failure.isEmpty()) {
        showError(this, read.failure);
        showNothingOpened();
        return false;
    }

    ZapolnenieComboboxov();
    // A Schedule animation keeps running through an open: the Construct buttons come back when
    // it ends, or a construction could rebuild the arrays it is still drawing from.
    for (PlotPage* page : plotPages())
        page->setConstructEnabled(true);
    session_.BaseLoaded = true;
    setOpenedCaption(fileName);
    setLanguageGroupEnabled(true);
    session_.Records.ScheduleLog = QStringList();
    session_.Records.ProjectFileName.clear();
    ActionList1.SaveProjectasAction->setEnabled(true);
    ClearC2C3();
    return true;
}

void TForm1::showNothingOpened() {
    // The grid keeps what was read up to the failure, but no column is offered and the file
    // opened before is gone: the window looks as before the first load, so that neither the
    // caption nor a Construct button suggests a data base to work on.
    setWindowTitle(designCaption());
    // Through the guard: a running animation gives its buttons back when it ends, and then
    // these stay disabled.
    ConstructionGuard& guard = session_.Guard;
    for (PlotPage* page : plotPages())
        page->setConstructEnabled(false);
    guard.setEnabled(ActionList1.RedoAction, false);
    // Saving now would write the emptied table as the project; the table belongs to none.
    ActionList1.SaveProjectasAction->setEnabled(false);
    ActionList1.SaveProjectAction->setEnabled(false);
    session_.Records.ProjectFileName.clear();
}

bool TForm1::readIntoTableReporting(const QString& fileName, TableKind kind) {
    if (fileHoldsNoTable(kind, fileName)) {
        showError(this, noTableMessage(fileName));
        return false;
    }
    TableStore fresh;
    const BusyResult read = readFresh(this, windowTexts_, fileName, kind, fresh);
    if (read.cancelled)
        return false;
    if (read.failure.isEmpty() && tableHoldsNoText(fresh)) {
        showError(this, noTableMessage(fileName));
        return false;
    }
    // The grid shows what was read, also up to a failure.
    session_.replaceTable(std::move(fresh));
    if (read.failure.isEmpty())
        return true;
    showError(this, read.failure);
    return false;
}

void TForm1::ZapolnenieComboboxov() {
    QStringList headers;
    const TableStore& table = session_.table();
    headers.reserve(table.columnCount());
    for (int c = 0; c < table.columnCount(); ++c)
        headers.append(table.Cells(c, 0));

    // The "5 Schedules" choosers start with an empty item: no column for that chart.
    for (PlotPage* page : plotPages())
        page->setColumns(headers);
}

void TForm1::clearColumnChoosers() {
    for (PlotPage* page : plotPages())
        page->clearColumns();
}

} // namespace vortane::workstation
