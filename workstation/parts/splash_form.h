// The splash window shown while the workstation starts.
#pragma once

#include <QWidget>

class QLabel;

namespace vortane::workstation {

/// The splash window (Form2): no border, one picture filling it, centred on the desktop.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    /// The picture filling the window.
    QLabel* Image1 = nullptr;
};

} // namespace vortane::workstation
