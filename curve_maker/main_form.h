// The curve maker's main window: three tabs that each write a one-column text table of curve
// values ("Drawing", "Digitizing", "Creation"), a menu and the shared objects of the tabs.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace vortane::curve_maker {

class CreationChart;
class PaintBox;
class PictureBox;

/// The main window `Form1`.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the window with its three tabs ("Drawing" in front); FormCreate runs here.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

private:
    // Menu.
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* Close1;
    QMenu* Edit1;
    QAction* Clear1;
    QMenu* Help1;
    QAction* Curvemakerhelp1;
    QAction* About1;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;

    // "Drawing".
    QWidget* ToolBar2;
    QToolButton* save1;
    QWidget* ToolButton7;
    QToolButton* ToolButton8;
    curve_maker::PaintBox* PaintBox1;
    QFileDialog* SaveDialog1;

    // "Digitizing".
    QWidget* ToolBar1;
    QToolButton* ToolButton1;
    QToolButton* ToolButton3;
    QWidget* ToolButton2;
    QToolButton* ToolButton4;
    QWidget* ToolButton5;
    QToolButton* ToolButton9;
    QFrame* Panel1;
    QScrollArea* ImageArea;
    curve_maker::PictureBox* Image1;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog2;

    // "Creation".
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit2;
    QLabel* Label2;
    QLineEdit* Edit3;
    QLabel* Label3;
    QLineEdit* Edit4;
    QLabel* Label4;
    QLineEdit* Edit5;
    QProgressBar* Gauge1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QLabel* FormulaHint;
    curve_maker::CreationChart* Chart1;

public:
    // State of the "Creation" tab.
    /// Start of the interval of the last construction.
    long double IntervalFrom = 0;
    /// End of the interval.
    long double IntervalTo = 0;
    /// The step.
    long double StepValue = 0;
    /// x of every sample point of the last construction.
    std::vector<long double> ArgValues;
    /// y of every sample point: what "Save as..." writes.
    std::vector<long double> FuncValues;

    // State of the "Drawing" tab.
    /// True from a mouse press on the surface until the release.
    bool PenDown = false;
    /// The lines of one save of the drawing; empty between saves.
    QStringList DrawLines;

    // State of the "Digitizing" tab.
    /// The opened picture, scanned by "Digitize".
    QImage WorkBitmap;
    /// The picked 24-bit colour (0 until the first pick; NoPixelColor for a pick off the picture).
    quint32 GraphColor = 0;
    /// The target file chosen by "Save as..."; empty when none is chosen.
    QString DigitFileName;
    /// The lines of one digitization; empty between digitizations.
    QStringList DigitLines;

    /// The title of the message boxes.
    QString title() const { return title_; }

    // Handlers. They throw vortane::Error like any failing step; the window's connections show
    // the error in the default error box.
    /// "Construct": samples the formula and plots it.
    void Button1Click();
    /// "Clear" of the "Creation" tab: empties the chart.
    void Button2Click();
    /// "Save as..." of the "Creation" tab.
    void Button3Click();
    /// Fits the chart of the "Creation" tab to the tab.
    void FormResize();
    /// Mouse press on the drawing surface.
    void PaintBox1MouseDown(QPoint pos);
    /// Mouse move on the drawing surface.
    void PaintBox1MouseMove(QPoint pos);
    /// Mouse release on the drawing surface.
    void PaintBox1MouseUp(QPoint pos);
    /// "Save as..." of the "Drawing" tab.
    void save1Click();
    /// "Clear" of the "Drawing" tab.
    void ToolButton8Click();
    /// "Open picture".
    void ToolButton1Click();
    /// Picks the colour of the displayed picture under the pointer.
    void Image1MouseDown(QPoint pos);
    /// "Save as..." of the "Digitizing" tab: chooses the target file.
    void ToolButton3Click();
    /// "Digitize": writes the target file.
    void ToolButton4Click();
    /// "Clear" of the "Digitizing" tab.
    void ToolButton9Click();
    /// "File" / "Close".
    void Close1Click();
    /// "Edit" / "Clear": the "Clear" of the tab in front ("Digitizing" for "Creation").
    void Clear1Click();
    /// "Help" / "Curve maker help" (F1): the curve maker's help page in the help window.
    void Curvemakerhelp1Click();
    /// "Help" / "About".
    void About1Click();

    /// The folder the help pages are found in: the program's own unless set.
    QString programFolder() const;
    /// Makes folder the one the help pages are looked for in (tests use a folder of their own).
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    // The work behind the file dialogs, with the chosen file.
    /// Writes the formula and the values of the last construction to path, then says "Ready".
    void saveCreation(const QString& path);
    /// Writes the heights of the drawing to path, says "Ready" and clears the surface.
    void saveDrawing(const QString& path);
    /// Opens the bitmap at path into WorkBitmap and Image1.
    void openPicture(const QString& path);
    /// Makes path the target file of "Digitize".
    void chooseDigitFile(const QString& path);

    /// Shows a dialog and returns the chosen file, or an empty text when the user cancels.
    using FileChooser = std::function<QString(QFileDialog& dialog)>;
    /// Replaces how file dialogs are shown (tests choose the file themselves).
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    /// Shows one of the tabs' messages ("Ready", "Неверный шаг", ...).
    void showMessage(const QString& text);
    /// The default error box: the error's text with its full stop.
    void showError(const QString& message);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void buildMenu();
    void buildDrawingTab();
    void buildDigitizingTab();
    void buildCreationTab();
    // Sizes the drawing surface as the design's tab page holds it: 746 x 399 at the initial size.
    void fitDrawingSurface();
    // Widens the captions of the "Creation" tab that their language makes wider than designed.
    void fitCaptions();
    void connectHandlers();
    void setPanelColor(const QColor& color);
    QString runDialog(QFileDialog& dialog);
    // Runs a handler and shows whatever it throws in the default error box.
    void guarded(void (TForm1::*handler)());

    QString title_;
    QString programFolder_;
    FileChooser chooseFile_;
};

} // namespace vortane::curve_maker
