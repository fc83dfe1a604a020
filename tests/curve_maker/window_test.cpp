// The curve maker's window, offscreen: each tab's main path and button states, and the files
// each tab writes read back as one-column tables.
#include "common/number_text.h"
#include "common/table_formats.h"
#include "common/table_store.h"
#include "common/text_file.h"
#include "common/ui/message_box.h"
#include "common/vortane_error.h"
#include "curve_maker/about_box.h"
#include "curve_maker/app_text.h"
#include "curve_maker/creation_chart.h"
#include "curve_maker/curve_scan.h"
#include "curve_maker/main_form.h"
#include "curve_maker/paint_box.h"
#include "tests/support/message_capture.h"
#include "tests/support/window_access.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using vortane::testing::control;

using vortane::curve_maker::AboutBox;
using vortane::curve_maker::NoPixelColor;
using vortane::curve_maker::TForm1;

namespace {

// A window whose message boxes are recorded through the suite's hook instead of shown.
struct Window {
    // Members are built in this order and destroyed in reverse, so the capture exists before the
    // form is constructed and outlives its destructor. The reference named messages binds to a
    // member of boxes, so boxes has to stay above it as well.
    vortane::testing::MessageCapture boxes;
    TForm1 form;
    std::vector<vortane::testing::ShownMessage>& messages = boxes.shown;

    // The form is really shown and the pending events are processed, so layout, sizes and
    // visibility are settled before a test reads them.
    Window() {
        form.show();
        QApplication::processEvents();
    }
    QString lastText() const { return boxes.lastText(); }
    bool lastIsError() const { return boxes.lastIsError(); }
};

// Delivers one mouse event straight to the widget, without a real cursor. sendEvent returns after
// the handler has run, so a test can check the result on the next line.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    // Qt separates the button that caused an event from the buttons held during it. A press has
    // both, a move has only the held one with NoButton as its cause, and a release has the cause
    // but nothing held any more. A handler that tests buttons() while dragging depends on this.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A stroke as a user draws it: press, moves through the points, release at the last one.
void stroke(QWidget* w, const std::vector<QPoint>& points) {
    // The list must hold at least one point, since front() and back() are undefined on an empty
    // vector. With a single point the loop is skipped and the stroke is a click: press and release
    // without a move.
    sendMouse(w, QEvent::MouseButtonPress, points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        sendMouse(w, QEvent::MouseMove, points[i]);
    sendMouse(w, QEvent::MouseButtonRelease, points.back());
}

// Reads a written file back as lines and checks that the last line is terminated too. The checks
// are EXPECT because gtest's ASSERT macros can be used only in functions returning void.
QStringList fileLines(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Splitting "a\r\nb\r\n" gives "a", "b" and an empty piece after the final line end;
    // removeLast drops that piece. A bare "\n" would not split and would stay visible inside a
    // line.
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// The workstation's reader: a file written by a tab must open as a one-column table.
void expectOneColumnTable(const QString& path, const QStringList& lines) {
    vortane::TableStore table;
    vortane::readTextTable(path, table);
    // A failing ASSERT leaves this helper but not the calling test. The two size checks come first
    // so that the loop does not read cells that are not there.
    ASSERT_EQ(table.columnCount(), 1);
    ASSERT_EQ(table.rowCount(), lines.size());
    for (int r = 0; r < lines.size(); ++r)
        EXPECT_EQ(table.Cells(0, r), lines[r]) << "row " << r;
}

// A white picture with a curve of one colour: column x has its curve pixel at row curveY(x), and
// columns 5 and 6 have a second, lower pixel that must be ignored.
QImage curvePicture(int width, int height, QRgb color) {
    // The width must be at least 8, because columns 5 to 7 get extra pixels. The curve repeats a
    // steep pattern: with height 40, column 3 has its pixel at row 21 and column 7 at row 49 % 40
    // = 9. The off-by-one shade in column 7 sits at row 0, above the curve pixel, so a scan with
    // any tolerance would report 40 there instead of 31.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < width; ++x)
        image.setPixel(x, (x * 7) % height, color);
    image.setPixel(5, height - 1, color);
    image.setPixel(6, height - 1, color);
    // A shade one step off the colour: never taken.
    image.setPixel(7, 0, (color & 0xFFFFFFU) ^ 0x000001U);
    return image;
}

} // namespace

TEST(AppText, TitleAndErrorBoxText) {
    // The title is the file name without folder and extension, with a capital first letter and the
    // rest in lower case, so "MyProg.bin" becomes "Myprog". A one-letter name stays as it is, and
    // an empty path gives an empty title.
    EXPECT_EQ(vortane::applicationTitle("/opt/vortane/Curve_maker"), "Curve_maker");
    EXPECT_EQ(vortane::applicationTitle("C:/Programs/CURVE_MAKER.EXE"), "Curve_maker");
    EXPECT_EQ(vortane::applicationTitle("x"), "x");
    EXPECT_EQ(vortane::applicationTitle("/bin/MyProg.bin"), "Myprog");
    EXPECT_EQ(vortane::applicationTitle(""), "");
    // A full stop is added when the text ends in a letter, which includes Cyrillic ones. Texts
    // ending in a full stop, a bracket or a hyphen stay unchanged, and an empty text does not turn
    // into a lone full stop.
    EXPECT_EQ(vortane::curve_maker::errorBoxText("Floating point overflow"),
              "Floating point overflow.");
    EXPECT_EQ(vortane::curve_maker::errorBoxText("'a' is not a valid floating point value"),
              "'a' is not a valid floating point value.");
    EXPECT_EQ(vortane::curve_maker::errorBoxText("Done."), "Done.");
    EXPECT_EQ(vortane::curve_maker::errorBoxText("(3)"), "(3)");
    EXPECT_EQ(vortane::curve_maker::errorBoxText("x-"), "x-");
    EXPECT_EQ(vortane::curve_maker::errorBoxText("Файл"), "Файл.");
    EXPECT_EQ(vortane::curve_maker::errorBoxText(""), "");
}

TEST(AppText, TheBoxesCarryTheDisplayNameTheProgramIsGiven) {
    // As Curve_maker's main() names it: its desktop entry's Name.
    vortane::setApplicationTitle(QString::fromUtf8(vortane::curveMakerDisplayName));
    {
        // The inner scope destroys the window before the title is reset below, so the window lives
        // entirely under the given name.
        Window w;
        EXPECT_EQ(w.form.title(), QStringLiteral("VORTANE curve maker"));
        // A step that is not a number makes the construction fail, which is a quick way to get a
        // message box whose caption can be checked.
        control<QLineEdit>(w.form, "Edit5")->setText(QStringLiteral("step"));
        control<QPushButton>(w.form, "Button1")->click();
        ASSERT_FALSE(w.messages.empty());
        EXPECT_EQ(w.messages.back().caption, QStringLiteral("VORTANE curve maker"));
    }
    // The title is shared by the whole process, so it is put back to empty for the tests that run
    // after this one.
    vortane::setApplicationTitle({});
}

TEST(ColumnHeights, TopmostPixelOfExactlyTheColour) {
    const QImage picture = curvePicture(40, 30, qRgb(0, 0, 255));
    // The colour is written as 0xRRGGBB, without the alpha byte that qRgb adds. A height counts
    // from the bottom edge and starts at 1: column 3 has its pixel at row 21 of 30, so its value
    // is 30 - 21 = 9. In columns 5 and 6 the extra bottom pixel would give 1 if the scan did not
    // stop at the topmost match.
    const QStringList heights = vortane::curve_maker::columnHeights(picture, 0x0000FFU);
    ASSERT_EQ(heights.size(), 40);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(heights[x], QString::number(30 - (x * 7) % 30)) << "column " << x;
    // A column without a match adds no entry at all, so a colour that occurs nowhere gives an
    // empty list and not a list of zeros. NoPixelColor, the value for a pick outside the picture,
    // behaves the same way.
    EXPECT_TRUE(vortane::curve_maker::columnHeights(picture, NoPixelColor).isEmpty());
    EXPECT_TRUE(vortane::curve_maker::columnHeights(picture, 0x123456U).isEmpty());
    // 0x0000FE is the shade one step off the blue curve. It occurs once, in column 7 at row 0, so
    // the result is the single value 30 - 0 = 30.
    EXPECT_EQ(vortane::curve_maker::columnHeights(picture, 0x0000FEU), QStringList{"30"});
}

// Pins what the other tests rely on: the object names that control() looks up, the default formula
// and interval, and which buttons are enabled before anything has been done.
TEST(CurveMakerWindow, LayoutNamesAndStartStates) {
    Window w;
    TForm1& f = w.form;
    EXPECT_EQ(f.objectName(), "Form1");
    EXPECT_EQ(f.windowTitle(), "Curve maker");
    ASSERT_EQ(control<QTabWidget>(f, "PageControl1")->count(), 3);
    EXPECT_EQ(control<QTabWidget>(f, "PageControl1")->tabText(0), "Drawing");
    EXPECT_EQ(control<QTabWidget>(f, "PageControl1")->tabText(1), "Digitizing");
    EXPECT_EQ(control<QTabWidget>(f, "PageControl1")->tabText(2), "Creation");
    EXPECT_EQ(control<QTabWidget>(f, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(f.centralWidget()->size(), QSize(754, 465));
    EXPECT_EQ(f.minimumSize(), QSize(500, 300));
    EXPECT_EQ(f.findChild<QLineEdit*>("Edit2")->text(), "x^2");
    EXPECT_EQ(control<QLineEdit>(f, "Edit3")->text(), "-10");
    EXPECT_EQ(control<QLineEdit>(f, "Edit4")->text(), "10");
    EXPECT_EQ(control<QLineEdit>(f, "Edit5")->text(), "1");
    EXPECT_EQ(control<QGroupBox>(f, "GroupBox1")->title(), "Graph");
    EXPECT_EQ(control<QGroupBox>(f, "GroupBox1")->size(), QSize(146, 101));
    EXPECT_EQ(control<QProgressBar>(f, "Gauge1")->size(), QSize(140, 13));
    EXPECT_EQ(control<QProgressBar>(f, "Gauge1")->value(), 0);
    EXPECT_EQ(control<QPushButton>(f, "Button1")->geometry(), QRect(0, 102, 72, 21));
    EXPECT_EQ(control<QPushButton>(f, "Button2")->geometry(), QRect(74, 102, 72, 21));
    EXPECT_EQ(control<QPushButton>(f, "Button3")->geometry(), QRect(0, 125, 72, 21));
    // Buttons that need a result, a drawing or a picture start disabled. On the digitizing tab
    // only ToolButton1, which opens a picture, is enabled at the start.
    EXPECT_FALSE(control<QPushButton>(f, "Button3")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "save1")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton8")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton1")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton3")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton4")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton9")->isEnabled());
    EXPECT_FALSE(control<vortane::curve_maker::PictureBox>(f, "Image1")->isVisible());
    EXPECT_EQ(control<QToolButton>(f, "save1")->toolTip(), "Save as...");
    EXPECT_EQ(control<QToolButton>(f, "ToolButton4")->toolTip(), "Digitize");
    EXPECT_EQ(control<QFrame>(f, "Panel1")->toolTip(), "Graph color");
    EXPECT_EQ(control<QFrame>(f, "Panel1")->palette().color(QPalette::Window), QColor(Qt::white));
    // Zero is black, so digitizing without picking a colour first scans for black pixels.
    EXPECT_EQ(f.GraphColor, 0U);
    // The pen colour is the 0xFF0000 that the drawing tests scan for. If the pen changes, those
    // scans have to change with it.
    EXPECT_EQ(control<vortane::curve_maker::PaintBox>(f, "PaintBox1")->pen().color(),
              QColor(255, 0, 0));
    EXPECT_EQ(control<vortane::curve_maker::PaintBox>(f, "PaintBox1")->pen().width(), 1);
    for (const char* name : {"Close1", "Clear1", "About1"}) {
        auto* action = f.findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(action->icon().isNull()) << name;
    }
    EXPECT_EQ(control<QFileDialog>(f, "SaveDialog1")->windowTitle(), "Save");
    EXPECT_EQ(control<QFileDialog>(f, "SaveDialog2")->windowTitle(), "Save as...");
    EXPECT_EQ(control<QFileDialog>(f, "OpenDialog1")->windowTitle(), "Open picture");
    EXPECT_EQ(control<QFileDialog>(f, "SaveDialog1")->defaultSuffix(), "txt");
    EXPECT_EQ(control<QFileDialog>(f, "SaveDialog2")->nameFilters(), QStringList{"TXT (*.txt)"});
    EXPECT_EQ(control<QFileDialog>(f, "OpenDialog1")->nameFilters(),
              QStringList{"Bitmap file (*.bmp)"});
    EXPECT_EQ(control<QMenu>(f, "File1")->title(), "File");
    EXPECT_EQ(control<QMenu>(f, "Edit1")->title(), "Edit");
    EXPECT_EQ(control<QMenu>(f, "Help1")->title(), "Help");

    // Qt limits resize() to the widget's minimum size, so the request for 100 by 100 has to end at
    // 500 by 300 or more.
    f.resize(100, 100);
    EXPECT_GE(f.width(), 500);
    EXPECT_GE(f.height(), 300);
}

// Fills all three tabs with content, renders each one, and then checks that the chart follows its
// tab when the window grows.
TEST(CurveMakerWindow, EveryTabRendersAndTheChartFillsItsTab) {
    Window w;
    // With the variable unset the directory is empty and no snapshot is written; the rendering
    // itself is checked either way.
    const QByteArray dir = qgetenv("VORTANE_SNAPSHOT_DIR");
    control<QLineEdit>(w.form, "Edit2")->setText("2sin x^2+3x");
    control<QLineEdit>(w.form, "Edit5")->setText("0.05");
    w.form.Button1Click();
    stroke(control<vortane::curve_maker::PaintBox>(w.form, "PaintBox1"),
           {QPoint(20, 200), QPoint(120, 80), QPoint(220, 260), QPoint(400, 150)});
    QTemporaryDir pictures;
    const QString picture = pictures.filePath("graph.bmp");
    // The file has to be a real BMP, because openPicture refuses other formats whatever the file
    // is called.
    ASSERT_TRUE(curvePicture(300, 120, qRgb(0, 0, 200)).save(picture, "BMP"));
    w.form.openPicture(picture);
    // Column 0 has its curve pixel at row 0, so a click in the top left corner picks the curve
    // colour: qRgb(0, 0, 200) is 0x0000C8.
    sendMouse(control<vortane::curve_maker::PictureBox>(w.form, "Image1"), QEvent::MouseButtonPress,
              QPoint(0, 0));
    EXPECT_EQ(w.form.GraphColor, 0x0000C8U);
    for (int tab = 0; tab < 3; ++tab) {
        control<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(tab);
        QApplication::processEvents();
        const QImage shot = w.form.grab().toImage();
        EXPECT_EQ(shot.size(), w.form.size());
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) +
                      QStringLiteral("/curve_maker_tab%1.png").arg(tab));
    }
    // The expected geometry is computed from the tab's current size: 152 pixels on the left are
    // left for the controls, with 3 pixels free above and below. The same formula must hold again
    // after the resize.
    QWidget* tab = control<QWidget>(w.form, "TabSheet3");
    EXPECT_EQ(control<vortane::curve_maker::CreationChart>(w.form, "Chart1")->geometry(),
              QRect(152, 3, tab->width() - 152, tab->height() - 6));
    w.form.resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(control<vortane::curve_maker::CreationChart>(w.form, "Chart1")->geometry(),
              QRect(152, 3, tab->width() - 152, tab->height() - 6));
}

TEST(CreationTab, DefaultConstructionAndItsFile) {
    Window w;
    TForm1& f = w.form;
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(2);
    control<QPushButton>(f, "Button1")->click();
    ASSERT_TRUE(w.messages.empty()) << w.lastText().toStdString();
    // The defaults run from -10 to 10 in steps of 1 with both ends included, which makes 21
    // points.
    ASSERT_EQ(control<vortane::curve_maker::CreationChart>(f, "Chart1")->pointCount(), 21);
    ASSERT_EQ(f.FuncValues.size(), 21U);
    // All these values are small integers that floating point holds exactly, so they can be
    // compared without a tolerance.
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(double(f.ArgValues[i]), i - 10.0);
        EXPECT_EQ(double(f.FuncValues[i]), (i - 10.0) * (i - 10.0));
    }
    // The gauge counts steps and not points, so its maximum is one less than the 21 points, and it
    // stands at the end when the construction is done.
    EXPECT_EQ(control<QProgressBar>(f, "Gauge1")->maximum(), 20);
    EXPECT_EQ(control<QProgressBar>(f, "Gauge1")->value(), 20);
    EXPECT_TRUE(control<QPushButton>(f, "Button3")->isEnabled());

    QTemporaryDir dir;
    QString path = dir.filePath("parabola.txt");
    // A cancelled dialog writes nothing and says nothing.
    f.setFileChooser([](QFileDialog&) { return QString(); });
    // An empty name from the chooser means that the dialog was cancelled. Both save paths and both
    // digitizing buttons have to return without a message, a target name or a file.
    control<QPushButton>(f, "Button3")->click();
    f.save1Click();
    control<QToolButton>(f, "ToolButton1")->click();
    control<QToolButton>(f, "ToolButton3")->click();
    EXPECT_TRUE(w.messages.empty());
    EXPECT_TRUE(f.DigitFileName.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    f.setFileChooser([&](QFileDialog&) { return path; });
    // The first line is the formula as it stands when saving; the values are the construction's.
    control<QLineEdit>(f, "Edit2")->setText("x^3");
    control<QPushButton>(f, "Button3")->click();
    EXPECT_EQ(w.lastText(), "Ready");
    const QStringList lines = fileLines(path);
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], "x^3");
    EXPECT_EQ(lines[1], "100");
    EXPECT_EQ(lines[2], "81");
    EXPECT_EQ(lines[11], "0");
    EXPECT_EQ(lines[21], "100");
    expectOneColumnTable(path, lines);
    EXPECT_TRUE(control<QPushButton>(f, "Button3")->isEnabled());

    // Clearing empties the chart and disables saving, but the computed values stay in FuncValues.
    control<QPushButton>(f, "Button2")->click();
    EXPECT_EQ(control<vortane::curve_maker::CreationChart>(f, "Chart1")->pointCount(), 0);
    EXPECT_FALSE(control<QPushButton>(f, "Button3")->isEnabled());
    EXPECT_EQ(f.FuncValues.size(), 21U);
}

TEST(CreationTab, FieldsInFallingOrderAreExchanged) {
    Window w;
    TForm1& f = w.form;
    // The start is above the end here. The construction swaps the two values and also writes them
    // back into the fields.
    control<QLineEdit>(f, "Edit3")->setText("10");
    control<QLineEdit>(f, "Edit4")->setText("-10");
    control<QLineEdit>(f, "Edit5")->setText("3");
    f.Button1Click();
    EXPECT_EQ(control<QLineEdit>(f, "Edit3")->text(), "-10");
    EXPECT_EQ(control<QLineEdit>(f, "Edit4")->text(), "10");
    // From -10 in steps of 3 the points are -10, -7, -4, -1, 2, 5 and 8. The next would be 11,
    // beyond the end, so there are seven points and the end value 10 is not one of them.
    ASSERT_EQ(control<vortane::curve_maker::CreationChart>(f, "Chart1")->pointCount(), 7);
    EXPECT_EQ(control<vortane::curve_maker::CreationChart>(f, "Chart1")->point(6).x(), 8.0);
    EXPECT_EQ(double(f.IntervalFrom), -10.0);
    EXPECT_EQ(double(f.StepValue), 3.0);
}

TEST(CreationTab, BadFieldsAndFailingPoints) {
    Window w;
    TForm1& f = w.form;
    // One failing input and its outcome: error tells an error box from a plain message, and points
    // is how many points remain on the chart afterwards.
    struct Case {
        const char* formula;
        const char* from;
        const char* to;
        const char* step;
        const char* message;
        bool error;
        int points;
    };
    // A step wider than the interval (21 against 20), a negative step and an empty interval get
    // the plain message, while a zero step ends in the division error. "-x" fails at once, because
    // x = -10 puts two minus signs in a row. "1/x" plots -2 and -1 before it fails at 0, so two
    // points stay. In the last case 0.1^(-4940) would be 10^4940, above the largest 80-bit long
    // double, about 1.19e4932.
    const Case cases[] = {
        {"x^2", "-10", "10", "21", "Неверный шаг", false, 0},
        {"x^2", "-10", "10", "-1", "Неверный шаг", false, 0},
        {"x^2", "5", "5", "1", "Неверный шаг", false, 0},
        {"x^2", "-10", "10", "0", "Floating point division by zero.", true, 0},
        {"x^2", "-10", "ten", "1", "'ten' is not a valid floating point value.", true, 0},
        {"-x", "-10", "10", "1", "'-' is not a valid floating point value.", true, 0},
        // The points before the failing one stay on the chart.
        {"1/x", "-2", "2", "1", "Floating point division by zero.", true, 2},
        {"x^2+1", "0", "0.001", "0.00001", "'' is not a valid floating point value.", true, 1},
        // A reciprocal beyond the range is the overflow, not a text "INF" the chart refuses.
        {"x^(-4940)", "0.1", "1", "0.1", "Floating point overflow.", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " " + c.from + ".." + c.to + " step " + c.step);
        // A successful construction first, so a failure visibly disables "Save as...".
        control<QLineEdit>(f, "Edit2")->setText("x");
        control<QLineEdit>(f, "Edit3")->setText("0");
        control<QLineEdit>(f, "Edit4")->setText("1");
        control<QLineEdit>(f, "Edit5")->setText("1");
        control<QPushButton>(f, "Button1")->click();
        ASSERT_TRUE(control<QPushButton>(f, "Button3")->isEnabled());
        // The count below must cover only the failing construction, so whatever was recorded
        // before it is dropped.
        w.messages.clear();

        control<QLineEdit>(f, "Edit2")->setText(QString::fromUtf8(c.formula));
        control<QLineEdit>(f, "Edit3")->setText(QString::fromUtf8(c.from));
        control<QLineEdit>(f, "Edit4")->setText(QString::fromUtf8(c.to));
        control<QLineEdit>(f, "Edit5")->setText(QString::fromUtf8(c.step));
        control<QPushButton>(f, "Button1")->click();
        // Exactly one box per failure: the construction stops at the first failing point and does
        // not report the later ones.
        ASSERT_EQ(w.messages.size(), 1U);
        EXPECT_EQ(w.lastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(w.lastIsError(), c.error);
        // Messages have no icon; every box carries the program's title.
        EXPECT_EQ(w.messages.back().kind,
                  c.error ? vortane::MessageKind::Error : vortane::MessageKind::Plain);
        EXPECT_EQ(w.messages.back().caption, f.title());
        EXPECT_EQ(control<vortane::curve_maker::CreationChart>(f, "Chart1")->pointCount(),
                  c.points);
        // Saving is disabled even when some points stay on the chart, so a partial curve cannot be
        // saved with this button.
        EXPECT_FALSE(control<QPushButton>(f, "Button3")->isEnabled());
    }
}

TEST(CreationTab, UnbalancedFormulaIsZeroEverywhereAndCommaFieldsWork) {
    // The separator is shared by the whole process and has to be a comma while the field "0,1" is
    // read. It is restored before the first ASSERT, so a failing check cannot leave the comma
    // behind for other tests.
    vortane::setDecimalSeparator(u',');
    Window w;
    TForm1& f = w.form;
    control<QLineEdit>(f, "Edit2")->setText("(x");
    control<QLineEdit>(f, "Edit5")->setText("0,1");
    f.Button1Click();
    vortane::setDecimalSeparator(u'.');
    // 20 / 0.1 is 200 steps, so 201 points. The end point has to be there although 0.1 has no
    // exact binary form and rounding could easily lose it.
    ASSERT_EQ(control<vortane::curve_maker::CreationChart>(f, "Chart1")->pointCount(), 201);
    // A missing closing parenthesis is not reported as an error: the formula "(x" evaluates to 0
    // at each x.
    for (long double y : f.FuncValues)
        EXPECT_EQ(double(y), 0.0);
}

TEST(DrawingTab, StrokesGiveTheTopmostRedPixelOfEveryColumn) {
    Window w;
    TForm1& f = w.form;
    vortane::curve_maker::PaintBox* box = control<vortane::curve_maker::PaintBox>(f, "PaintBox1");
    // Saved values are heights above the bottom edge, so the expected numbers are built from the
    // real height of the surface. It must exceed 100 rows because the strokes go down to row 90.
    const int h = box->height();
    ASSERT_GT(h, 100);

    sendMouse(box, QEvent::MouseButtonPress, QPoint(10, 50));
    // Saving becomes possible only on release; during the stroke the button stays disabled.
    EXPECT_TRUE(f.PenDown);
    EXPECT_FALSE(control<QToolButton>(f, "save1")->isEnabled());
    sendMouse(box, QEvent::MouseMove, QPoint(14, 50));
    sendMouse(box, QEvent::MouseMove, QPoint(14, 20)); // a vertical run: its top counts
    sendMouse(box, QEvent::MouseMove, QPoint(16, 60));
    sendMouse(box, QEvent::MouseButtonRelease, QPoint(16, 60));
    EXPECT_FALSE(f.PenDown);
    EXPECT_TRUE(control<QToolButton>(f, "save1")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton8")->isEnabled());
    // A second stroke further right, after a gap; and one under the first (ignored).
    stroke(box, {QPoint(40, h - 1), QPoint(42, h - 1)});
    // This stroke runs at row 90 below the first one at row 50, so columns 10 to 12 must still
    // give h - 50.
    stroke(box, {QPoint(10, 90), QPoint(12, 90)});

    // The drawing survives being hidden behind another tab.
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
    QApplication::processEvents();
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(0);
    QApplication::processEvents();

    QTemporaryDir dir;
    QString path = dir.filePath("stroke.txt");
    f.setFileChooser([&](QFileDialog&) { return path; });
    control<QToolButton>(f, "save1")->click();
    EXPECT_EQ(w.lastText(), "Ready");
    const QStringList lines = fileLines(path);
    // After the name come columns 10 to 13 at h - 50 and column 14 at h - 20, where the line rises
    // to row 20. Then follow two placeholders for columns 15 and 16 and three ones for columns 40
    // to 42 on the bottom row. The untouched columns 17 to 39 add no lines.
    const QStringList expected = {"stroke.txt",
                                  QString::number(h - 50),
                                  QString::number(h - 50),
                                  QString::number(h - 50),
                                  QString::number(h - 50),
                                  QString::number(h - 20),
                                  "column 15",
                                  "column 16",
                                  "1",
                                  "1",
                                  "1"};
    // The count still covers the two placeholder columns: each must give exactly one value, even
    // though the value itself is not checked.
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(' ').toStdString();
    EXPECT_EQ(lines[0], expected[0]);
    EXPECT_EQ(lines.mid(1, 4), expected.mid(1, 4));
    EXPECT_EQ(lines[5], expected[5]);
    // Columns 15 and 16 hold the steep line down to (16, 60): their tops depend on rasterising.
    EXPECT_EQ(lines.mid(8), expected.mid(8));
    expectOneColumnTable(path, lines);

    // Saving clears the surface and both buttons.
    EXPECT_FALSE(control<QToolButton>(f, "save1")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton8")->isEnabled());
    // Scanning for the pen colour and finding nothing shows that the surface itself was wiped, not
    // just the list of lines.
    EXPECT_TRUE(vortane::curve_maker::columnHeights(box->visibleImage(), 0xFF0000U).isEmpty());
    EXPECT_TRUE(f.DrawLines.isEmpty());
}

TEST(DrawingTab, SurfaceIs746By399AtTheInitialSizeAndFillsTheTab) {
    Window w;
    TForm1& f = w.form;
    // The surface size checked next follows from this window size, so a different start size is
    // reported here first.
    ASSERT_EQ(f.centralWidget()->size(), QSize(754, 465));
    EXPECT_EQ(control<vortane::curve_maker::PaintBox>(f, "PaintBox1")->size(), QSize(746, 399));
    EXPECT_EQ(control<vortane::curve_maker::PaintBox>(f, "PaintBox1")->visibleImage().size(),
              QSize(746, 399));
    // Directly below the toolbar.
    EXPECT_EQ(control<vortane::curve_maker::PaintBox>(f, "PaintBox1")->y(),
              control<QWidget>(f, "ToolBar2")->geometry().bottom() + 1);

    // A stroke across the whole width and beyond both edges: one value per pixel column.
    stroke(control<vortane::curve_maker::PaintBox>(f, "PaintBox1"),
           {QPoint(-20, 100),
            QPoint(control<vortane::curve_maker::PaintBox>(f, "PaintBox1")->width() + 20, 100)});
    QTemporaryDir dir;
    QString path = dir.filePath("wide.txt");
    f.setFileChooser([&](QFileDialog&) { return path; });
    control<QToolButton>(f, "save1")->click();
    const QStringList lines = fileLines(path);
    ASSERT_EQ(lines.size(), 747);
    EXPECT_EQ(lines[0], "wide.txt");
    EXPECT_EQ(lines[1], "299");
    EXPECT_EQ(lines[746], "299");

    // The surface follows the window: it fills the tab below the toolbar at any size.
    f.resize(f.width() + 146, f.height() + 135);
    QApplication::processEvents();
    // The window grew by 146 by 135 pixels, and the surface has to take up all of it.
    EXPECT_EQ(control<vortane::curve_maker::PaintBox>(f, "PaintBox1")->size(),
              QSize(746 + 146, 399 + 135));
}

TEST(DrawingTab, ClickWithoutMovingSavesOnlyTheName) {
    Window w;
    TForm1& f = w.form;
    sendMouse(control<vortane::curve_maker::PaintBox>(f, "PaintBox1"), QEvent::MouseButtonPress,
              QPoint(30, 30));
    sendMouse(control<vortane::curve_maker::PaintBox>(f, "PaintBox1"), QEvent::MouseButtonRelease,
              QPoint(30, 30));
    // A click counts as a finished stroke for the buttons although it paints no pixel, so a save
    // is possible and writes the name alone.
    EXPECT_TRUE(control<QToolButton>(f, "save1")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton8")->isEnabled());
    QTemporaryDir dir;
    // saveDrawing takes the path directly, so no file chooser is needed here.
    f.saveDrawing(dir.filePath("dot.txt"));
    EXPECT_EQ(fileLines(dir.filePath("dot.txt")), QStringList{"dot.txt"});
}

TEST(DrawingTab, FailedSaveKeepsTheDrawingAndDropsTheLines) {
    Window w;
    TForm1& f = w.form;
    stroke(control<vortane::curve_maker::PaintBox>(f, "PaintBox1"), {QPoint(5, 5), QPoint(8, 5)});
    QTemporaryDir dir;
    // The folder does not exist and is not created by saving, so the write is certain to fail.
    f.setFileChooser([&](QFileDialog&) { return dir.filePath("missing/folder/a.txt"); });
    control<QToolButton>(f, "save1")->click();
    EXPECT_TRUE(w.lastIsError());
    // The collected lines are dropped although the drawing stays. The next save then starts from
    // an empty list and scans the surface again.
    EXPECT_TRUE(f.DrawLines.isEmpty());
    EXPECT_TRUE(control<QToolButton>(f, "save1")->isEnabled());
    EXPECT_EQ(
        vortane::curve_maker::columnHeights(
            control<vortane::curve_maker::PaintBox>(f, "PaintBox1")->visibleImage(), 0xFF0000U)
            .size(),
        4);

    f.saveDrawing(dir.filePath("b.txt"));
    // The name and columns 5 to 8 make five lines, so nothing from the failed attempt has found
    // its way into the second file.
    EXPECT_EQ(fileLines(dir.filePath("b.txt")).size(), 5);
    EXPECT_EQ(fileLines(dir.filePath("b.txt"))[0], "b.txt");
}

TEST(DrawingTab, MenuClearOnTheDrawingTab) {
    Window w;
    TForm1& f = w.form;
    // Before anything was drawn: white surface, buttons disabled.
    control<QAction>(f, "Clear1")->trigger();
    EXPECT_FALSE(control<QToolButton>(f, "save1")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton8")->isEnabled());
    // A surface that was never drawn on must read as white, not as black or transparent pixels.
    EXPECT_EQ(control<vortane::curve_maker::PaintBox>(f, "PaintBox1")->visibleImage().pixel(3, 3),
              qRgb(255, 255, 255));

    stroke(control<vortane::curve_maker::PaintBox>(f, "PaintBox1"), {QPoint(5, 5), QPoint(30, 40)});
    control<QAction>(f, "Clear1")->trigger();
    EXPECT_TRUE(
        vortane::curve_maker::columnHeights(
            control<vortane::curve_maker::PaintBox>(f, "PaintBox1")->visibleImage(), 0xFF0000U)
            .isEmpty());
    EXPECT_FALSE(control<QToolButton>(f, "save1")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton8")->isEnabled());
}

TEST(DigitizingTab, PickColourChooseTargetDigitize) {
    Window w;
    TForm1& f = w.form;
    // The digitizing tab has to be current, because Qt reports isVisible() as false for a widget
    // on a hidden page.
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
    QTemporaryDir dir;
    const QString picture = dir.filePath("graph.bmp");
    const QImage image = curvePicture(64, 40, qRgb(255, 0, 0));
    ASSERT_TRUE(image.save(picture, "BMP"));

    // One chooser serves both dialogs of this tab and tells them apart by object name: the open
    // dialog gets the picture, the other one the target file.
    f.setFileChooser([&](QFileDialog& d) {
        return d.objectName() == "OpenDialog1" ? picture : dir.filePath("digits.txt");
    });
    control<QToolButton>(f, "ToolButton1")->click();
    EXPECT_EQ(w.lastText(), vortane::curve_maker::pickColorText());
    EXPECT_TRUE(control<vortane::curve_maker::PictureBox>(f, "Image1")->isVisible());
    // The buttons open up step by step: the picture enables choosing a target and clearing, and
    // only a chosen target enables digitizing.
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton3")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton4")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton9")->isEnabled());
    EXPECT_EQ(f.WorkBitmap.size(), QSize(64, 40));

    sendMouse(control<vortane::curve_maker::PictureBox>(f, "Image1"), QEvent::MouseButtonPress,
              QPoint(3, 21)); // the curve pixel of column 3
    // The click hits the curve pixel at row 3 * 7 = 21, so the picked colour is the curve's red
    // and not the white background.
    EXPECT_EQ(f.GraphColor, 0xFF0000U);
    EXPECT_EQ(control<QFrame>(f, "Panel1")->palette().color(QPalette::Window), QColor(255, 0, 0));

    control<QToolButton>(f, "ToolButton3")->click();
    EXPECT_EQ(f.DigitFileName, dir.filePath("digits.txt"));
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton4")->isEnabled());
    control<QToolButton>(f, "ToolButton4")->click();
    EXPECT_EQ(w.lastText(), "Ready");

    const QStringList lines = fileLines(dir.filePath("digits.txt"));
    // The name plus 64 values. Each column has a curve pixel, so no line is skipped and line x + 1
    // belongs to column x.
    ASSERT_EQ(lines.size(), 65);
    EXPECT_EQ(lines[0], "digits.txt");
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(lines[x + 1], QString::number(40 - (x * 7) % 40)) << "column " << x;
    expectOneColumnTable(dir.filePath("digits.txt"), lines);
    // The same pixels drawn in red on the drawing tab give the same numbers.
    EXPECT_EQ(lines.mid(1), vortane::curve_maker::columnHeights(image, 0xFF0000U));

    // Only "Open picture" is left, and the picture is hidden.
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton1")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton3")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton4")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton9")->isEnabled());
    EXPECT_FALSE(control<vortane::curve_maker::PictureBox>(f, "Image1")->isVisible());
    EXPECT_TRUE(f.DigitFileName.isEmpty());
    EXPECT_TRUE(f.DigitLines.isEmpty());
    // The colour is kept for the next picture.
    EXPECT_EQ(f.GraphColor, 0xFF0000U);
}

TEST(DigitizingTab, ColoursWithoutAPickAndOffThePicture) {
    Window w;
    TForm1& f = w.form;
    QTemporaryDir dir;
    const QString picture = dir.filePath("black.bmp");
    ASSERT_TRUE(curvePicture(20, 10, qRgb(0, 0, 0)).save(picture, "BMP"));

    // Without a pick the scan looks for black.
    f.openPicture(picture);
    // The target is set without clicking the picture, so GraphColor still has its start value 0.
    // The black curve is found in all 20 columns, which with the name makes 21 lines.
    f.chooseDigitFile(dir.filePath("black.txt"));
    f.ToolButton4Click();
    EXPECT_EQ(fileLines(dir.filePath("black.txt")).size(), 21);

    // A pick beside the picture matches no pixel: only the name is written.
    f.openPicture(picture);
    // The page must be shown and laid out first, because the next click is placed by the real
    // width of the picture box.
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
    QApplication::processEvents();
    // The box has to be wider than the 20-pixel picture, otherwise there would be no place beside
    // the picture to click.
    ASSERT_GT(control<vortane::curve_maker::PictureBox>(f, "Image1")->width(), 20);
    sendMouse(control<vortane::curve_maker::PictureBox>(f, "Image1"), QEvent::MouseButtonPress,
              QPoint(control<vortane::curve_maker::PictureBox>(f, "Image1")->width() - 2, 5));
    // A click outside the picture stores NoPixelColor instead of keeping the earlier colour, so
    // the scan that follows finds nothing.
    EXPECT_EQ(f.GraphColor, NoPixelColor);
    f.chooseDigitFile(dir.filePath("none.txt"));
    f.ToolButton4Click();
    EXPECT_EQ(fileLines(dir.filePath("none.txt")), QStringList{"none.txt"});

    // Without a target "Digitize" does nothing.
    w.messages.clear();
    // The digitizing run before this one has used up its target name, so this call must return
    // without a message.
    f.ToolButton4Click();
    EXPECT_TRUE(w.messages.empty());
}

TEST(DigitizingTab, BadPicturesAndFailedWritesLeaveTheTabAsItWas) {
    Window w;
    TForm1& f = w.form;
    QTemporaryDir dir;
    const QString good = dir.filePath("good.bmp");
    ASSERT_TRUE(curvePicture(16, 8, qRgb(0, 0, 255)).save(good, "BMP"));
    const QString png = dir.filePath("picture.bmp");
    // The name ends in .bmp but the content is PNG. Both this file and the text file must be
    // refused by their content, not accepted for the extension.
    ASSERT_TRUE(curvePicture(16, 8, qRgb(0, 0, 255)).save(png, "PNG"));
    const QString text = dir.filePath("text.bmp");
    {
        QFile t(text);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("not a picture");
    }

    // A valid picture and a target are in place first, so the loop can show that a refused file
    // neither replaces the picture nor disables digitizing.
    f.openPicture(good);
    f.chooseDigitFile(dir.filePath("target.txt"));
    for (const QString& bad : {png, text}) {
        f.setFileChooser([&](QFileDialog&) { return bad; });
        control<QToolButton>(f, "ToolButton1")->click();
        EXPECT_EQ(w.lastText(), "Bitmap image is not valid.");
        EXPECT_TRUE(w.lastIsError());
        EXPECT_EQ(f.WorkBitmap.size(), QSize(16, 8));
        EXPECT_TRUE(control<QToolButton>(f, "ToolButton4")->isEnabled());
    }
    // A file that cannot be opened gets its own message, distinct from the one for a file that
    // opens but is not a bitmap.
    f.setFileChooser([&](QFileDialog&) { return dir.filePath("absent.bmp"); });
    control<QToolButton>(f, "ToolButton1")->click();
    EXPECT_TRUE(w.lastIsError());
    EXPECT_TRUE(w.lastText().startsWith("Cannot open file")) << w.lastText().toStdString();

    // A target that cannot be written: error, buttons stay, the lines are dropped.
    f.chooseDigitFile(dir.filePath("no/such/folder/t.txt"));
    control<QToolButton>(f, "ToolButton4")->click();
    EXPECT_TRUE(w.lastIsError());
    // The scanned lines are dropped after the failed write, but the picture stays loaded, so
    // choosing another target is enough to try again.
    EXPECT_TRUE(f.DigitLines.isEmpty());
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton3")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton4")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton9")->isEnabled());

    f.chooseDigitFile(dir.filePath("t.txt"));
    f.ToolButton4Click();
    EXPECT_EQ(fileLines(dir.filePath("t.txt"))[0], "t.txt");
    // No colour was picked, so the scan looks for black while the curve is blue. Nothing matches
    // and the file holds only its name.
    EXPECT_EQ(fileLines(dir.filePath("t.txt")).size(), 1);
}

TEST(DigitizingTab, MenuClearOnTheCreationTabClearsDigitizing) {
    Window w;
    TForm1& f = w.form;
    QTemporaryDir dir;
    const QString picture = dir.filePath("p.bmp");
    ASSERT_TRUE(curvePicture(16, 8, qRgb(0, 128, 0)).save(picture, "BMP"));
    f.openPicture(picture);
    f.chooseDigitFile(dir.filePath("t.txt"));
    // What the Clear menu item does depends on the current tab, so the creation tab is selected
    // before it is triggered.
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(2);
    f.Button1Click();
    ASSERT_EQ(control<vortane::curve_maker::CreationChart>(f, "Chart1")->pointCount(), 21);

    control<QAction>(f, "Clear1")->trigger();
    // The chart and its save button stay as they were: on this tab the menu item acts on the
    // digitizing side, and the chart has Button2 for clearing.
    EXPECT_EQ(control<vortane::curve_maker::CreationChart>(f, "Chart1")->pointCount(), 21);
    EXPECT_TRUE(control<QPushButton>(f, "Button3")->isEnabled());
    EXPECT_TRUE(f.DigitFileName.isEmpty());
    // isHidden() is used because the digitizing page is not current: isVisible() would be false
    // here anyway, while isHidden() is true only when the widget itself was hidden.
    EXPECT_TRUE(control<vortane::curve_maker::PictureBox>(f, "Image1")->isHidden());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton3")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(f, "ToolButton4")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(f, "ToolButton9")->isEnabled());
    // Clearing drops the target name and hides the picture, but the loaded bitmap stays in memory
    // and ToolButton9 stays enabled.
    EXPECT_EQ(f.WorkBitmap.size(), QSize(16, 8));
}

TEST(CurveMakerAbout, ShowsAndClosesWithOk) {
    Window w;
    bool shown = false;
    // The click has to be queued before the dialog opens, because trigger() does not return until
    // the box is closed. The timer fires inside the dialog's own event loop, records that the box
    // is visible and presses OK.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(AboutBox, nullptr);
        shown = AboutBox->isVisible();
        control<QPushButton>(AboutBox, "OKButton")->click();
    });
    control<QAction>(w.form, "About1")->trigger();
    EXPECT_TRUE(shown);
    // The box is hidden on closing and not deleted, so its properties can still be read here.
    ASSERT_NE(AboutBox, nullptr);
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->windowTitle(), "About");
    EXPECT_EQ(AboutBox->size(), QSize(331, 182));
    EXPECT_TRUE(control<QPushButton>(AboutBox, "OKButton")->isDefault());
    EXPECT_EQ(control<QLabel>(AboutBox, "ProductName")->text(), "Curve maker");
    EXPECT_EQ(control<QLabel>(AboutBox, "Comments")->text().split('\n').size(), 6);
    EXPECT_EQ(AboutBox->palette().color(QPalette::Window), QColor(209, 254, 197));
    const QString dir = QString::fromLocal8Bit(qgetenv("VORTANE_SNAPSHOT_DIR"));
    if (!dir.isEmpty())
        AboutBox->grab().save(dir + "/curve_maker_about.png");
}

TEST(CreationTab, ChartFitsTheCurveZoomsAndScrolls) {
    Window w;
    TForm1& f = w.form;
    // The chart's tab must be shown and laid out first, since the drags below are placed by its
    // plot area.
    control<QTabWidget>(f, "PageControl1")->setCurrentIndex(2);
    QApplication::processEvents();
    f.Button1Click();
    vortane::curve_maker::CreationChart* chart =
        control<vortane::curve_maker::CreationChart>(f, "Chart1");
    // Both axes fit the curve exactly, without a margin: x from -10 to 10, and x^2 from 0 to 100.
    EXPECT_EQ(chart->range(Qt::Horizontal), (vortane::ChartRange{-10, 10}));
    EXPECT_EQ(chart->range(Qt::Vertical), (vortane::ChartRange{0, 100}));

    const QRect plot = chart->plotArea();
    // The drag starts 40 pixels inside the plot area and runs 120 right and 100 down. That
    // direction zooms in on the dragged rectangle, so the visible x range becomes narrower than
    // the full 20.
    const QPoint a = plot.topLeft() + QPoint(40, 40);
    const QPoint b = a + QPoint(120, 100);
    sendMouse(chart, QEvent::MouseButtonPress, a);
    sendMouse(chart, QEvent::MouseMove, b);
    sendMouse(chart, QEvent::MouseButtonRelease, b);
    EXPECT_TRUE(chart->isZoomed());
    EXPECT_LT(chart->range(Qt::Horizontal).size(), 20);

    // Dragging back up and left shows the whole curve again.
    sendMouse(chart, QEvent::MouseButtonPress, b);
    sendMouse(chart, QEvent::MouseMove, a);
    sendMouse(chart, QEvent::MouseButtonRelease, a);
    EXPECT_FALSE(chart->isZoomed());
    EXPECT_EQ(chart->range(Qt::Horizontal), (vortane::ChartRange{-10, 10}));

    // The middle button scrolls: the range moves, its size stays.
    sendMouse(chart, QEvent::MouseButtonPress, b, Qt::MiddleButton);
    sendMouse(chart, QEvent::MouseMove, b - QPoint(50, 0), Qt::MiddleButton);
    sendMouse(chart, QEvent::MouseButtonRelease, b - QPoint(50, 0), Qt::MiddleButton);
    // Dragging 50 pixels to the left moves the content left, so the visible range shifts to higher
    // x. The size gets a small tolerance because both ends are recomputed in floating point.
    EXPECT_GT(chart->range(Qt::Horizontal).lower, -10);
    EXPECT_NEAR(chart->range(Qt::Horizontal).size(), 20, 1e-9);
}
