// What the main window and the Options dialog ask of the pages: the pages change their own
// controls, the other windows only say what they want.
#include "common/chart/chart.h"
#include "common/ui/fitted_label.h"
#include "common/ui/up_down.h"
#include "plots/plot_construction.h"
#include "workstation/pages/five_schedules_page.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/pseudo_phase_page.h"
#include "workstation/pages/schedule_page.h"
#include "workstation/parts/session.h"
#include "workstation/project/project_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace vortane::workstation {

using analysis::Smoothing;

namespace {

// Forwards a zoom and its undo, so that the schedule page can take back what it did. Each call
// adds connections: linking the same chart twice would run both handlers twice.
void linkZoom(vortane::Chart* chart, SchedulePage& schedule) {
    QObject::connect(chart, &vortane::Chart::zoomed, &schedule, &SchedulePage::Chart1Zoom);
    QObject::connect(chart, &vortane::Chart::zoomUndone, &schedule, &SchedulePage::Chart1UndoZoom);
}

void toggleChartLegend(vortane::Chart* chart) {
    chart->setLegendVisible(!chart->legendVisible());
}

/// The item a chooser shows when a project stores no portrait: the second column, when the
/// table has one.
void selectSecondColumn(QComboBox* box) {
    // With fewer than two items, index 1 would leave the box with nothing chosen, so the present
    // choice stays.
    if (box->count() > 1)
        box->setCurrentIndex(1);
}

} // namespace

// ---- Every plot page --------------------------------------------------------------------------

void PlotPage::setConstructEnabled(bool enabled) {
    // Goes through the guard, not straight to the button: during an animation the guard holds the
    // Construct buttons, and a state given meanwhile is the one the button has afterwards.
    session_.Guard.setEnabled(constructButton(), enabled);
}

void PlotPage::clearColumns() {
    for (QComboBox* box : columnChoosers())
        box->clear();
}

// Adds to what the boxes already hold, so clearColumns has to run first when the columns are
// replaced. Where the page offers "no column", an empty item 0 shifts the rest: column 3 is then
// item 4, elsewhere item 3.
void PlotPage::setColumns(const QStringList& headers) {
    for (QComboBox* box : columnChoosers()) {
        if (choosersOfferNoColumn())
            box->addItem(QString());
        box->addItems(headers);
        for (int k = 0; k < box->count(); ++k)
            box->setItemData(k, box->itemText(k), Qt::ToolTipRole);
        box->setCurrentIndex(0);
    }
}

// Keeps the closed box's own tip equal to its text; the tips set in setColumns belong to the items
// of the open list. One call per page is enough, since another would connect again.
void PlotPage::showChosenColumnTips() {
    for (QComboBox* box : columnChoosers())
        connect(box, &QComboBox::currentTextChanged, box, &QWidget::setToolTip);
}

// ---- Schedule ---------------------------------------------------------------------------------

void SchedulePage::toggleView3D() {
    Chart1->setView3D(!Chart1->view3D());
}

void SchedulePage::toggleLegend() {
    toggleChartLegend(Chart1);
}

void SchedulePage::setLineWidth(int width) {
    for (int slot = 0; slot < 6; ++slot)
        scheduleSeries(slot)->setPenWidth(width);
}

QString SchedulePage::constructCaption() const {
    return consGraph->text();
}

void SchedulePage::setAnimated(bool animated) {
    CheckBox1->setChecked(animated);
}

void SchedulePage::setDerivative(bool derivative) {
    CheckBox5->setChecked(derivative);
}

// The page keeps a bare pointer to the menu and does not own it, so the menu must outlive the
// page. The position arrives in the chart's coordinates and is mapped to the screen for popup.
void SchedulePage::setChartMenu(QMenu* menu) {
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(Chart1->mapToGlobal(pos)); });
}

bool SchedulePage::replay(const project::ScheduleStep& step) {
    // Cleared first because a step without smoothing sets no derivative below and would otherwise
    // inherit the one left by the step before.
    CheckBox5->setChecked(false);
    // A code the writer never writes keeps the page's smoothing.
    if (step.smoothing)
        switch (*step.smoothing) {
        case Smoothing::None:
            RadioButton3->setChecked(true);
            break;
        case Smoothing::Lsm:
            RadioButton1->setChecked(true);
            // The degree is set for least squares alone; the other cases leave the control as it
            // was.
            UpDown2->setPosition(step.degree);
            CheckBox5->setChecked(step.derivative);
            break;
        case Smoothing::Spline:
            RadioButton2->setChecked(true);
            CheckBox5->setChecked(step.derivative);
            break;
        }
    ComboBox1->setCurrentIndex(step.column);
    // Success is read from the slot counter, as click() returns nothing. If it was 2 and is 3
    // after the click, a curve was added; a refused column leaves it at 2 and gives false.
    const int before = session_.Analysis.SeriesSlot;
    consGraph->click();
    return session_.Analysis.SeriesSlot > before;
}

void SchedulePage::constructAtOnce(int column, Smoothing smoothing, int degree, bool derivative) {
    ComboBox1->setCurrentIndex(column);
    (smoothing == Smoothing::Lsm      ? RadioButton1
     : smoothing == Smoothing::Spline ? RadioButton2
                                      : RadioButton3)
        ->setChecked(true);
    UpDown2->setPosition(degree);
    CheckBox5->setChecked(derivative);
    // Animation goes off before the click, so that the curve is complete when this method returns.
    CheckBox1->setChecked(false);
    consGraph->click();
}

QPushButton* SchedulePage::constructButton() const {
    return consGraph;
}

QList<QComboBox*> SchedulePage::columnChoosers() const {
    return {ComboBox1};
}

// ---- Phase portrait ---------------------------------------------------------------------------

QPushButton* PhasePage::constructButton() const {
    return Button5;
}

QList<QComboBox*> PhasePage::columnChoosers() const {
    return {ComboBox2};
}

void PhasePage::toggleLegend() {
    toggleChartLegend(Chart2);
}

void PhasePage::setPortraitFat(bool fat) {
    // The pen is set directly because the box fires no signal, and so would not set it, when it
    // already has the wanted state.
    Series6->setPenWidth(fat ? 2 : 1);
    // Setting the box to the state it has fires nothing, so the two never loop.
    CheckBox4->setChecked(fat);
}

// Changes the box alone: its toggled signal sets the pen through CheckBox4Click and is passed on
// by portraitFatToggled.
void PhasePage::checkFatPortrait(bool fat) {
    CheckBox4->setChecked(fat);
}

void PhasePage::setAnimated(bool animated) {
    // A change of the box also runs CheckBox2Click, which shows or hides the speed row and stacks
    // the column again.
    CheckBox2->setChecked(animated);
}

void PhasePage::linkZoomsTo(SchedulePage& schedule) {
    // Chart2 is left out: its zooms go to this page's Chart2Zoom and Chart2UndoZoom, which hide
    // and show the axes and captions.
    linkZoom(Chart9, schedule);
}

bool PhasePage::replay(const project::PhaseStep& step) {
    // A negative column means that the project holds no portrait. Nothing had to be built, so this
    // counts as success.
    if (step.column < 0) {
        selectSecondColumn(ComboBox2);
        return true;
    }
    ComboBox2->setCurrentIndex(step.column);
    // A smoothing that is neither of these two leaves the chosen button as it is.
    if (step.smoothing == Smoothing::Lsm) {
        RadioButton4->setChecked(true);
        UpDown3->setPosition(step.degree);
    } else if (step.smoothing == Smoothing::Spline) {
        RadioButton5->setChecked(true);
    }
    Button5->click();
    // Drawn at once: a portrait that was built has its points.
    return Series6->count() > 0;
}

void PhasePage::constructAtOnce(int column, Smoothing smoothing, int degree) {
    ComboBox2->setCurrentIndex(column);
    (smoothing == Smoothing::Lsm ? RadioButton4 : RadioButton5)->setChecked(true);
    UpDown3->setPosition(degree);
    // Must come before the click: with the box checked, Button5Click starts the timer and returns
    // before the portrait is drawn; unchecked, it draws all the points first.
    CheckBox2->setChecked(false);
    Button5->click();
}

PhasePage::Choice PhasePage::choice() const {
    // This page has two smoothing buttons, so anything but least squares is reported as the
    // spline.
    return {ComboBox2->currentIndex(),
            RadioButton4->isChecked() ? Smoothing::Lsm : Smoothing::Spline, UpDown3->position()};
}

// Renames the portrait from the controls without touching its points: column "x" with least
// squares gives "x-LSM" and "d(x-LSM)". readoutText takes its names from the title of Series6, so
// the cursor text follows. The captions are fitted last, because their widths depend on the new
// texts.
void PhasePage::showLiveCaptions() {
    const QString suffix =
        RadioButton4->isChecked() ? QStringLiteral("-LSM") : QStringLiteral("-Spline");
    const QString title = ComboBox2->currentText() + suffix;
    Series6->setTitle(title);
    Label1->setText(QStringLiteral("d(") + title + QStringLiteral(")"));
    Label2->setText(title);
    fitCaptions();
}

SchedulePage::Choice SchedulePage::choice() const {
    Choice c;
    c.column = ComboBox1->currentIndex();
    c.smoothing = RadioButton1->isChecked()   ? Smoothing::Lsm
                  : RadioButton2->isChecked() ? Smoothing::Spline
                                              : Smoothing::None;
    // Filled in for the spline and for no smoothing too, so a caller has to look at the smoothing
    // first.
    c.degree = UpDown2->position();
    return c;
}

// ---- Pseudo-phase portrait --------------------------------------------------------------------

QPushButton* PseudoPhasePage::constructButton() const {
    return Button6;
}

QList<QComboBox*> PseudoPhasePage::columnChoosers() const {
    return {ComboBox3, ComboBox4};
}

PseudoPhasePage::Choice PseudoPhasePage::choice() const {
    return {ComboBox3->currentIndex(), ComboBox4->currentIndex(),
            RadioButton6->isChecked() ? Smoothing::Lsm : Smoothing::Spline, UpDown1->position(),
            ShiftUpDown->value()};
}

void PseudoPhasePage::showLiveCaptions() {
    const QString x = ComboBox3->currentText();
    const QString y = ComboBox4->currentText();
    const QString suffix =
        RadioButton6->isChecked() ? QStringLiteral("-LSM") : QStringLiteral("-Spline");
    plots::PseudoPlot plot;
    // The vertical column comes first: x = "a" and y = "b" give "b (a)". The smoothing suffix goes
    // to the axis captions alone.
    plot.title = y + QStringLiteral(" (") + x + QStringLiteral(")");
    plot.xCaption = x + suffix;
    plot.yCaption = y + suffix;
    // Called once the three texts are filled in and before the labels take them, so that whatever
    // it changes is shown. The cast needs a shift of zero or more; a negative one would wrap to a
    // huge number.
    plots::nameShift(plot, static_cast<std::size_t>(ShiftUpDown->value()));
    LineSeries1->setTitle(plot.title);
    Label23->setText(plot.xCaption);
    Label22->setText(plot.yCaption);
    Label22->adjustSize();
    Label23->adjustSize();
}

void PseudoPhasePage::setShiftRangeForRows(qsizetype rows) {
    // A negative row count is kept as 0, and it is stored before the range is worked out again.
    liveRows_ = std::max<qsizetype>(0, rows);
    updateShiftRange();
}

void PseudoPhasePage::toggleLegend() {
    toggleChartLegend(Chart3);
}

void PseudoPhasePage::setAnimated(bool animated) {
    CheckBox3->setChecked(animated);
}

void PseudoPhasePage::linkZoomsTo(SchedulePage& schedule) {
    linkZoom(Chart10, schedule);
}

bool PseudoPhasePage::replay(const project::PseudoStep& step) {
    // A portrait needs both columns: if either is missing, neither stored value is used and both
    // boxes go to their second item.
    if (step.xColumn < 0 || step.yColumn < 0) {
        selectSecondColumn(ComboBox3);
        selectSecondColumn(ComboBox4);
        return true;
    }
    ComboBox3->setCurrentIndex(step.xColumn);
    ComboBox4->setCurrentIndex(step.yColumn);
    if (step.smoothing == Smoothing::Lsm) {
        RadioButton6->setChecked(true);
        UpDown1->setPosition(step.degree);
    } else if (step.smoothing == Smoothing::Spline) {
        RadioButton7->setChecked(true);
    }
    // Projects keep no shift: a portrait from one is drawn as it was saved, without.
    ShiftUpDown->setValue(0);
    Button6->click();
    return LineSeries1->count() > 0;
}

void PseudoPhasePage::constructAtOnce(int xColumn, int yColumn, Smoothing smoothing, int degree,
                                      int shift) {
    ComboBox3->setCurrentIndex(xColumn);
    ComboBox4->setCurrentIndex(yColumn);
    // A shift past the rows is Construct's to refuse, with its message.
    ShiftUpDown->setMaximum(std::max(ShiftUpDown->maximum(), shift));
    // Set after the maximum, since a spin box cuts a value down to its range: with a maximum of
    // 20, a shift of 30 would quietly become 20.
    ShiftUpDown->setValue(shift);
    (smoothing == Smoothing::Lsm ? RadioButton6 : RadioButton7)->setChecked(true);
    UpDown1->setPosition(degree);
    CheckBox3->setChecked(false);
    Button6->click();
}

// ---- 5 Schedules ------------------------------------------------------------------------------

QPushButton* FiveSchedulesPage::constructButton() const {
    return Button9;
}

QList<QComboBox*> FiveSchedulesPage::columnChoosers() const {
    QList<QComboBox*> boxes;
    // The order is that of the charts from the top, so box k belongs to chart k.
    for (int k = 0; k < 5; ++k)
        boxes.append(chooser(k));
    return boxes;
}

void FiveSchedulesPage::linkZoomsTo(SchedulePage& schedule) {
    for (vortane::Chart* chart : charts())
        linkZoom(chart, schedule);
}

int FiveSchedulesPage::propertiesLeft() const {
    return Label6->x();
}

void FiveSchedulesPage::constructWith(const std::array<int, 5>& columns, Smoothing smoothing,
                                      int degree) {
    // Item 0 is the empty one that setColumns adds, hence the + 1: -1 chooses item 0, no column,
    // and column 3 chooses item 4.
    for (int k = 0; k < 5; ++k)
        chooser(k)->setCurrentIndex(columns[static_cast<std::size_t>(k)] + 1);
    (smoothing == Smoothing::Lsm      ? RadioButton9
     : smoothing == Smoothing::Spline ? RadioButton10
                                      : RadioButton8)
        ->setChecked(true);
    UpDown4->setPosition(degree);
    // The click starts an animation and does not wait for it; runAnimationToEnd completes the
    // curves at once.
    Button9->click();
}

// Calls the tick handlers directly, without waiting for the event loop. Construct starts one of
// the two timers, so one loop does the work and the other is skipped. A loop ends when its handler
// stops the timer, so a handler that never did so would hang the program here.
void FiveSchedulesPage::runAnimationToEnd() {
    while (Timer4->isActive())
        Timer4Timer();
    while (Timer5->isActive())
        Timer5Timer();
}

} // namespace vortane::workstation
