#include "workstation/pages/five_schedules_page.h"

#include "common/chart/chart.h"
#include "workstation/layout_rules.h"
#include "workstation/pages/page_widgets.h"
#include "workstation/session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace vortane::workstation {

// Five column choosers and the control group on the left, the property labels at x = 142 and the
// five stacked charts from FiveChartsLeft to the right edge.
FiveSchedulesPage::FiveSchedulesPage(Session& session, const ActionList& actions, QWidget* parent)
    : PlotPage(session, actions, "TabSheet5", parent) {
    QComboBox** boxes[5] = {&ComboBox5, &ComboBox6, &ComboBox7, &ComboBox8, &ComboBox9};
    for (int k = 0; k < 5; ++k) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("ComboBox%1").arg(5 + k));
        // A typed text that matches no column means no curve for that chart.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setGeometry(4, 6 + 28 * k, 133, 21);
        *boxes[k] = box;
    }

    GroupBox9 = named(new QGroupBox(this), "GroupBox9", 4, 148, 133, 133);
    Button9 =
        named(new QPushButton(QStringLiteral("Construct"), GroupBox9), "Button9", 8, 14, 117, 25);
    Button9->setEnabled(false);

    // The labels come before the charts, so that charts moved over them cover them.
    QFont big = font();
    big.setPixelSize(19);
    QLabel** labels[10] = {&Label6,  &Label7,  &Label24, &Label25, &Label26,
                           &Label27, &Label28, &Label29, &Label30, &Label31};
    static const char* const labelNames[10] = {"Label6",  "Label7",  "Label24", "Label25",
                                               "Label26", "Label27", "Label28", "Label29",
                                               "Label30", "Label31"};
    for (int i = 0; i < 10; ++i) {
        auto* l = named(new QLabel(this), labelNames[i], 142, i % 2 == 0 ? -1 : 24, 60, 24);
        l->setFont(big);
        *labels[i] = l;
    }

    // Chart k draws only into its series k: red, orange, green, black and blue from the top.
    const QColor colours[6] = {
        Qt::red, QColor(0xFF, 0x80, 0x00), QColor(0, 128, 0), Qt::black, Qt::blue, Qt::magenta};
    vortane::Chart** charts[5] = {&Chart4, &Chart5, &Chart6, &Chart7, &Chart8};
    for (int k = 0; k < 5; ++k) {
        auto* chart = new vortane::Chart(this);
        chart->setObjectName(QStringLiteral("Chart%1").arg(4 + k));
        chart->setGeometry(FiveChartsLeft, -1 + 100 * k, 600, 100);
        chart->setTitleVisible(false);
        chart->setLegendVisible(false);
        chart->setZoomAllowed(false);
        chart->setFixedRange(Qt::Vertical, -1.02, 1.02);
        chart->setFixedRange(Qt::Horizontal, 0, 1);
        chart->setAxisLabelsVisible(Qt::Vertical, false);
        chart->setAxisLabelsVisible(Qt::Horizontal, false);
        chart->setAxisThroughMiddle(Qt::Horizontal, true);
        // The time grid appears with the first curves.
        chart->axis(Qt::Horizontal)->grid()->setVisible(false);
        for (const QColor& c : colours)
            chart->addSeries(c)->setTitle(QStringLiteral(" "));
        *charts[k] = chart;
    }

    session.Guard.add(Button9);
}

FiveSchedulesPage::~FiveSchedulesPage() = default;

void FiveSchedulesPage::setLanguageTexts(const QStringList& lines) {
    const LanguageLines set(lines);
    set(5, Button9);
}

void FiveSchedulesPage::layOut() {
    QLabel* const labels[5][2] = {{Label6, Label7},
                                  {Label24, Label25},
                                  {Label26, Label27},
                                  {Label28, Label29},
                                  {Label30, Label31}};
    const auto places = fiveChartsLayout(width(), height(), FiveChartsLeft);
    const auto all = charts();
    for (int k = 0; k < 5; ++k) {
        const FiveChartPlace& p = places[k];
        vortane::Chart* chart = all[k];
        // The first chart keeps its design top.
        chart->setGeometry(p.left, k == 0 ? chart->y() : p.top, p.width, p.height);
        labels[k][0]->move(labels[k][0]->x(), chart->y());
        labels[k][1]->move(labels[k][1]->x(), chart->y() + 25);
    }
}

} // namespace vortane::workstation
