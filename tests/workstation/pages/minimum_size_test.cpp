// The Schedule and Phase portrait pages in a real window at its minimum size (800 x 500) and its
// design size, with "Animate:" ticked and the longest texts a column gives (a long name, a
// maximum of 15 digits, a stop note with five-digit rows): nothing of the left columns is cut off
// or overlaps, and long names stay inside their groups and the chart, whole in the tool tips.
// With VORTANE_SHOTS naming a folder, the pages are also saved there as PNG pictures to look at.
#include "common/chart/chart.h"
#include "common/ui/fitted_label.h"
#include "common/ui/up_down.h"
#include "common/workbook/workbook.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"
#include "workstation/main_window/main_form.h"
#include "workstation/pages/phase_page.h"
#include "workstation/pages/schedule_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

using vortane::TableKind;
using vortane::testing::control;
using vortane::testing::phasePage;
using vortane::testing::schedulePage;

using vortane::workstation::TForm1;

namespace {

const QString longName = QStringLiteral(
    "Atmospheric carbon dioxide concentration at Mauna Loa observatory, monthly mean (ppm)");
constexpr int valueCount = 12345;

/// A workbook whose first column has a long name, valueCount numbers with a 15-digit maximum,
/// an empty cell and one more number; a second column with a short name.
QString writeWorkbook(const QTemporaryDir& dir) {
    vortane::TableStore sheet;
    sheet.setCell(0, 0, longName);
    sheet.setCell(1, 0, QStringLiteral("T"));
    for (int r = 1; r <= valueCount; ++r) {
        sheet.setCell(0, r, QString::number(r % 30));
        sheet.setCell(1, r, QString::number(r));
    }
    sheet.setCell(0, 7, QStringLiteral("36.1234567890123"));
    sheet.setCell(0, valueCount + 2, QStringLiteral("5"));
    QString path = dir.filePath(QStringLiteral("long.xlsx"));
    EXPECT_TRUE(vortane::SaveGridToWorkbook(sheet, path));
    return path;
}

QString describe(const QWidget* w) {
    const QRect g = w->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

/// Whether the widget's text is shown whole (labels, buttons, check and radio boxes); a
/// FittedLabel's lines must fit its rectangle.
QString textProblem(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* fitted = qobject_cast<const vortane::FittedLabel*>(w)) {
        if (fitted->shownHeight() > fitted->height())
            return QStringLiteral("lines cut off: ") + fitted->shown().lines.join('|');
        for (const QString& line : fitted->shown().lines)
            if (fm.horizontalAdvance(line) > fitted->contentsRect().width())
                return QStringLiteral("line too wide: ") + line;
        return {};
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (fm.horizontalAdvance(label->text()) > label->contentsRect().width() ||
            fm.height() > label->height())
            return QStringLiteral("text cut: ") + label->text();
        return {};
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        if (w->sizeHint().width() > w->width())
            return QStringLiteral("caption cut");
        return {};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (fm.horizontalAdvance(button->text()) + 8 > button->width())
            return QStringLiteral("caption cut: ") + button->text();
    }
    return {};
}

/// The visible children of parent, each inside area, its text whole, none overlapping another;
/// a group's children are checked inside its contents (below its title, inside its frame).
void checkInside(const QWidget* parent, const QList<QWidget*>& children, const QRect& area,
                 QStringList& problems) {
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QWidget* w = children[i];
        if (!area.contains(w->geometry()))
            problems << describe(w) + QStringLiteral(" outside ") + describe(parent);
        if (const QString p = textProblem(w); !p.isEmpty())
            problems << describe(w) + QStringLiteral(": ") + p;
        for (qsizetype j = i + 1; j < children.size(); ++j)
            if (w->geometry().intersects(children[j]->geometry()))
                problems << describe(w) + QStringLiteral(" overlaps ") + describe(children[j]);
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            QList<QWidget*> inner;
            for (QWidget* c : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!c->isHidden())
                    inner << c;
            checkInside(group, inner, group->contentsRect(), problems);
        }
    }
}

/// The page's left column: everything shown left of the chart, inside the page and left of the
/// chart, nothing cut off, nothing under the second chart along the bottom when it is shown.
QStringList columnProblems(QWidget* page, const QWidget* chart, const QWidget* second = nullptr) {
    QList<QWidget*> column;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && w != chart && w != second && w->x() < chart->x())
            column << w;
    QStringList problems;
    checkInside(page, column, QRect(0, 0, chart->x(), page->height()), problems);
    if (second && !second->isHidden())
        for (const QWidget* w : column)
            if (w->geometry().intersects(second->geometry()))
                problems << describe(w) + QStringLiteral(" under ") + describe(second);
    return problems;
}

/// The tool tip a user hovering over the widget sees; empty when it shows none.
QString toolTipOf(QWidget* w) {
    QToolTip::hideText();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &tip);
    return tip.isAccepted() ? QToolTip::text() : QString();
}

class MinimumSizeTest : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override {
        form.show();
        form.resize(GetParam());
        ASSERT_TRUE(form.openDataBase(writeWorkbook(dir), TableKind::Workbook));
        QApplication::processEvents();
    }

    /// Shows the page and saves its picture when VORTANE_SHOTS names a folder.
    void look(int pageIndex, const char* name) {
        control<QTabWidget>(form, "PageControl1")->setCurrentIndex(pageIndex);
        QApplication::processEvents();
        const QString folder = qEnvironmentVariable("VORTANE_SHOTS");
        if (!folder.isEmpty())
            form.grab().save(QDir(folder).filePath(QStringLiteral("%1_%2x%3.png")
                                                       .arg(QLatin1String(name))
                                                       .arg(GetParam().width())
                                                       .arg(GetParam().height())));
    }

    QTemporaryDir dir;
    vortane::testing::MessageCapture boxes;
    TForm1 form;
};

TEST_P(MinimumSizeTest, TheScheduleColumnShowsItsLongestTextsWhole) {
    vortane::workstation::SchedulePage* page = schedulePage(form);
    control<QRadioButton>(page, "RadioButton3")->setChecked(true);
    control<QPushButton>(page, "consGraph")->click();
    control<QCheckBox>(page, "CheckBox1")->setChecked(true);
    control<QSlider>(page, "TrackBar1")->setValue(100); // the widest speed text
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    look(1, "schedule");

    EXPECT_EQ(control<QLabel>(page, "Label12")->text(), QStringLiteral("100 ms/p"));
    EXPECT_EQ(control<vortane::FittedLabel>(page, "ColumnStopLabel")->text(),
              QStringLiteral("12345 numbers (column stops at row 12347)"));
    EXPECT_FALSE(control<QLabel>(page, "Label5")->text().isEmpty());
    const QStringList problems = columnProblems(page, control<vortane::Chart>(page, "Chart1"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();

    // The name is shortened, its maximum kept whole; the label's text and tool tip are whole.
    EXPECT_EQ(control<vortane::FittedLabel>(page, "Label4")->text(),
              longName + QStringLiteral(" max= 36.1234567890123"));
    EXPECT_TRUE(control<vortane::FittedLabel>(page, "Label4")->shown().shortened);
    EXPECT_TRUE(control<vortane::FittedLabel>(page, "Label4")
                    ->shown()
                    .lines.join(' ')
                    .endsWith(QStringLiteral("36.1234567890123")));
    EXPECT_EQ(toolTipOf(control<vortane::FittedLabel>(page, "Label4")),
              control<vortane::FittedLabel>(page, "Label4")->text());
    EXPECT_EQ(control<QComboBox>(page, "ComboBox1")->toolTip(), longName);
    EXPECT_EQ(control<QComboBox>(page, "ComboBox1")->itemData(0, Qt::ToolTipRole).toString(),
              longName);
}

TEST_P(MinimumSizeTest, ThePhaseColumnAndTheCaptionsStayInside) {
    vortane::workstation::PhasePage* page = phasePage(form);
    control<vortane::UpDown>(page, "UpDown3")->setPosition(3);
    control<QCheckBox>(page, "CheckBox2")->setChecked(true);
    control<QSlider>(page, "TrackBar2")->setValue(100);
    const QString value = longName + QStringLiteral("-LSM");
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "with Chart9" : "without Chart9");
        page->setSecondChartVisible(second);
        control<QCheckBox>(page, "CheckBox2")
            ->setChecked(false); // drawn at once, then shown as while animating
        control<QComboBox>(page, "ComboBox2")->setCurrentIndex(0);
        control<QPushButton>(page, "Button5")->click();
        control<QCheckBox>(page, "CheckBox2")->setChecked(true);
        ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
        look(2, second ? "phase_chart9" : "phase");

        EXPECT_FALSE(control<vortane::FittedLabel>(page, "ColumnStopLabel")->isHidden());
        const QStringList problems = columnProblems(page, control<vortane::Chart>(page, "Chart2"),
                                                    control<vortane::Chart>(page, "Chart9"));
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();

        // The captions keep their whole texts but show what the room left allows: the axis
        // captions inside the chart, the curve captions and the stop note beside it.
        EXPECT_EQ(control<vortane::FittedLabel>(page, "Label2")->text(), value);
        EXPECT_EQ(control<vortane::FittedLabel>(page, "Label1")->text(),
                  QStringLiteral("d(") + value + QStringLiteral(")"));
        const struct {
            vortane::FittedLabel* label;
            QRect room;
            QString end; // how the shown text ends
        } captions[] = {
            {control<vortane::FittedLabel>(page, "Label1"),
             QRect(QPoint(), control<vortane::Chart>(page, "Chart2")->size()),
             QStringLiteral("-LSM)")},
            {control<vortane::FittedLabel>(page, "Label2"),
             QRect(QPoint(), control<vortane::Chart>(page, "Chart2")->size()),
             QStringLiteral("-LSM")},
            // Beside a portrait at the minimum size the name and a 15-digit maximum do not both
            // fit the red caption: it shows what does, the tool tip the rest.
            {control<vortane::FittedLabel>(page, "Label32"), page->rect(), QString()},
            {control<vortane::FittedLabel>(page, "Label33"), page->rect(), QStringLiteral(")")},
            {control<vortane::FittedLabel>(page, "ColumnStopLabel"), page->rect(),
             QStringLiteral("12347)")},
        };
        for (const auto& c : captions) {
            if (c.label->isHidden())
                continue;
            SCOPED_TRACE(c.label->objectName().toStdString());
            EXPECT_TRUE(c.room.contains(c.label->geometry())) << describe(c.label).toStdString();
            EXPECT_TRUE(textProblem(c.label).isEmpty()) << textProblem(c.label).toStdString();
            EXPECT_TRUE(c.label->shown().lines.join(' ').endsWith(c.end))
                << c.label->shown().lines.join('|').toStdString();
            if (c.label->shown().shortened) {
                EXPECT_EQ(toolTipOf(c.label), c.label->text());
            }
            for (const QWidget* chart : {control<vortane::Chart>(page, "Chart2"),
                                         control<vortane::Chart>(page, "Chart9")}) {
                if (c.label->parentWidget() == page && !chart->isHidden()) {
                    EXPECT_FALSE(c.label->geometry().intersects(chart->geometry()))
                        << describe(c.label).toStdString() << " on "
                        << describe(chart).toStdString();
                }
            }
        }
        EXPECT_TRUE(control<vortane::FittedLabel>(page, "Label1")->shown().shortened);
        EXPECT_EQ(control<vortane::FittedLabel>(page, "Label32")->isHidden(), !second);
        EXPECT_EQ(control<QComboBox>(page, "ComboBox2")->toolTip(), longName);
    }

    // A short name is shown whole, and the captions shrink to it.
    control<QComboBox>(page, "ComboBox2")->setCurrentIndex(1);
    EXPECT_EQ(control<QComboBox>(page, "ComboBox2")->toolTip(), QStringLiteral("T"));
    control<QCheckBox>(page, "CheckBox2")->setChecked(false);
    control<QPushButton>(page, "Button5")->click();
    for (vortane::FittedLabel* caption : {control<vortane::FittedLabel>(page, "Label1"),
                                          control<vortane::FittedLabel>(page, "Label2"),
                                          control<vortane::FittedLabel>(page, "Label32")})
        EXPECT_FALSE(caption->shown().shortened) << caption->objectName().toStdString();
    EXPECT_TRUE(control<vortane::FittedLabel>(page, "ColumnStopLabel")->isHidden());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MinimumSizeTest,
                         ::testing::Values(QSize(800, 500), QSize(934, 657)), [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
