// The main window's smaller commands: saving a chart as a picture, printing it, the help page,
// the About box and starting the sibling programs; and where the commands are connected.
#include "workstation/main_window/main_form.h"

#include "common/chart/chart.h"
#include "common/chart/chart_export.h"
#include "common/ui/action_binding.h"
#include "common/ui/help_window.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "workstation/parts/about_box.h"
#include "workstation/main_window/auxiliary_files.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

#include <optional>

namespace vortane::workstation {

namespace {

QFileDialog* fileDialog(QWidget* parent, const char* name, const QString& title,
                        QFileDialog::AcceptMode mode, const QString& filter) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(QLatin1String(name));
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog->setNameFilter(filter);
    // The commands replace a file of the chosen name without asking.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

} // namespace

void TForm1::createCommands() {
    const QString projects = QStringLiteral("VORTANE system project(*.vsp)");
    OpenDialog2 = fileDialog(this, "OpenDialog2", QStringLiteral("Open project"),
                             QFileDialog::AcceptOpen, projects);
    SaveDialog2 = fileDialog(this, "SaveDialog2", QStringLiteral("Save project as"),
                             QFileDialog::AcceptSave, projects);
    SaveDialog2->setDefaultSuffix(QStringLiteral("vsp"));
    SaveDialog1 = fileDialog(this, "SaveDialog1", QStringLiteral("Save"), QFileDialog::AcceptSave,
                             pictureFilters().first());

    const ActionList& a = ActionList1;
    connect(a.OpenProjectAction, &QAction::triggered, this, &TForm1::OpenProjectActionExecute);
    connect(a.SaveProjectAction, &QAction::triggered, this, &TForm1::SaveProjectActionExecute);
    connect(a.SaveProjectasAction, &QAction::triggered, this, &TForm1::SaveProjectasActionExecute);
    connect(a.SaveToBitmapAction, &QAction::triggered, this, &TForm1::SaveToBitmapActionExecute);
    connect(a.PrintAction, &QAction::triggered, this, &TForm1::PrintActionExecute);
    connect(a.HelpAction, &QAction::triggered, this, &TForm1::HelpActionExecute);
    connect(a.AboutAction, &QAction::triggered, this, &TForm1::AboutActionExecute);
    connect(Converter1, &QAction::triggered, this, &TForm1::Converter1Click);
    connect(Curvemaker1, &QAction::triggered, this, &TForm1::Curvemaker1Click);
    // Opening a project presses the Construct buttons: it waits while a construction animates.
    session_.Guard.add(a.OpenProjectAction);
    createPictureCommands();
    createRecentFilesMenu();
}

namespace {

// The report formats follow the design's bitmap filter, whose suffix the file name rules keep;
// a filter is known by its place, its text follows the language.
const char* const pictureSuffixes[] = {"bmp", "png", "svg", "pdf"};

} // namespace

QStringList TForm1::pictureFilters() const {
    const AddedTexts& t = addedTexts_;
    return {QStringLiteral("bitmap file(*.bmp)"), t.pngFilter, t.svgFilter, t.pdfFilter};
}

void TForm1::createPictureCommands() {
    SaveDialog1->setNameFilters(pictureFilters());

    CopyChartAction = new QAction(addedTexts_.copyChart, this);
    CopyChartAction->setObjectName(QStringLiteral("CopyChartAction"));
    CopyChartAction->setShortcut(QKeySequence::Copy);
    // Only on the plot pages: the data base page keeps Ctrl+C for its own widgets.
    CopyChartAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    for (QWidget* page :
         std::initializer_list<QWidget*>{TabSheet2, TabSheet3, TabSheet4, TabSheet5})
        page->addAction(CopyChartAction);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(CopyChartAction);
    // Also in Edit, where a user looks for it, with its keys shown.
    Edit7->addSeparator()->setObjectName(QStringLiteral("N2"));
    auto* copyItem = new QAction(Edit7);
    copyItem->setObjectName(QStringLiteral("CopyChart1"));
    bindMenuItem(copyItem, CopyChartAction, {}, Qt::WidgetShortcut);
    Edit7->addAction(copyItem);
    // The data base page has no chart to copy.
    auto followPage = [this] { CopyChartAction->setEnabled(currentPage() != Page::DataBase); };
    connect(PageControl1, &QTabWidget::currentChanged, this, followPage);
    followPage();
    connect(CopyChartAction, &QAction::triggered, this, &TForm1::copyShownPicture);
    // Data bases and projects dropped on the window open (workstation/file_drops.cpp).
    setAcceptDrops(true);
}

namespace {

std::optional<Drawing> pageDrawing(Page page, vortane::Chart* chart, FiveSchedulesPage& five) {
    if (page == Page::FiveSchedules)
        return widgetsDrawing(five, five.propertiesLeft());
    if (chart)
        return chartDrawing(*chart);
    return std::nullopt;
}

} // namespace

void TForm1::savePictureAs(const QString& chosen, const QString& suffix) {
    const Page page = currentPage();
    const std::optional<Drawing> drawing = pageDrawing(page, shownChart(), *TabSheet5);
    const std::optional<PictureFormat> format = pictureFormatForSuffix(suffix);
    const QString path = pictureFileNameAs(chosen, page, suffix);
    if (!drawing || !format || path.isEmpty())
        return;
    try {
        saveDrawing(*drawing, path, *format);
    } catch (const Error& e) {
        showError(this, e.message());
    }
}

void TForm1::copyShownPicture() {
    if (const std::optional<Drawing> drawing = pageDrawing(currentPage(), shownChart(), *TabSheet5))
        copyDrawing(*drawing);
}

vortane::Chart* TForm1::shownChart() const {
    switch (currentPage()) {
    case Page::Schedule:
        return TabSheet2->chart();
    case Page::Phase:
        return TabSheet3->chart();
    case Page::PseudoPhase:
        return TabSheet4->chart();
    case Page::DataBase:
    case Page::FiveSchedules:
        break;
    }
    return nullptr;
}

void TForm1::SaveToBitmapActionExecute() {
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString chosen = SaveDialog1->selectedFiles().first();
    const qsizetype format = SaveDialog1->nameFilters().indexOf(SaveDialog1->selectedNameFilter());
    const QString filterSuffix = format > 0 && format < qsizetype(std::size(pictureSuffixes))
                                     ? QLatin1String(pictureSuffixes[format])
                                     : QLatin1String(pictureSuffixes[0]);
    // A name typed with its extension is saved in that format, whichever filter is selected.
    const QString suffix = pictureSuffixFor(chosen, filterSuffix);
    if (suffix != QLatin1String(pictureSuffixes[0]))
        return savePictureAs(chosen, suffix);
    saveChartPicture(chosen);
}

void TForm1::saveChartPicture(const QString& chosen) {
    vortane::Chart* chart = shownChart();
    if (!chart)
        return;
    try {
        chart->saveBmp(pictureFileName(chosen, currentPage()));
    } catch (const Error& e) {
        showError(this, e.message());
    }
}

void TForm1::printShownChart(QPrinter& printer) {
    vortane::Chart* chart = shownChart();
    if (!chart)
        return;
    printer.setPageOrientation(QPageLayout::Landscape);
    chart->printTo(printer);
}

void TForm1::PrintActionExecute() {
    if (!shownChart())
        return;
    try {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull()) {
            QPrinter printer(info, QPrinter::HighResolution);
            printShownChart(printer);
            return;
        }
#if QT_CONFIG(printdialog)
        // Without a default printer the user picks one, or prints to a PDF file, which the
        // dialog offers first: named after the page, in the documents folder.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        printer.setOutputFileName(
            QDir(folder.isEmpty() ? QDir::homePath() : folder)
                .filePath(PageControl1->tabText(PageControl1->currentIndex()) +
                          QStringLiteral(".pdf")));
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        printShownChart(printer);
#else
        throw Error(windowTexts_.noPrinter);
#endif
    } catch (const Error& e) {
        showError(this, e.message());
    }
}

QString TForm1::programFolder() const {
    return programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder_;
}

void TForm1::HelpActionExecute() {
    const bool russian =
        TabSheet2->constructCaption() == QString::fromUtf16(russianConstructCaption);
    const QString page = helpPagePath(programFolder(), russian);
    // The program's own help window: it needs no browser, and it follows the interface language.
    // A missing page shows nothing, as before.
    vortane::showHelpPage(page, russian ? HelpLanguage::Russian : HelpLanguage::English);
}

void TForm1::AboutActionExecute() {
    AboutBox->exec();
}

void TForm1::startSibling(const QString& name) {
    const QString program = siblingProgramPath(programFolder(), name);
    if (QFileInfo(program).isFile())
        QProcess::startDetached(program, {});
}

void TForm1::Converter1Click() {
    startSibling(QStringLiteral("vortane_converter"));
}

void TForm1::Curvemaker1Click() {
    startSibling(QStringLiteral("Curve_maker"));
}

} // namespace vortane::workstation
