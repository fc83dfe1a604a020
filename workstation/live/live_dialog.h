// "Live measurements…": where the rows come from (a serial line, a UDP port, a program's output,
// a file that grows) and how many are kept. The choice is written as the source text the command
// line's --live takes, and checked by the same parser before the dialog closes.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;

namespace vortane::workstation {

/// The dialog choosing a live source.
class LiveDialog : public QDialog {
    Q_OBJECT
public:
    explicit LiveDialog(QWidget* parent = nullptr);

    /// The source as the command line writes it (serial:..., udp:..., cmd:..., follow:...).
    QString sourceText() const;
    /// The rows kept (the oldest go past it).
    qsizetype rowLimit() const;
    /// Sets the fields from a source text (as a previous choice left it); a text that does not
    /// parse leaves them as they are.
    void setSourceText(const QString& text);

    /// Closes with Accepted when the source parses; otherwise says why beside the buttons.
    void accept() override;

private:
    void createSerial();
    void createUdp();
    void createCommand();
    void createFollow();
    void chooseFile();

    QComboBox* kind_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    // Serial line.
    QComboBox* device_ = nullptr;
    QComboBox* baud_ = nullptr;
    QComboBox* dataBits_ = nullptr;
    QComboBox* parity_ = nullptr;
    QComboBox* stopBits_ = nullptr;
    QComboBox* flow_ = nullptr;
    // UDP.
    QSpinBox* port_ = nullptr;
    QCheckBox* otherMachines_ = nullptr;
    QLineEdit* sender_ = nullptr;
    // A program; a file.
    QLineEdit* command_ = nullptr;
    QLineEdit* file_ = nullptr;
    QSpinBox* rowLimit_ = nullptr;
    QLabel* problem_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace vortane::workstation
