/*
 * Builds the main window and runs its three tabs, where a curve is drawn by hand, scanned from a
 * bitmap or computed from a formula, then written out as lines of text. The constructor creates
 * the widgets, connects their signals and only then sizes the window. Menu and button clicks pass
 * through guarded, which turns exceptions into an error box, and a handler that needs a file gets
 * its path from runDialog before handing it to the method that does the work. The tabs keep their
 * state in the window's public fields, and the enabled state of the buttons enforces the order of
 * steps, such as open, choose a target, then digitize.
 */
#include "curve_maker/main_form.h"

#include "common/interface_language.h"
#include "common/number_text.h"
#include "common/text_file.h"
#include "common/ui/help_window.h"
#include "common/ui/message_box.h"
#include "common/ui/suite_icons.h"
#include "common/vortane_error.h"
#include "curve_maker/about_box.h"
#include "curve_maker/app_text.h"
#include "curve_maker/creation.h"
#include "curve_maker/creation_chart.h"
#include "curve_maker/curve_scan.h"
#include "curve_maker/icons.h"
#include "curve_maker/my_math.h"
#include "curve_maker/paint_box.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <new>
#include <optional>
#include <utility>

namespace vortane::curve_maker {

namespace {

// Must stay equal to the pen colour set in FormCreate, because saveDrawing passes it to
// columnHeights as the colour of the drawn curve.
constexpr quint32 PureRed = 0xFF0000U;

// Appends to the bar's layout, so the bar must already have one (toolBar installs it), and the
// order of calls is the order of the buttons from left to right.
QToolButton* toolButton(QWidget* bar, const char* name, const QString& hint, int image) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setIcon(QIcon(imageList2(image)));
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(39, 38);
    b->setAutoRaise(true);
    bar->layout()->addWidget(b);
    return b;
}

QWidget* toolSeparator(QWidget* bar, const char* name) {
    auto* s = new QFrame(bar);
    s->setObjectName(QLatin1String(name));
    s->setFixedSize(8, 38);
    bar->layout()->addWidget(s);
    return s;
}

// The zero margins and spacing make neighbouring buttons touch; gaps come only from
// toolSeparator's 8-pixel frames.
QWidget* toolBar(QWidget* tab, const char* name) {
    auto* bar = new QWidget(tab);
    bar->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return bar;
}

// Returns the same pointer with its concrete type, so a widget can be created, named and assigned
// to its field in one expression.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The dialog is a child of the parent and is made once, then run again for each request, so it
// lives as long as the window.
QFileDialog* fileDialog(QWidget* parent, const char* name, const QString& title,
                        const QString& filter, bool save) {
    auto* d = new QFileDialog(parent, title, QString(), filter);
    d->setObjectName(QLatin1String(name));
    if (save) {
        d->setAcceptMode(QFileDialog::AcceptSave);
        // Added when the typed name has no suffix: "curve" becomes "curve.txt".
        d->setDefaultSuffix(QStringLiteral("txt"));
        // An existing file is replaced without a question.
        d->setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        d->setAcceptMode(QFileDialog::AcceptOpen);
        d->setFileMode(QFileDialog::ExistingFile);
    }
    return d;
}

// Reads a .bmp file by its content; anything else is the platform's picture error.
QImage readBitmap(const QString& path) {
    // The file is opened here rather than by the reader, so a file that cannot be opened is
    // reported with its path and reason, apart from one that opens but does not decode. It is
    // declared before the reader, which holds a pointer to it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vortane::Error(QCoreApplication::translate("CurveMaker", "Cannot open file \"%1\". %2")
                                 .arg(QDir::toNativeSeparators(path), vortane::fileErrorText(file)));
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw vortane::Error(QCoreApplication::translate("CurveMaker", "Bitmap image is not valid"));
    return image;
}

} // namespace

// The order of the steps matters. The tab sheets must exist before the build methods fill them,
// connectHandlers and FormCreate use the finished widgets, and sizing comes last because a resize
// reaches FormResize, which moves Chart1.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Curve maker"));
    title_ = vortane::applicationTitle();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    buildMenu();
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    setCentralWidget(PageControl1);
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    TabSheet3 = named(new QWidget, "TabSheet3");
    PageControl1->addTab(TabSheet1, tr("Drawing"));
    PageControl1->addTab(TabSheet2, tr("Digitizing"));
    PageControl1->addTab(TabSheet3, tr("Creation"));
    buildDrawingTab();
    buildDigitizingTab();
    buildCreationTab();
    PageControl1->setCurrentIndex(0);
    connectHandlers();
    FormCreate();

    setMinimumSize(500, 300);
    // The menu bar's height at the window's width: some styles lay it out taller than its hint.
    const int menuHeight = MainMenu1->heightForWidth(754);
    // The menu bar takes its height from the window, so it is added to the 465 pixels meant for
    // the rest: a 22-pixel bar gives 754 x 487. The size hint stands in when the style reports no
    // height for the width.
    resize(754, 465 + (menuHeight > 0 ? menuHeight : MainMenu1->sizeHint().height()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}

// Child widgets are deleted later, by the base class destructor, so the box still exists while its
// parent is tested. Without the reset the shared pointer would dangle, and About1Click, which
// makes a box only when the pointer is null, would run a deleted one.
TForm1::~TForm1() {
    // An About box made by this window goes with it.
    if (AboutBox && AboutBox->parent() == this)
        AboutBox = nullptr;
}

void TForm1::FormCreate() {
    DrawLines.clear();
    DigitLines.clear();
    WorkBitmap = QImage();
    // Needs PaintBox1, so FormCreate can run only after buildDrawingTab. The colour is the one
    // saveDrawing searches for as PureRed.
    PaintBox1->setPen(QPen(QColor(255, 0, 0), 1));
}

void TForm1::buildMenu() {
    MainMenu1 = named(menuBar(), "MainMenu1");
    File1 = named(MainMenu1->addMenu(tr("File")), "File1");
    Close1 = named(File1->addAction(QIcon(imageList1(2)), tr("Close")), "Close1");
    Close1->setToolTip(tr("Close"));
    Edit1 = named(MainMenu1->addMenu(tr("Edit")), "Edit1");
    Clear1 = named(Edit1->addAction(QIcon(imageList1(3)), tr("Clear")), "Clear1");
    Clear1->setToolTip(tr("Clear"));
    Help1 = named(MainMenu1->addMenu(tr("Help")), "Help1");
    Curvemakerhelp1 = named(Help1->addAction(vortane::icons::suiteIcon(vortane::icons::SuiteIcon::Help),
                                             tr("Curve maker help")),
                            "Curvemakerhelp1");
    Curvemakerhelp1->setShortcut(QKeySequence(Qt::Key_F1));
    Curvemakerhelp1->setToolTip(tr("Curve maker help (F1)"));
    About1 = named(Help1->addAction(QIcon(imageList1(1)), tr("About")), "About1");
    About1->setToolTip(tr("About"));
}

// Both buttons start disabled because there is nothing to save or clear; the first
// PaintBox1MouseUp enables them.
void TForm1::buildDrawingTab() {
    auto* layout = new QVBoxLayout(TabSheet1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar2 = toolBar(TabSheet1, "ToolBar2");
    save1 = toolButton(ToolBar2, "save1", tr("Save as..."), 1);
    ToolButton7 = toolSeparator(ToolBar2, "ToolButton7");
    ToolButton8 = toolButton(ToolBar2, "ToolButton8", tr("Clear"), 3);
    static_cast<QHBoxLayout*>(ToolBar2->layout())->addStretch();
    save1->setEnabled(false);
    ToolButton8->setEnabled(false);
    layout->addWidget(ToolBar2);
    PaintBox1 = named(new PaintBox(TabSheet1), "PaintBox1");
    // The stretch factor of 1 gives the surface all the height the tool bar leaves.
    layout->addWidget(PaintBox1, 1);
    // Resizes of the sheet arrive in eventFilter, which then calls fitDrawingSurface.
    TabSheet1->installEventFilter(this);
    SaveDialog1 = fileDialog(this, "SaveDialog1", tr("Save"),
                             tr("TXT (*.txt)"), true);
}

// The buttons are enabled step by step: openPicture enables "Save as..." and "Clear", and
// chooseDigitFile enables "Digitize". A successful digitization disables these three again.
void TForm1::buildDigitizingTab() {
    auto* layout = new QVBoxLayout(TabSheet2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = toolBar(TabSheet2, "ToolBar1");
    ToolButton1 = toolButton(ToolBar1, "ToolButton1", tr("Open picture"), 0);
    ToolButton3 = toolButton(ToolBar1, "ToolButton3", tr("Save as..."), 1);
    ToolButton2 = toolSeparator(ToolBar1, "ToolButton2");
    ToolButton4 = toolButton(ToolBar1, "ToolButton4", tr("Digitize"), 2);
    ToolButton5 = toolSeparator(ToolBar1, "ToolButton5");
    ToolButton9 = toolButton(ToolBar1, "ToolButton9", tr("Clear"), 3);
    Panel1 = named(new QFrame(ToolBar1), "Panel1");
    Panel1->setFixedSize(38, 38);
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFrameShadow(QFrame::Plain);
    Panel1->setToolTip(tr("Graph color"));
    Panel1->setAutoFillBackground(true);
    ToolBar1->layout()->addWidget(Panel1);
    static_cast<QHBoxLayout*>(ToolBar1->layout())->addStretch();
    setPanelColor(Qt::white);
    ToolButton3->setEnabled(false);
    ToolButton4->setEnabled(false);
    ToolButton9->setEnabled(false);
    layout->addWidget(ToolBar1);

    ImageArea = named(new QScrollArea(TabSheet2), "ImageArea");
    ImageArea->setFrameShape(QFrame::NoFrame);
    // The scroll area may stretch Image1 beyond a small picture, so a press can land on the widget
    // but off the picture; Image1MouseDown tests for that.
    ImageArea->setWidgetResizable(true);
    ImageArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = named(new PictureBox, "Image1");
    // The scroll area takes ownership of Image1, which is why it is created without a parent.
    ImageArea->setWidget(Image1);
    Image1->hide();
    layout->addWidget(ImageArea, 1);

    OpenDialog1 = fileDialog(this, "OpenDialog1", tr("Open picture"),
                             tr("Bitmap file (*.bmp)"), false);
    // Button3Click on the "Creation" tab runs this same dialog, so a change to it affects both
    // tabs.
    SaveDialog2 = fileDialog(this, "SaveDialog2", tr("Save as...", "dialog title"),
                             tr("TXT (*.txt)"), true);
}

// This tab has no layout: the controls have fixed positions in a column 146 pixels wide, and only
// the chart follows the size of the tab, through FormResize.
void TForm1::buildCreationTab() {
    GroupBox1 = named(new QGroupBox(tr("Graph"), TabSheet3), "GroupBox1");
    GroupBox1->setGeometry(0, 0, 146, 101);
    Label1 = named(new QLabel(tr("Function"), GroupBox1), "Label1");
    Label1->setGeometry(6, 18, 48, 15);
    Edit2 = named(new QLineEdit(QStringLiteral("x^2"), GroupBox1), "Edit2");
    Edit2->setGeometry(56, 16, 84, 19);
    Label2 = named(new QLabel(tr("Interval"), GroupBox1), "Label2");
    Label2->setGeometry(6, 40, 48, 15);
    Edit3 = named(new QLineEdit(QStringLiteral("-10"), GroupBox1), "Edit3");
    Edit3->setGeometry(56, 38, 34, 19);
    Label3 = named(new QLabel(tr("to"), GroupBox1), "Label3");
    Label3->setGeometry(93, 40, 14, 15);
    Edit4 = named(new QLineEdit(QStringLiteral("10"), GroupBox1), "Edit4");
    Edit4->setGeometry(106, 38, 34, 19);
    Label4 = named(new QLabel(tr("Step"), GroupBox1), "Label4");
    Label4->setGeometry(6, 62, 48, 15);
    Edit5 = named(new QLineEdit(QStringLiteral("1"), GroupBox1), "Edit5");
    Edit5->setGeometry(56, 60, 34, 19);
    Gauge1 = named(new QProgressBar(GroupBox1), "Gauge1");
    Gauge1->setGeometry(3, 84, 140, 13);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(true);
    Gauge1->setFormat(QStringLiteral("%p%"));
    Gauge1->setAlignment(Qt::AlignCenter);
    QFont gaugeFont = font();
    gaugeFont.setPixelSize(10);
    Gauge1->setFont(gaugeFont);
    // The percentage in black on white, as on a classic gauge.
    Gauge1->setStyleSheet(QStringLiteral(
        "QProgressBar { background: white; color: black; border: 1px solid #7a7a7a; }"
        "QProgressBar::chunk { background: #a8c8ee; }"));

    Button1 = named(new QPushButton(tr("Construct"), TabSheet3), "Button1");
    Button1->setGeometry(0, 102, 72, 21);
    Button2 = named(new QPushButton(tr("Clear"), TabSheet3), "Button2");
    Button2->setGeometry(74, 102, 72, 21);
    Button3 = named(new QPushButton(tr("Save as..."), TabSheet3), "Button3");
    Button3->setGeometry(0, 125, 72, 21);
    Button3->setEnabled(false);
    // Must come after the labels, fields and Button3 exist with their translated texts, since it
    // measures those texts.
    fitCaptions();

    // The evaluator's syntax is its own (a blank after a function name, the regional decimal
    // separator): it is shown where the formula is typed.
    FormulaHint = named(new QLabel(formulaHintText(), TabSheet3), "FormulaHint");
    FormulaHint->setWordWrap(true);
    FormulaHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FormulaHint->setForegroundRole(QPalette::PlaceholderText);
    // The label wraps at 144 pixels, so its height is asked for at that width and grows with the
    // length of the translated hint.
    FormulaHint->setGeometry(2, 150, 144, FormulaHint->heightForWidth(144));
    for (QWidget* w : {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(FormulaHint)})
        w->setToolTip(formulaSyntaxText());

    Chart1 = named(new CreationChart(TabSheet3), "Chart1");
    Chart1->move(152, 3);
    TabSheet3->installEventFilter(this);
}

// For example, a "Function" caption that needs 60 pixels widens Label1 from 48 to 60. Edit2 then
// starts at 6 + 60 + 2 = 68 and keeps its right end at 140, so its width drops from 84 to 72.
void TForm1::fitCaptions() {
    // A caption of another language may be wider than the design's field for it: the label then
    // takes the width it needs and its field starts after it (keeping its right end), and "Save
    // as..." grows into the free row it stands in. The English captions fit as designed.
    for (auto [label, field] : {std::pair{Label1, Edit2}, std::pair{Label2, Edit3},
                                std::pair{Label4, Edit5}}) {
        const int need = label->fontMetrics().horizontalAdvance(label->text());
        if (need <= label->width())
            continue;
        label->resize(need, label->height());
        const int left = label->x() + need + 2;
        field->setGeometry(left, field->y(), field->x() + field->width() - left, field->height());
    }
    constexpr int ButtonPadding = 12;
    const int need = Button3->fontMetrics().horizontalAdvance(Button3->text()) + ButtonPadding;
    // The button never grows past the group box's 146 pixels: a text of 70 pixels gives 82 with
    // the padding, while one of 150 is held to 146.
    if (need > Button3->width())
        Button3->resize(std::min(need, GroupBox1->width()), Button3->height());
}

// The handlers of actions and buttons throw on failure, and an exception must not travel through
// Qt's event loop, so they are wrapped in guarded. It accepts only handlers without arguments, so
// the four mouse handlers, which take a position, are connected directly.
void TForm1::connectHandlers() {
    connect(Close1, &QAction::triggered, this, [this] { guarded(&TForm1::Close1Click); });
    connect(Clear1, &QAction::triggered, this, [this] { guarded(&TForm1::Clear1Click); });
    connect(Curvemakerhelp1, &QAction::triggered, this,
            [this] { guarded(&TForm1::Curvemakerhelp1Click); });
    connect(About1, &QAction::triggered, this, [this] { guarded(&TForm1::About1Click); });

    connect(PaintBox1, &PaintBox::mouseDown, this, &TForm1::PaintBox1MouseDown);
    connect(PaintBox1, &PaintBox::mouseMoved, this, &TForm1::PaintBox1MouseMove);
    connect(PaintBox1, &PaintBox::mouseUp, this, &TForm1::PaintBox1MouseUp);
    connect(save1, &QToolButton::clicked, this, [this] { guarded(&TForm1::save1Click); });
    connect(ToolButton8, &QToolButton::clicked, this,
            [this] { guarded(&TForm1::ToolButton8Click); });

    connect(ToolButton1, &QToolButton::clicked, this,
            [this] { guarded(&TForm1::ToolButton1Click); });
    connect(Image1, &PictureBox::mouseDown, this, &TForm1::Image1MouseDown);
    connect(ToolButton3, &QToolButton::clicked, this,
            [this] { guarded(&TForm1::ToolButton3Click); });
    connect(ToolButton4, &QToolButton::clicked, this,
            [this] { guarded(&TForm1::ToolButton4Click); });
    connect(ToolButton9, &QToolButton::clicked, this,
            [this] { guarded(&TForm1::ToolButton9Click); });

    connect(Button1, &QPushButton::clicked, this, [this] { guarded(&TForm1::Button1Click); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded(&TForm1::Button2Click); });
    connect(Button3, &QPushButton::clicked, this, [this] { guarded(&TForm1::Button3Click); });
}

// The order of the catch clauses matters: std::bad_alloc derives from std::exception and would
// otherwise never get its own translated text. An exception of any other type passes through.
void TForm1::guarded(void (TForm1::*handler)()) {
    try {
        (this->*handler)();
    } catch (const vortane::Error& e) {
        showError(e.message());
    } catch (const std::bad_alloc&) {
        showError(tr("Out of memory"));
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
}

void TForm1::showMessage(const QString& text) {
    vortane::showMessage(this, vortane::MessageKind::Plain, title_, text);
}

void TForm1::showError(const QString& message) {
    const QString text = errorBoxText(message);
    vortane::showMessage(this, vortane::MessageKind::Error, title_, text);
}

// An empty result means that the user cancelled, and the callers then do nothing. A chooser set by
// setFileChooser takes the place of the modal dialog altogether.
QString TForm1::runDialog(QFileDialog& dialog) {
    if (chooseFile_)
        return chooseFile_(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Only observes: the event still goes on to the base class and the sheet. A resize event is sent
// after the widget has its new size, so both fitting methods can read the current dimensions.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The tab sheet gets its size only when it is in front; fit the chart whenever it changes.
    if (watched == TabSheet3 && event->type() == QEvent::Resize)
        FormResize();
    if (watched == TabSheet1 && event->type() == QEvent::Resize)
        fitDrawingSurface();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::fitDrawingSurface() {
    // The design's tab page lies 4 pixels inside the window's client area at the sides and the
    // bottom, which makes the surface 746 x 399 at the initial 754 x 465. A style's tab frame is
    // thinner or thicker; margins inside the page make up the difference, whatever the size.
    constexpr int DesignWidthLoss = 754 - 746;
    constexpr int DesignHeightLoss = 465 - 399;
    // What the tab widget's frame and tab row take away from the page. If that is 4 x 24 and the
    // tool bar is 38 high, 8 - 4 = 4 pixels are missing in width and 66 - 24 - 38 = 4 in height. A
    // style that already takes more than the design gets no margin.
    const QSize frame = PageControl1->size() - TabSheet1->size();
    const int extraWidth = std::max(0, DesignWidthLoss - frame.width());
    const int extraHeight =
        std::max(0, DesignHeightLoss - frame.height() - ToolBar2->sizeHint().height());
    QLayout* layout = TabSheet1->layout();
    // An odd pixel goes to the right: 5 missing pixels become 2 on the left and 3 on the right.
    const QMargins margins(extraWidth / 2, 0, extraWidth - extraWidth / 2, extraHeight);
    // This runs inside resize handling, so unchanged margins are left alone to avoid another
    // layout pass. activate() applies new ones at once instead of waiting for the posted layout
    // request.
    if (layout->contentsMargins() != margins) {
        layout->setContentsMargins(margins);
        layout->activate();
    }
}

// ---- "Creation" ----

void TForm1::FormResize() {
    // The chart starts right of the 146-pixel control column and keeps 3 pixels free above and
    // below. The lower bound of 0 covers a tab that is narrower or lower than these offsets.
    Chart1->setGeometry(152, 3, std::max(0, TabSheet3->width() - 152),
                        std::max(0, TabSheet3->height() - 6));
}

// Saving is disabled first and enabled again only after the last point. A run that stops early may
// leave ArgValues and FuncValues partly overwritten, and the disabled button keeps them from being
// written to a file.
void TForm1::Button1Click() {
    Chart1->clearPoints();
    Button3->setEnabled(false);
    // The points computed before a failure stay on the chart.
    struct Redraw {
        CreationChart* chart;
        // As a destructor this runs on every way out: after the last point, on the early return
        // for a bad step, and when the interval, the step or the formula throws.
        ~Redraw() { chart->showAll(); }
    } redraw{Chart1};

    SamplingPlan plan = readInterval(Edit3->text(), Edit4->text());
    IntervalTo = plan.intervalTo;
    IntervalFrom = plan.intervalFrom;
    // The fields are made to show the interval in the order used: "10" to "-10" becomes "-10" to
    // "10".
    if (plan.exchanged) {
        const QString from = Edit3->text();
        Edit3->setText(Edit4->text());
        Edit4->setText(from);
    }
    // Completes the plan begun by readInterval, so stepValue, badStep and count are read only
    // after this call.
    readStep(plan, Edit5->text());
    StepValue = plan.stepValue;
    if (plan.badStep) {
        showMessage(badStepText());
        return;
    }

    const auto count = static_cast<std::size_t>(plan.count);
    ArgValues.resize(count);
    FuncValues.resize(count);
    const long long last = plan.count - 1;
    // The bar counts point indexes from 0, so the last point shows 100%. With 21 points the
    // maximum is 20, and the point with index 10 shows 50%.
    Gauge1->setMaximum(static_cast<int>(last));
    // Empty until the first point, so that compiling happens inside the try block below and its
    // errors are reported together with the formula.
    std::optional<CurveFormula> compiled;
    for (long long i = 0; i < plan.count; ++i) {
        const long double x = sampleX(plan, i);
        ArgValues[std::size_t(i)] = x;
        // The formula field is read again for every point; it is compiled again only when it
        // changed.
        const QString formula = Edit2->text();
        long double y = 0;
        try {
            if (!compiled || compiled->formula() != formula)
                compiled.emplace(formula);
            y = compiled->valueAt(x);
        } catch (const vortane::Error& e) {
            // A word the evaluator cannot read is named beside its message.
            throw vortane::Error(formulaErrorText(formula, e.message()));
        }
        FuncValues[std::size_t(i)] = y;
        // The chart works in double, while FuncValues keeps the extended precision for saving.
        Chart1->addPoint(static_cast<double>(x), static_cast<double>(y));
        // The bar paints itself at once whenever the percentage it shows changes.
        Gauge1->setValue(static_cast<int>(i));
    }
    Button3->setEnabled(true);
}

// ArgValues and FuncValues keep their contents; with Button3 disabled they cannot be saved from
// the window until a construction completes again.
void TForm1::Button2Click() {
    Chart1->clearPoints();
    Button3->setEnabled(false);
}

void TForm1::Button3Click() {
    const QString path = runDialog(*SaveDialog2);
    if (!path.isEmpty())
        saveCreation(path);
}

// If the write throws, "Ready" is not shown. Button3 stays enabled either way, so the same
// construction can be saved again.
void TForm1::saveCreation(const QString& path) {
    vortane::writeTextLines(path, creationLines(Edit2->text(), FuncValues));
    showMessage(tr("Ready"));
}

// ---- "Drawing" ----

void TForm1::PaintBox1MouseDown(QPoint pos) {
    // Saving stays off during a stroke, and PaintBox1MouseUp turns it on again when the stroke
    // ends.
    save1->setEnabled(false);
    PenDown = true;
    PaintBox1->moveTo(pos);
}

void TForm1::PaintBox1MouseMove(QPoint pos) {
    // Moves without a pressed button arrive here too and must not draw.
    if (PenDown)
        PaintBox1->lineTo(pos);
}

void TForm1::PaintBox1MouseUp(QPoint) {
    PenDown = false;
    save1->setEnabled(true);
    ToolButton8->setEnabled(true);
}

void TForm1::save1Click() {
    const QString path = runDialog(*SaveDialog1);
    if (!path.isEmpty())
        saveDrawing(path);
}

void TForm1::saveDrawing(const QString& path) {
    // The first line is the bare file name, such as "curve.txt" for "/data/curve.txt"; the column
    // heights follow it.
    DrawLines << QFileInfo(path).fileName();
    DrawLines << columnHeights(PaintBox1->visibleImage(), PureRed);
    try {
        vortane::writeTextLines(path, DrawLines);
    } catch (...) {
        // The lines of a failed save must not reach the next file.
        DrawLines.clear();
        // Rethrown so that guarded shows the error. The surface and its buttons are untouched at
        // this point, so the user can save the same drawing to another file.
        throw;
    }
    DrawLines.clear();
    save1->setEnabled(false);
    showMessage(tr("Ready"));
    ToolButton8Click();
}

// Also the last step of saveDrawing, so a saved drawing leaves the tab in the same state as a
// cleared one.
void TForm1::ToolButton8Click() {
    PaintBox1->clearWhite();
    DrawLines.clear();
    save1->setEnabled(false);
    ToolButton8->setEnabled(false);
}

// ---- "Digitizing" ----

void TForm1::setPanelColor(const QColor& color) {
    // Starts from the panel's own palette so that only the background role changes. The colour is
    // visible because buildDigitizingTab turned on the automatic background fill.
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, color);
    Panel1->setPalette(pal);
}

void TForm1::ToolButton1Click() {
    const QString path = runDialog(*OpenDialog1);
    if (!path.isEmpty())
        openPicture(path);
}

void TForm1::openPicture(const QString& path) {
    // Read completely before anything changes: a bad file leaves the tab as it was.
    const QImage picture = readBitmap(path);
    // QImage shares its pixels until one copy is modified, so this assignment does not duplicate
    // the bitmap. WorkBitmap is what gets scanned, and colours are picked from Image1's picture,
    // so both must be set from the same image.
    WorkBitmap = picture;
    Image1->setPicture(picture);
    ToolButton3->setEnabled(true);
    Image1->show();
    ToolButton9->setEnabled(true);
    showMessage(pickColorText());
}

void TForm1::Image1MouseDown(QPoint pos) {
    const QImage& picture = Image1->picture();
    // In a picture of 100 x 50, x runs from 0 to 99 and y from 0 to 49, so a press at (100, 10) is
    // already off it.
    if (picture.rect().contains(pos)) {
        GraphColor = pixelColor(picture, pos.x(), pos.y());
        // fromRgb ignores the alpha bits, so the 24-bit colour is shown opaque although its top
        // byte is zero.
        setPanelColor(QColor::fromRgb(GraphColor));
    } else {
        // Off the picture there is no pixel: a colour that matches none.
        GraphColor = NoPixelColor;
        setPanelColor(Qt::white);
    }
}

void TForm1::ToolButton3Click() {
    const QString path = runDialog(*SaveDialog2);
    if (!path.isEmpty())
        chooseDigitFile(path);
}

// Only remembers the target; nothing is written before ToolButton4Click.
void TForm1::chooseDigitFile(const QString& path) {
    DigitFileName = path;
    ToolButton4->setEnabled(true);
}

// On failure the target, the picture and the buttons stay as they were, so the digitization can be
// repeated. On success all are reset, and the next run needs a picture opened and a target chosen
// again.
void TForm1::ToolButton4Click() {
    if (DigitFileName.isEmpty())
        return;
    DigitLines << QFileInfo(DigitFileName).fileName();
    DigitLines << columnHeights(WorkBitmap, GraphColor);
    try {
        vortane::writeTextLines(DigitFileName, DigitLines);
    } catch (...) {
        // The lines of a failed digitization must not reach the next file.
        DigitLines.clear();
        throw;
    }
    DigitLines.clear();
    DigitFileName.clear();
    showMessage(tr("Ready"));
    ToolButton3->setEnabled(false);
    ToolButton4->setEnabled(false);
    ToolButton9Click();
    // ToolButton9Click leaves its own button enabled, so it is disabled here.
    ToolButton9->setEnabled(false);
}

// Hides the picture without releasing it: WorkBitmap and Image1 keep the image until openPicture
// replaces it. Forgetting the target means that "Digitize" needs a newly chosen file.
void TForm1::ToolButton9Click() {
    Image1->hide();
    ToolButton3->setEnabled(false);
    ToolButton4->setEnabled(false);
    DigitLines.clear();
    DigitFileName.clear();
    setPanelColor(Qt::white);
}

// ---- Menu ----

void TForm1::Close1Click() {
    close();
}

void TForm1::Clear1Click() {
    // Index 0 is "Drawing" because the constructor adds that tab first; reordering the tabs would
    // break this test.
    if (PageControl1->currentIndex() == 0)
        ToolButton8Click();
    else
        ToolButton9Click();
}

QString TForm1::programFolder() const {
    return programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder_;
}

void TForm1::Curvemakerhelp1Click() {
    // The workstation's interface language when its settings name one; the pages link to each
    // other's language.
    const vortane::HelpLanguage language = vortane::storedHelpLanguage();
    vortane::showHelpPageOrSay(this, title_,
                               vortane::helpPageFile(programFolder(), QStringLiteral("Curve maker help"),
                                                     language),
                               language);
}

// The box is made on first use and kept for later calls; the destructor resets the pointer when
// this window owns the box.
void TForm1::About1Click() {
    if (!AboutBox)
        AboutBox = new TAboutBox(this);
    AboutBox->exec();
}

} // namespace vortane::curve_maker
