// The workstation's About box: the picture, the product's name, six credit lines and OK.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

namespace vortane::workstation {

/// About box AboutBox: a fixed dialog of 348 x 181, centred on the screen.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    /// Gives the credit lines the lines 35 to 40 of a language file (line k at index k - 1) and
    /// the caption line 22; what the file lacks keeps its text.
    void setLanguageTexts(const QStringList& lines);
    /// Closes the box with the modal result OK.
    void OKButtonClick();

    QLabel* ProgramIcon = nullptr; ///< the 128 x 128 picture
    QLabel* ProductName = nullptr; ///< "VORTANE system"
    // The credit lines, top to bottom.
    QLabel* Label5 = nullptr;
    QLabel* Lab10 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* OKButton = nullptr;
};

} // namespace vortane::workstation
