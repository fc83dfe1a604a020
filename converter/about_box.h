// The converter's About box.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vortane::converter {

/// About box AboutBox: a fixed dialog with the picture, the product label, the credit lines and OK.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    /// Closes the box with the modal result OK.
    void OKButtonClick();

private:
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* OKButton = nullptr;
};

} // namespace vortane::converter
