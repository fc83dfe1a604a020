// The curve maker's About box.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vortane::curve_maker {

/// The About box: picture, title, credits and an OK button.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    /// Builds the box (hidden).
    explicit TAboutBox(QWidget* parent = nullptr);

private:
    /// The 128 x 128 picture at the top left.
    QLabel* ProgramIcon;
    /// The title "Curve maker".
    QLabel* ProductName;
    /// The credit lines below the title.
    QLabel* Comments;
    /// Closes the box; the default button.
    QPushButton* OKButton;
};

/// The one About box of the program, created at start after the main window.
extern TAboutBox* AboutBox;

} // namespace vortane::curve_maker
