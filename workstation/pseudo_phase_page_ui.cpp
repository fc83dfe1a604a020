// The "Pseudo-phase portait" page's widgets: the X and Y column choosers with the control group
// on the left, Chart3 beside them, Chart10 with its "Properties" group along the bottom (hidden
// until the Options dialog shows them).
#include "workstation/main_form.h"

#include "common/chart/chart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

void TForm1::buildPseudoPhasePage() {
    auto label = [](QWidget* parent, const char* name, const QString& text, QRect geometry) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(geometry);
        return l;
    };
    QFont big = font();
    big.setPixelSize(19);

    Label9 = label(TabSheet4, "Label9", QStringLiteral("X - "), QRect(4, 8, 20, 17));
    ComboBox3 = new QComboBox(TabSheet4);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setGeometry(24, 6, 109, 21);
    Label10 = label(TabSheet4, "Label10", QStringLiteral("Y - "), QRect(4, 36, 20, 17));
    ComboBox4 = new QComboBox(TabSheet4);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    ComboBox4->setGeometry(24, 34, 109, 21);

    GroupBox4 = new QGroupBox(TabSheet4);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    GroupBox4->setGeometry(4, 62, 129, 93);
    Button6 = new QPushButton(QStringLiteral("Construct"), GroupBox4);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button6->setGeometry(8, 14, 113, 25);
    Button6->setEnabled(false);

    // The curve labels lie on the page under the charts: visible only beside a narrowed portrait.
    Label34 = label(TabSheet4, "Label34", QString(), QRect(700, 10, 300, 24));
    Label35 = label(TabSheet4, "Label35", QString(), QRect(700, 40, 300, 24));
    Label34->setFont(big);
    Label35->setFont(big);
    Label34->setStyleSheet(QStringLiteral("color: red"));
    Label35->setStyleSheet(QStringLiteral("color: blue"));

    GroupBox11 = new QGroupBox(QStringLiteral("Properties"), TabSheet4);
    GroupBox11->setObjectName(QStringLiteral("GroupBox11"));
    GroupBox11->setGeometry(700, 80, 160, 90);
    QCheckBox** boxes[3] = {&CheckBox8, &CheckBox9, &CheckBox10};
    const char* const names[3] = {"CheckBox8", "CheckBox9", "CheckBox10"};
    const char* const captions[3] = {"Fat portait", "Fat red schedule", "Fat blue schedule"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(captions[i]), GroupBox11);
        box->setObjectName(QLatin1String(names[i]));
        box->setGeometry(10, 20 + 22 * i, 140, 20);
        *boxes[i] = box;
    }
    GroupBox11->hide();

    Chart3 = new vortane::Chart(TabSheet4);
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

    Chart10 = new vortane::Chart(TabSheet4);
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
}
