// The "Pseudo-phase portait" page's widgets: the X and Y column choosers and the control group.
#include "main_form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

void TForm1::buildPseudoPhasePage() {
    auto label = [this](const char* name, const QString& text, int x, int y, int w, int h) {
        auto* l = new QLabel(text, TabSheet4);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, y, w, h);
        return l;
    };
    Label9 = label("Label9", QStringLiteral("X - "), 4, 8, 20, 17);
    ComboBox3 = new QComboBox(TabSheet4);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setGeometry(24, 6, 109, 21);
    Label10 = label("Label10", QStringLiteral("Y - "), 4, 36, 20, 17);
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

    // Captions and curve labels of the portrait; empty until a portrait is drawn.
    QFont big = font();
    big.setPixelSize(19);
    for (auto [member, name] : {std::pair{&Label22, "Label22"}, std::pair{&Label23, "Label23"},
                                std::pair{&Label34, "Label34"}, std::pair{&Label35, "Label35"}}) {
        *member = label(name, QString(), 150, 10, 300, 24);
        (*member)->setFont(big);
        (*member)->hide();
    }
}
