// The splash window shown while the converter starts.
#pragma once

#include <QWidget>

class QLabel;

namespace vortane::converter {

/// Splash window Form2: no border, the picture only, centred on the screen.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    /// The picture, sized to itself.
    QLabel* Image1 = nullptr;
};

} // namespace vortane::converter
