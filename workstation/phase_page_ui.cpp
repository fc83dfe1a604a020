// The "Phase portrait" page's widgets: Chart2 right of its control column, Chart9 along the bottom.
#include "main_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

void TForm1::buildPhasePage() {
    ComboBox2 = new QComboBox(TabSheet3);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(4, 6, 129, 21);

    Button5 = new QPushButton(QStringLiteral("Construct"), TabSheet3);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setGeometry(4, 34, 129, 25);
    Button5->setEnabled(false);
}

void TForm1::ClearC2C3() {
    // Until the portrait charts exist only their axis captions are emptied.
    for (const char* name : {"Label1", "Label2"})
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            label->clear();
}
