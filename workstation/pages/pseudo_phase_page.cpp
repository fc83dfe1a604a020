#include "workstation/pages/pseudo_phase_page.h"

#include "common/chart/chart.h"
#include "workstation/pages/page_widgets.h"
#include "workstation/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace vortane::workstation {

// The X and Y column choosers with the control group on the left, Chart3 beside them, Chart10
// with its "Properties" group along the bottom (hidden until the Options dialog shows them).
PseudoPhasePage::PseudoPhasePage(Session& session, const ActionList& actions, QWidget* parent)
    : PlotPage(session, actions, "TabSheet4", parent) {
    auto label = [](QWidget* parent, const char* name, const QString& text, QRect geometry) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(geometry);
        return l;
    };
    QFont big = font();
    big.setPixelSize(19);

    Label9 = label(this, "Label9", QStringLiteral("X - "), QRect(4, 8, 20, 17));
    ComboBox3 = named(new QComboBox(this), "ComboBox3", 24, 6, 109, 21);
    Label10 = label(this, "Label10", QStringLiteral("Y - "), QRect(4, 36, 20, 17));
    ComboBox4 = named(new QComboBox(this), "ComboBox4", 24, 34, 109, 21);

    GroupBox4 = named(new QGroupBox(this), "GroupBox4", 4, 62, 129, 93);
    Button6 =
        named(new QPushButton(QStringLiteral("Construct"), GroupBox4), "Button6", 8, 14, 113, 25);
    Button6->setEnabled(false);

    // The curve labels lie on the page under the charts: visible only beside a narrowed portrait.
    Label34 = label(this, "Label34", QString(), QRect(700, 10, 300, 24));
    Label35 = label(this, "Label35", QString(), QRect(700, 40, 300, 24));
    Label34->setFont(big);
    Label35->setFont(big);
    Label34->setStyleSheet(QStringLiteral("color: red"));
    Label35->setStyleSheet(QStringLiteral("color: blue"));

    GroupBox11 =
        named(new QGroupBox(QStringLiteral("Properties"), this), "GroupBox11", 700, 80, 160, 90);
    QCheckBox** boxes[3] = {&CheckBox8, &CheckBox9, &CheckBox10};
    const char* const names[3] = {"CheckBox8", "CheckBox9", "CheckBox10"};
    const char* const captions[3] = {"Fat portait", "Fat red schedule", "Fat blue schedule"};
    for (int i = 0; i < 3; ++i)
        *boxes[i] = named(new QCheckBox(QString::fromUtf8(captions[i]), GroupBox11), names[i], 10,
                          20 + 22 * i, 140, 20);
    GroupBox11->hide();

    Chart3 = new vortane::Chart(this);
    Chart3->setObjectName(QStringLiteral("Chart3"));
    Chart3->setGeometry(139, 0, 600, 400);
    Chart3->setTitleVisible(false);
    Chart3->setLegendVisible(false);
    Chart3->setView3D(false);
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        Chart3->setFixedRange(o, -1.01, 1.01);
        Chart3->setAxisLabelsVisible(o, false);
        Chart3->setAxisThroughMiddle(o, true);
    }
    // The X values stay in the order the points are added: a portrait is not a function of x.
    LineSeries1 = Chart3->addSeries(QColor(64, 0, 0), vortane::PointOrder::Insertion);
    LineSeries1->setTitle(QStringLiteral(" "));

    // Axis captions on the chart: the Y column near the top, the X column near the middle line.
    Label22 = label(Chart3, "Label22", QString(), QRect(320, 6, 260, 24));
    Label23 = label(Chart3, "Label23", QString(), QRect(10, 170, 260, 24));
    Label22->setFont(big);
    Label23->setFont(big);

    Chart10 = new vortane::Chart(this);
    Chart10->setObjectName(QStringLiteral("Chart10"));
    Chart10->setGeometry(0, 400, 800, 259);
    Chart10->setTitleVisible(false);
    Chart10->setLegendVisible(false);
    Chart10->setFixedRange(Qt::Vertical, -1.01, 1.01);
    Chart10->setFixedRange(Qt::Horizontal, 0, 1);
    LineSeries33 = Chart10->addSeries(Qt::red);
    LineSeries34 = Chart10->addSeries(Qt::blue);
    LineSeries33->setTitle(QStringLiteral(" "));
    LineSeries34->setTitle(QStringLiteral(" "));
    Chart10->hide();

    session.Guard.add(Button6);
}

PseudoPhasePage::~PseudoPhasePage() = default;

void PseudoPhasePage::setLanguageTexts(const QStringList& lines) {
    const LanguageLines set(lines);
    set(5, Button6);
    set(56, GroupBox11);
    set(57, CheckBox8);
    set(58, CheckBox9);
    set(59, CheckBox10);
}

void PseudoPhasePage::layOut() {
    layOutPortrait({Chart3, Chart10, Label34, Label35, GroupBox11, Label22, Label23});
}

void PseudoPhasePage::clearPortrait() {
    LineSeries1->clear();
    LineSeries1->setTitle(QStringLiteral(" "));
    Label22->clear();
    Label23->clear();
}

} // namespace vortane::workstation
