// The "5 Schedules" page's widgets: five column choosers, the control group and the property
// labels beside the five stacked charts.
#include "main_form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

void TForm1::buildFiveSchedulesPage() {
    QComboBox** boxes[5] = {&ComboBox5, &ComboBox6, &ComboBox7, &ComboBox8, &ComboBox9};
    for (int k = 0; k < 5; ++k) {
        auto* box = new QComboBox(TabSheet5);
        box->setObjectName(QStringLiteral("ComboBox%1").arg(5 + k));
        // A typed text that matches no column means no curve for that chart.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setGeometry(4, 6 + 28 * k, 133, 21);
        *boxes[k] = box;
    }

    GroupBox9 = new QGroupBox(TabSheet5);
    GroupBox9->setObjectName(QStringLiteral("GroupBox9"));
    GroupBox9->setGeometry(4, 148, 133, 133);
    Button9 = new QPushButton(QStringLiteral("Construct"), GroupBox9);
    Button9->setObjectName(QStringLiteral("Button9"));
    Button9->setGeometry(8, 14, 117, 25);
    Button9->setEnabled(false);

    QFont big = font();
    big.setPixelSize(19);
    QLabel** labels[10] = {&Label6,  &Label7,  &Label24, &Label25, &Label26,
                           &Label27, &Label28, &Label29, &Label30, &Label31};
    static const char* const names[10] = {"Label6",  "Label7",  "Label24", "Label25", "Label26",
                                          "Label27", "Label28", "Label29", "Label30", "Label31"};
    for (int i = 0; i < 10; ++i) {
        auto* l = new QLabel(TabSheet5);
        l->setObjectName(QLatin1String(names[i]));
        l->setFont(big);
        l->setGeometry(142, i % 2 == 0 ? 0 : 25, 60, 24);
        *labels[i] = l;
    }
}
