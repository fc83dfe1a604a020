// The workstation's About box: the picture, the product's name, six credit lines and OK.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vortane::workstation {

class LanguageText;

/// About box AboutBox: a fixed dialog of 348 x 181, centred on the screen.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    /// Gives the box its caption and credit lines from a language file; a line the file lacks
    /// leaves its text.
    void retranslate(const LanguageText& text);
    /// Closes the box with the modal result OK.
    void OKButtonClick();

private:
    QLabel* ProgramIcon = nullptr; ///< the 128 x 128 picture
    QLabel* ProductName = nullptr; ///< "VORTANE system"
    // The credit lines, top to bottom (Line::CreditAnalysis to Line::CreditCopyright).
    QLabel* Label5 = nullptr;
    QLabel* Lab10 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* OKButton = nullptr;
};

} // namespace vortane::workstation
