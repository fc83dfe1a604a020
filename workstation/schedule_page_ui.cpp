// The "Schedule" page's widgets: a 137-pixel column of controls on the left, Chart1 to its right.
#include "main_form.h"

#include <QComboBox>
#include <QPushButton>

void TForm1::buildSchedulePage() {
    ComboBox1 = new QComboBox(TabSheet2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(4, 6, 129, 21);

    consGraph = new QPushButton(QStringLiteral("Construct"), TabSheet2);
    consGraph->setObjectName(QStringLiteral("consGraph"));
    consGraph->setGeometry(4, 34, 129, 25);
    consGraph->setEnabled(false);
}
